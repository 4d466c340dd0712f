/*
 * Implements the top-level window over a Qt widget: outer bounds that include the system frame,
 * size limits from the border style and tracking sizes, window flags, showing, closing and modal
 * running, and also scaling and keyboard navigation. Sizes are kept as outer ones and are turned
 * into Qt's inner limits through Internals().frame. ShowModal either hands the form to the hook
 * from SetModalHook or runs a nested QEventLoop, which SetModalResult and the destructor exit. Tab
 * moves follow tabOrder_ through TabStops and TabOn, and DialogKey routes Enter and Esc to a
 * button.
 */
#include "Form.h"

#include "Application.h"
#include "Button.h"
#include "Control_p.h"
#include "Dispatch.h"
#include "Grid.h"
#include "InplaceEdit.h"
#include "QtText_p.h"
#include "Screen.h"

#include <QApplication>
#include <QEventLoop>

namespace {
// A function-local static shared by every form; while it is empty, ShowModal runs the real event
// loop.
TModalHook& ModalHook() {
    static TModalHook hook;
    return hook;
}

// Qt's fonts: the form's, which its controls inherit, and those set on a widget.
void ScaleFonts(QWidget& root, int m, int d) {
    QList<QWidget*> all = root.findChildren<QWidget*>();
    all.prepend(&root);
    for (QWidget* w : all) {
        // Children whose font Qt does not mark as set inherit the root's scaled font, so they are
        // skipped to avoid scaling them twice.
        if (w != &root && !w->testAttribute(Qt::WA_SetFont)) continue;
        QFont f = w->font();
        // Pixel sizes scale by MulDiv and stay at least 1 pixel; point sizes scale in floating
        // point, for example 9 pt by 4/3 becomes 12 pt.
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, MulDiv(f.pixelSize(), m, d)));
        else
            f.setPointSizeF(f.pointSizeF() * m / d);
        w->setFont(f);
    }
}

// Every control below `parent`, also those inside a standard control's own widgets
// (the pages of a page control).
void ScaleControls(QWidget& parent, int m, int d) {
    for (QObject* child : parent.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        // The walk goes on below a control too, so each nested control gets its own ChangeScale.
        if (auto* cw = dynamic_cast<ControlWidget*>(w)) cw->Control().ChangeScale(m, d);
        ScaleControls(*w, m, d);
    }
}

void VisitButtons(QWidget& root, const std::function<bool(TButton&)>& visit) {
    for (QWidget* w : root.findChildren<QWidget*>()) {
        auto* cw = dynamic_cast<ControlWidget*>(w);
        if (!cw) continue;
        if (auto* b = dynamic_cast<TButton*>(&cw->Control()))
            if (visit(*b)) return;
    }
}

bool Inside(const QWidget* w, const QWidget* ancestor) {
    for (; w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

// The widgets of `window` that Tab stops at now: in the order of `order`, each control with
// the widgets inside it that no listed control within it holds; any others after them, as
// the window system keeps them.
std::vector<QWidget*> TabStops(QWidget& window, const std::vector<TControl*>& order) {
    // The innermost listed control around w decides its place, because a later match replaces the
    // earlier one only when it lies inside it. Widgets inside no listed control get order.size(),
    // the last bucket.
    auto placeOf = [&](const QWidget* w) {
        std::size_t place = order.size();
        const QWidget* around = nullptr;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const QWidget* c = &WidgetOf(*order[i]);
            if (Inside(w, c) && (!around || Inside(c, around))) {
                place = i;
                around = c;
            }
        }
        return place;
    };
    std::vector<std::vector<QWidget*>> parts(order.size() + 1);
    // The walk stops after 100000 steps even if the focus chain never leads back to the window.
    int guard = 0;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window && ++guard < 100000;
         w = w->nextInFocusChain()) {
        // Widgets of other windows and widgets that have a focus proxy are skipped.
        if (w->window() != &window || w->focusProxy()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isEnabled() ||
            !w->isVisibleTo(&window))
            continue;
        parts[placeOf(w)].push_back(w);
    }
    std::vector<QWidget*> stops;
    for (const auto& part : parts)
        stops.insert(stops.end(), part.begin(), part.end());
    return stops;
}

// The focus to the stop after (before) those inside `start`; false when there is none.
bool TabOn(const std::vector<QWidget*>& stops, const QWidget& start, bool forward) {
    const std::size_t n = stops.size();
    // Going forward, at ends on the last stop inside start; going backward, it stays on the first
    // one. In both cases the move leaves the whole group that start contains.
    std::size_t at = n;
    for (std::size_t i = 0; i < n; ++i)
        if (Inside(stops[i], &start)) {
            at = i;
            if (!forward) break;
        }
    if (at == n) return false;
    // The stops are taken cyclically, skipping those inside start; for example, with 4 stops, at =
    // 3 and forward, k = 1 picks stops[0].
    for (std::size_t k = 1; k < n; ++k) {
        QWidget* w = stops[(at + (forward ? k : n - k)) % n];
        if (Inside(w, &start)) continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}
} // namespace

struct TCustomForm::Loop {
    QEventLoop loop;
};

TModalHook SetModalHook(TModalHook hook) {
    return std::exchange(ModalHook(), std::move(hook));
}

TCustomForm::TCustomForm(TComponent* owner) : TControl(nullptr, owner), color_(clBtnFace) {
    QWidget& w = WidgetOf(*this);
    Internals().framed = true;
    Internals().outer = Internals().placed = w.geometry();
    // Closing the window must not delete the widget, since the form owns it.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.setAutoFillBackground(true);
    w.setFocusPolicy(Qt::NoFocus);
    SetColor(clBtnFace);
}

TCustomForm::~TCustomForm() {
    // A form destroyed while its modal loop runs exits that loop.
    if (loop_) loop_->loop.exit(0);
}

std::string TCustomForm::Caption() const {
    return ShownBytesOr(WidgetOf(*this), WidgetOf(*this).windowTitle());
}
void TCustomForm::SetCaption(const std::string& value) {
    KeepShownBytes(WidgetOf(*this), value);
    WidgetOf(*this).setWindowTitle(QStr(value));
}

void TCustomForm::SetColor(TColor value) {
    color_ = value;
    const TColor rgb = ColorToRGB(value);
    QPalette pal = WidgetOf(*this).palette();
    pal.setColor(QPalette::Window, QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
    WidgetOf(*this).setPalette(pal);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    borderStyle_ = value;
    ApplySizeLimits(Width(), Height());
    ApplyWindowFlags();
}
void TCustomForm::SetBorderIcons(bool value) {
    borderIcons_ = value;
    ApplyWindowFlags();
}
void TCustomForm::SetFormStyle(TFormStyle value) {
    formStyle_ = value;
    ApplyWindowFlags();
}

bool TCustomForm::FixedSize() const {
    return borderStyle_ == bsDialog || borderStyle_ == bsSingle || borderStyle_ == bsToolWindow;
}

// A fixed border keeps the window at the size the code gives it; otherwise the user
// may drag it between the tracking sizes, and code sizes are held to them as well.
// The sizes are outer ones; Qt limits the inside.
void TCustomForm::ApplySizeLimits(int width, int height) {
    QWidget& w = WidgetOf(*this);
    const QMargins& f = Internals().frame;
    const int fw = f.left() + f.right(), fh = f.top() + f.bottom();
    // Qt limits the inner widget, so the frame is subtracted and the result is clamped at zero: an
    // outer width of 400 with frames of 8 + 8 gives 384.
    auto inside = [](int outer, int frame) { return std::max(0, outer - frame); };
    if (FixedSize()) {
        w.setMinimumSize(inside(width, fw), inside(height, fh));
        w.setMaximumSize(inside(width, fw), inside(height, fh));
        return;
    }
    w.setMinimumSize(inside(minTrack_.x, fw), inside(minTrack_.y, fh));
    // A tracking maximum of 0 means no limit.
    w.setMaximumSize(maxTrack_.x > 0 ? inside(maxTrack_.x, fw) : QWIDGETSIZE_MAX,
                     maxTrack_.y > 0 ? inside(maxTrack_.y, fh) : QWIDGETSIZE_MAX);
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // Only sizeable styles are held to the tracking sizes; for example, width 100 with a minimum
    // of 200 becomes 200.
    if (!FixedSize()) {
        width = std::max(width, minTrack_.x);
        height = std::max(height, minTrack_.y);
        if (maxTrack_.x > 0) width = std::min(width, maxTrack_.x);
        if (maxTrack_.y > 0) height = std::min(height, maxTrack_.y);
    }
    ApplySizeLimits(width, height);
    TControl::SetBounds(left, top, width, height);
}

TRect TCustomForm::FrameExtents() const {
    const QMargins& f = Internals().frame;
    return {f.left(), f.top(), f.right(), f.bottom()};
}

void TCustomForm::FrameChanged() {
    ApplySizeLimits(Width(), Height());
}

void TCustomForm::ApplyWindowFlags() {
    QWidget& w = WidgetOf(*this);
    const bool visible = w.isVisible();
    Qt::WindowFlags f = Qt::Window;
    switch (borderStyle_) {
    case bsNone:
        f |= Qt::FramelessWindowHint;
        break;
    case bsDialog:
        f = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        f = Qt::Tool;
        break;
    default:
        break;
    }
    if (!borderIcons_) f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (formStyle_ == fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
    // Changing the flags hides a Qt window, so it is shown again if it was visible.
    w.setWindowFlags(f);
    // Qt makes the window anew and moves its inside to where the frame was.
    SetBounds(Left(), Top(), Width(), Height());
    if (visible) SetVisible(true);
}

void TCustomForm::SetClientSize(int width, int height) {
    // The frame is synced first so that the real margins are added: a client of 300x200 with a
    // frame of 4, 30, 4, 4 gives 308x234 outer.
    SyncWindowFrame();
    const QMargins& f = Internals().frame;
    SetBounds(Left(), Top(), width + f.left() + f.right(), height + f.top() + f.bottom());
}

void TCustomForm::CenterOnScreen() {
    const TRect area = Screen->WorkAreaRect();
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
              Width(), Height());
}

void TCustomForm::Show() {
    QWidget& w = WidgetOf(*this);
    // OnShow and centring happen only on the step from hidden to shown; a later Show only raises
    // the window and may activate it.
    if (!w.isVisible()) {
        DoShow();
        if (position_ == poScreenCenter) CenterOnScreen();
    }
    SetVisible(true);
    // A window that never had the focus starts at the first control in its tab order.
    if (!tabOrder_.empty() && !w.focusWidget())
        if (const std::vector<QWidget*> stops = TabStops(w, tabOrder_); !stops.empty())
            stops.front()->setFocus(Qt::TabFocusReason);
    w.raise();
    if (showActivates_) w.activateWindow();
}

void TCustomForm::SetShowActivates(bool value) {
    showActivates_ = value;
    WidgetOf(*this).setAttribute(Qt::WA_ShowWithoutActivating, !value);
}

void TCustomForm::Hide() {
    if (WidgetOf(*this).isVisible()) DoHide();
    SetVisible(false);
}

void TCustomForm::Close() {
    // While the form is modal, Close only sets mrCancel; ShowModal then runs the close step
    // itself.
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // Closing the application's main form ends the application instead of hiding the form.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

void TCustomForm::SetModalResult(TModalResult value) {
    modalResult_ = value;
    // Any result other than mrNone exits the nested loop so that ShowModal checks the result
    // again.
    if (value != mrNone && loop_) loop_->loop.exit(0);
}

TModalResult TCustomForm::ShowModal() {
    // A call while the form is already modal returns mrNone at once.
    if (modal_) return mrNone;
    modal_ = true;
    modalResult_ = mrNone;
    QWidget& w = WidgetOf(*this);
    if (w.isVisible()) w.hide(); // modality changes only while hidden
    w.setWindowModality(Qt::ApplicationModal);
    Show();
    if (ModalHook()) {
        const TModalResult r = ModalHook()(*this);
        // A result set during the hook takes precedence; otherwise the hook's return counts, with
        // mrNone becoming mrCancel. Here the close step cannot keep the form open.
        if (modalResult_ == mrNone) modalResult_ = r == mrNone ? mrCancel : r;
    } else {
        Loop loop;
        loop_ = &loop;
        // The loop also ends when the window is hidden or the application terminates.
        while (modalResult_ == mrNone && w.isVisible() &&
               !(Application && Application->Terminated())) {
            loop.loop.exec();
            if (modalResult_ != mrNone) {
                // The close step may refuse (caNone) and keep the dialog open.
                TCloseAction action = caHide;
                DoClose(action);
                // A refused close resets the result, so exec runs again.
                if (action == caNone) modalResult_ = mrNone;
            }
        }
        loop_ = nullptr;
        // Leaving without a result, by hiding or by termination, reports mrCancel.
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        modal_ = false;
        Hide();
        w.setWindowModality(Qt::NonModal);
        return modalResult_;
    }
    TCloseAction action = caHide;
    DoClose(action);
    modal_ = false;
    Hide();
    w.setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TCustomForm::ScaleBy(int m, int d) {
    // Non-positive factors, and equal ones that would change nothing, return at once.
    if (m <= 0 || d <= 0 || m == d) return;
    QWidget& w = WidgetOf(*this);
    // Qt's fonts first: controls with a font of their own set theirs again below.
    ScaleFonts(w, m, d);
    ScaleControls(w, m, d);
    font_.SetHeight(MulDiv(font_.Height(), m, d));
    // The inside scales; the frame stays as the system draws it.
    SetClientSize(MulDiv(ClientWidth(), m, d), MulDiv(ClientHeight(), m, d));
}

void TCustomForm::SetMinTrackSize(int width, int height) {
    minTrack_ = {std::max(0, width), std::max(0, height)};
    ApplySizeLimits(Width(), Height());
}
void TCustomForm::SetMaxTrackSize(int width, int height) {
    maxTrack_ = {std::max(0, width), std::max(0, height)};
    ApplySizeLimits(Width(), Height());
}

void TCustomForm::DragAcceptFiles(bool accept) {
    acceptFiles_ = accept;
    WidgetOf(*this).setAcceptDrops(accept);
}

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}
void TCustomForm::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}
void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}
void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}
void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}
void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}
void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}
void TCustomForm::DropFiles(const std::vector<std::string>& files) {
    if (OnDropFiles) OnDropFiles(this, files);
}

void TCustomForm::Paint(TPaintContext&) {
    if (OnPaint) OnPaint(this);
}
void TCustomForm::Resized() {
    if (OnResize) OnResize(this);
}

bool TCustomForm::DialogKey(WORD key) {
    // Only Return and Esc are handled; false means that no button took the key.
    if (key != VK_RETURN && key != VK_ESCAPE) return false;
    TButton* target = nullptr;
    if (key == VK_RETURN) {
        target = DefaultButton();
    } else {
        // The visitor never stops early, so the last visible, enabled Cancel button in widget
        // order wins.
        VisitButtons(WidgetOf(*this), [&](TButton& b) {
            if (b.Visible() && WidgetOf(b).isEnabled() && b.Cancel()) target = &b;
            return false;
        });
    }
    if (!target) return false;
    target->Click();
    return true;
}

namespace {
// The button whose own Qt control is `w`, if any.
TButton* ButtonOfInner(QWidget* w) {
    // A button's control widget wraps its Qt button, so the parent of the inner widget is checked,
    // and that button's InnerOf must be w itself.
    auto* cw = w ? dynamic_cast<ControlWidget*>(w->parentWidget()) : nullptr;
    auto* b = cw ? dynamic_cast<TButton*>(&cw->Control()) : nullptr;
    return b && InnerOf(*b) == w ? b : nullptr;
}
} // namespace

TButton* TCustomForm::DefaultButton() const {
    const QWidget& window = WidgetOf(*this);
    TButton* last = nullptr;
    int guard = 0;
    // In focus-chain order, a visible, enabled button that has the focus wins at once; otherwise
    // the last Default button met is chosen.
    for (QWidget* w = window.nextInFocusChain(); w && w != &window && ++guard < 100000;
         w = w->nextInFocusChain()) {
        TButton* b = ButtonOfInner(w);
        if (!b || !w->isVisibleTo(&window) || !w->isEnabled()) continue;
        if (b->Focused()) return b; // the focused button takes Enter from the default one
        if (b->Default()) last = b;
    }
    return last;
}

void TCustomForm::UpdateDefaultLook() {
    TButton* chosen = DefaultButton();
    VisitButtons(WidgetOf(*this), [&](TButton& b) {
        // Each button looks like the default exactly when Enter would press it now.
        b.ShowAsDefault(&b == chosen);
        return false;
    });
}

void TCustomForm::SetTabOrder(std::vector<TControl*> order) {
    tabOrder_ = std::move(order);
}

bool TCustomForm::SelectNext(TControl& from, bool forward) {
    // A grid's editor stands for its grid.
    auto* editor = dynamic_cast<TInplaceEdit*>(&from);
    // Tab from a grid's in-place editor moves as if from the grid, so the stops inside the grid
    // are passed over.
    const QWidget& start = editor ? WidgetOf(editor->Grid()) : WidgetOf(from);
    return TabOn(TabStops(WidgetOf(*this), tabOrder_), start, forward);
}

bool TCustomForm::TabFromFocus(bool forward) {
    QWidget& window = WidgetOf(*this);
    const QWidget* focus = window.focusWidget();
    // With no tab order or no focused widget, nothing moves and false is returned.
    return !tabOrder_.empty() && focus && TabOn(TabStops(window, tabOrder_), *focus, forward);
}
