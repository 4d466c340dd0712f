/*
 * Shows a table of cells inside a Qt scroll area whose viewport is painted by PaintViewport and
 * whose scroll bars, counted in rows and columns, drive ScrollTo. The grid keeps the counts, the
 * fixed (unscrolled) rows and columns, the current cell (col_, row_) and the first scrolled cell
 * (topRow_, leftCol_), with per-column widths and per-row heights that fall back to defaults.
 * Changes to counts, sizes or options go through Changed, which resets the scroll ranges, brings
 * the current cell back into view and moves the editor. Keys and clicks move the current cell
 * through FocusCell, which first lets OnSelectCell refuse. An in-place editor is made on first
 * need, placed over the current cell, and its text handed back through SetEditText when it is
 * hidden.
 */
#include "Grid.h"

#include "Bitmap.h"
#include "Control_p.h"
#include "Dispatch.h"
#include "Form.h"
#include "InplaceEdit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {
// The scroll area that shows the cells; its viewport paints through the grid.
class GridArea : public QAbstractScrollArea {
public:
    // The area is a child of the grid's own widget; it draws the cells and takes the keyboard
    // focus for the grid.
    GridArea(TCustomGrid& grid, QWidget* parent) : QAbstractScrollArea(parent), grid_(grid) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setMouseTracking(true);
        // Bar values are row and column indexes, not pixels. UpdateScrollBars blocks these signals
        // while it sets the values, so only a user's scroll reaches ScrollTo from here.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this](int v) { Guarded([&] { grid_.ScrollTo(v, grid_.LeftCol()); }); });
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this](int v) { Guarded([&] { grid_.ScrollTo(grid_.TopRow(), v); }); });
    }

protected:
    // The painter works on the viewport, not on the area, because the cells are drawn there.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(viewport());
        TPaintContext context{painter};
        Guarded([&] { grid_.PaintViewport(context); });
    }
    // The base handler runs first so the viewport already has its new size when AreaResized works
    // out the ranges from it.
    void resizeEvent(QResizeEvent* e) override {
        QAbstractScrollArea::resizeEvent(e);
        Guarded([&] { grid_.AreaResized(); });
    }
    // Accepting keeps Qt from passing these events on to the parent widget.
    void keyPressEvent(QKeyEvent* e) override { e->accept(); } // the grid did the work
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    bool viewportEvent(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) return false; // up to the grid's widget
        return QAbstractScrollArea::viewportEvent(e);
    }

private:
    TCustomGrid& grid_;
};

// True when w is the ancestor itself or lies anywhere below it; a null w gives false. This is how
// focus in the area or the editor counts as focus in the grid.
bool Inside(const QWidget* w, const QWidget* ancestor) {
    for (; w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}
} // namespace

// The default bounds come before the first UpdateScrollBars, so the scroll ranges start out
// matching that size.
TCustomGrid::TCustomGrid(TControl* parent, TComponent* owner) : TControl(parent, owner) {
    area_ = new GridArea(*this, &WidgetOf(*this));
    AttachInner(*this, area_);
    brush_.SetColor(color_);
    SetBounds(0, 0, 320, 120);
    UpdateScrollBars();
}

// The editor is destroyed here, while the grid it was made with is still whole, rather than later
// among the members.
TCustomGrid::~TCustomGrid() {
    editor_.reset();
}

// ---- sizes and counts

void TCustomGrid::Changed() {
    UpdateScrollBars();
    ClampInView();
    if (editor_ && editor_->Visible()) PlaceEditor();
    Invalidate();
    area_->viewport()->update();
}

// The count is at least 1 and the fixed columns at most count - 1, so one column can always be
// current. Example: 5 columns with 2 fixed and col_ 4, set to 2, give fixedCols_ 1, col_ 1 and
// leftCol_ 1. The edit ends first, so its text goes back to a cell that still exists.
void TCustomGrid::SetColCount(int value) {
    value = std::max(1, value);
    if (value == colCount_) return;
    EndEditForChange();
    const int oldCols = colCount_;
    colCount_ = value;
    if (fixedCols_ >= colCount_) fixedCols_ = colCount_ - 1;
    if (col_ >= colCount_) col_ = colCount_ - 1;
    col_ = std::max(col_, fixedCols_);
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, colCount_ - 1));
    SizeChanged(oldCols, rowCount_);
    Changed();
}

void TCustomGrid::SetRowCount(int value) {
    value = std::max(1, value);
    if (value == rowCount_) return;
    EndEditForChange();
    const int oldRows = rowCount_;
    rowCount_ = value;
    if (fixedRows_ >= rowCount_) fixedRows_ = rowCount_ - 1;
    if (row_ >= rowCount_) row_ = rowCount_ - 1;
    row_ = std::max(row_, fixedRows_);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
    // SizeChanged gets the old counts after the new ones are stored.
    SizeChanged(colCount_, oldRows);
    Changed();
}

// The current and first scrolled column are pushed past the fixed ones, but the edit in progress
// is not ended.
void TCustomGrid::SetFixedCols(int value) {
    fixedCols_ = std::clamp(value, 0, colCount_ - 1);
    col_ = std::max(col_, fixedCols_);
    leftCol_ = std::max(leftCol_, fixedCols_);
    Changed();
}

void TCustomGrid::SetFixedRows(int value) {
    fixedRows_ = std::clamp(value, 0, rowCount_ - 1);
    row_ = std::max(row_, fixedRows_);
    topRow_ = std::max(topRow_, fixedRows_);
    Changed();
}

// Clearing the explicit widths makes every column take the new default.
void TCustomGrid::SetDefaultColWidth(int value) {
    defaultColWidth_ = value;
    colWidths_.clear();
    ColWidthsChanged();
}
void TCustomGrid::SetDefaultRowHeight(int value) {
    defaultRowHeight_ = value;
    rowHeights_.clear();
    RowHeightsChanged();
}

// Columns past the stored list, including those added after it was sized, use the default width.
int TCustomGrid::ColWidths(int col) const {
    if (col >= 0 && col < static_cast<int>(colWidths_.size()))
        return colWidths_[static_cast<std::size_t>(col)];
    return defaultColWidth_;
}
// The first explicit width sizes the list to the column count, filled with the default.
// Out-of-range columns are ignored, and an unchanged width skips Changed.
void TCustomGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    if (static_cast<int>(colWidths_.size()) <= col)
        colWidths_.resize(static_cast<std::size_t>(colCount_), defaultColWidth_);
    if (colWidths_[static_cast<std::size_t>(col)] == width) return;
    colWidths_[static_cast<std::size_t>(col)] = width;
    ColWidthsChanged();
}
int TCustomGrid::RowHeights(int row) const {
    if (row >= 0 && row < static_cast<int>(rowHeights_.size()))
        return rowHeights_[static_cast<std::size_t>(row)];
    return defaultRowHeight_;
}
void TCustomGrid::SetRowHeights(int row, int height) {
    if (row < 0 || row >= rowCount_) return;
    if (static_cast<int>(rowHeights_.size()) <= row)
        rowHeights_.resize(static_cast<std::size_t>(rowCount_), defaultRowHeight_);
    if (rowHeights_[static_cast<std::size_t>(row)] == height) return;
    rowHeights_[static_cast<std::size_t>(row)] = height;
    RowHeightsChanged();
}
void TCustomGrid::SetGridLineWidth(int value) {
    gridLineWidth_ = std::max(0, value);
    Changed();
}

// A column that was never set is a tab stop.
bool TCustomGrid::TabStops(int col) const {
    if (col >= 0 && col < static_cast<int>(tabStops_.size()))
        return tabStops_[static_cast<std::size_t>(col)];
    return true;
}
// The list grows to any column asked for, not only to the column count.
void TCustomGrid::SetTabStops(int col, bool value) {
    if (col < 0) return;
    if (static_cast<int>(tabStops_.size()) <= col)
        tabStops_.resize(static_cast<std::size_t>(col) + 1, true);
    tabStops_[static_cast<std::size_t>(col)] = value;
}

void TCustomGrid::ColWidthsChanged() {
    Changed();
}
void TCustomGrid::RowHeightsChanged() {
    Changed();
}
// Does nothing here; called with the counts as they were before a change.
void TCustomGrid::SizeChanged(int, int) {}

// Row select turns off always-show-editor. Always-show turns editor mode on, and without goEditing
// the editor is hidden and the mode turned off; with goEditing alone the editor is left as it is.
void TCustomGrid::SetOptions(TGridOptions value) {
    options_ = value;
    if (options_ & goRowSelect) options_ &= ~goAlwaysShowEditor;
    if (options_ & goAlwaysShowEditor)
        SetEditorMode(true);
    else if (!(options_ & goEditing))
        HideEditor();
    Invalidate();
    area_->viewport()->update();
}

// Only the viewport is repainted, since it is the one that shows the colour.
void TCustomGrid::SetColor(TColor value) {
    color_ = value;
    brush_.SetColor(value);
    area_->viewport()->update();
}
void TCustomGrid::SetFixedColor(TColor value) {
    fixedColor_ = value;
    area_->viewport()->update();
}

// ---- geometry

int TCustomGrid::FixedWidth() const {
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c)
        w += ColWidths(c) + gridLineWidth_;
    return w;
}
int TCustomGrid::FixedHeight() const {
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r)
        h += RowHeights(r) + gridLineWidth_;
    return h;
}

// Only whole rows count, starting at topRow_. Example: viewport height 100, fixed height 25, rows
// 24 high with 1 line: 25, 50 and 75 fit the room of 75, the fourth makes 100, so 3. The result
// can be 0, which callers raise to 1.
int TCustomGrid::VisibleRowCount() const {
    const int room = area_->viewport()->height() - FixedHeight();
    int n = 0, used = 0;
    for (int r = topRow_; r < rowCount_; ++r) {
        used += RowHeights(r) + gridLineWidth_;
        if (used > room) break;
        ++n;
    }
    return n;
}
int TCustomGrid::VisibleColCount() const {
    const int room = area_->viewport()->width() - FixedWidth();
    int n = 0, used = 0;
    for (int c = leftCol_; c < colCount_; ++c) {
        used += ColWidths(c) + gridLineWidth_;
        if (used > room) break;
        ++n;
    }
    return n;
}

TRect TCustomGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
    if ((col >= fixedCols_ && col < leftCol_) || (row >= fixedRows_ && row < topRow_)) return {};
    int x = 0;
    if (col < fixedCols_)
        for (int c = 0; c < col; ++c)
            x += ColWidths(c) + gridLineWidth_;
    else {
        x = FixedWidth();
        for (int c = leftCol_; c < col; ++c)
            x += ColWidths(c) + gridLineWidth_;
    }
    int y = 0;
    if (row < fixedRows_)
        for (int r = 0; r < row; ++r)
            y += RowHeights(r) + gridLineWidth_;
    else {
        y = FixedHeight();
        for (int r = topRow_; r < row; ++r)
            y += RowHeights(r) + gridLineWidth_;
    }
    const QWidget* vp = area_->viewport();
    // A cell that starts past the viewport is empty; one that starts inside keeps its full size.
    if (x >= vp->width() || y >= vp->height()) return {};
    return {x, y, x + ColWidths(col), y + RowHeights(row)};
}

TGridCoord TCustomGrid::MouseCoord(int x, int y) const {
    auto find = [this](int p, int fixed, int first, int count, auto size) {
        if (p < 0) return -1;
        int edge = 0;
        for (int i = 0; i < fixed; ++i) {
            edge += size(i) + gridLineWidth_;
            if (p < edge) return i;
        }
        for (int i = first; i < count; ++i) {
            edge += size(i) + gridLineWidth_;
            if (p < edge) return i;
        }
        return -1;
    };
    const int c = find(x, fixedCols_, leftCol_, colCount_, [this](int i) { return ColWidths(i); });
    const int r = find(y, fixedRows_, topRow_, rowCount_, [this](int i) { return RowHeights(i); });
    if (c < 0 || r < 0 || x >= area_->viewport()->width() || y >= area_->viewport()->height())
        return {-1, -1};
    return {c, r};
}

// The area is widened by the line width so the line right of and below the cell is repainted too.
void TCustomGrid::InvalidateCell(int col, int row) {
    const TRect r = CellRect(col, row);
    if (!r.IsEmpty())
        area_->viewport()->update(r.Left, r.Top, r.Width() + gridLineWidth_,
                                  r.Height() + gridLineWidth_);
}

void TCustomGrid::AreaResized() {
    Changed();
}

void TCustomGrid::UpdateScrollBars() {
    auto lastFirst = [](int count, int fixed, int room, auto size, int line) {
        int used = 0, first = count;
        while (first > fixed && used + size(first - 1) + line <= room) {
            used += size(first - 1) + line;
            --first;
        }
        return std::max(fixed, std::min(first, count - 1));
    };
    // The room is the whole area less the bars that are needed, not the viewport that
    // bars shown earlier left: a bar that is no longer needed must not keep itself.
    QScrollBar* v = area_->verticalScrollBar();
    QScrollBar* h = area_->horizontalScrollBar();
    const int extent = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
    int maxTop = fixedRows_, maxLeft = fixedCols_;
    // Each bar's need depends on the other's extent. Pass one assumes no bars, pass two takes off
    // the bars found needed, pass three catches a bar made needed by the other's arrival.
    for (int pass = 0; pass < 3; ++pass) {
        const bool needV = maxTop > fixedRows_, needH = maxLeft > fixedCols_;
        maxTop = lastFirst(
            rowCount_, fixedRows_, area_->height() - (needH ? extent : 0) - FixedHeight(),
            [this](int i) { return RowHeights(i); }, gridLineWidth_);
        maxLeft = lastFirst(
            colCount_, fixedCols_, area_->width() - (needV ? extent : 0) - FixedWidth(),
            [this](int i) { return ColWidths(i); }, gridLineWidth_);
    }
    // Compared before setRange because the blocker hides the change from the area; only a real
    // change gets the signals sent again below.
    const bool rangeChanged = v->minimum() != fixedRows_ || v->maximum() != maxTop ||
                              h->minimum() != fixedCols_ || h->maximum() != maxLeft;
    {
        const QSignalBlocker bv(v), bh(h);
        v->setRange(fixedRows_, maxTop);
        h->setRange(fixedCols_, maxLeft);
        // A shrink of the count or a growth of the area pulls the first row and column back inside
        // the new range here.
        topRow_ = std::clamp(topRow_, fixedRows_, maxTop);
        leftCol_ = std::clamp(leftCol_, fixedCols_, maxLeft);
        v->setValue(topRow_);
        h->setValue(leftCol_);
    }
    // The blocked signals also told the area to show or hide its bars.
    if (rangeChanged) {
        emit v->rangeChanged(v->minimum(), v->maximum());
        emit h->rangeChanged(h->minimum(), h->maximum());
    }
}

// Values are not checked here; UpdateScrollBars clamps them to the ranges. The editor follows its
// cell and is hidden if the cell scrolled away.
void TCustomGrid::ScrollTo(int topRow, int leftCol) {
    if (topRow == topRow_ && leftCol == leftCol_) return;
    topRow_ = topRow;
    leftCol_ = leftCol;
    UpdateScrollBars();
    if (editor_ && editor_->Visible()) PlaceEditor();
    area_->viewport()->update();
}
void TCustomGrid::SetTopRow(int value) {
    ScrollTo(value, leftCol_);
}
void TCustomGrid::SetLeftCol(int value) {
    ScrollTo(topRow_, value);
}

// A current cell above or left of the view scrolls to the first place. One further on advances the
// view a step at a time, with topRow_/leftCol_ stored inside the loop because VisibleRowCount,
// VisibleColCount and CellRect read them. Example: top 1, row 10, 4 rows visible: the top goes up
// until 10 falls inside, at 7.
void TCustomGrid::ClampInView() {
    int top = topRow_, left = leftCol_;
    if (row_ >= fixedRows_) {
        if (row_ < top) top = row_;
        // Rows move only while the current row's cell starts past the viewport as well; a row cut
        // off at the bottom edge stays as it is.
        while (top < row_ && CellRect(col_ < fixedCols_ ? 0 : col_, row_).IsEmpty() &&
               row_ >= top + std::max(1, VisibleRowCount())) {
            ++top;
            topRow_ = top;
        }
    }
    if (col_ >= fixedCols_) {
        if (col_ < left) left = col_;
        while (left < col_ && col_ >= left + std::max(1, VisibleColCount())) {
            ++left;
            leftCol_ = left;
        }
    }
    topRow_ = top;
    leftCol_ = left;
    UpdateScrollBars();
}

void TCustomGrid::Resized() {
    // A shown area has just heard of the new size itself (AreaResized); a hidden one hears
    // of it only when shown, and the counts must be right meanwhile.
    if (!area_->isVisible()) Changed();
}

// ---- current cell

bool TCustomGrid::SelectCell(int col, int row) {
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, col, row, can);
    return can;
}

// The target is clamped to the non-fixed range, so arrow keys past an edge stay on the last cell.
// The return is false only when OnSelectCell refuses.
bool TCustomGrid::FocusCell(int col, int row) {
    col = std::clamp(col, fixedCols_, colCount_ - 1);
    row = std::clamp(row, fixedRows_, rowCount_ - 1);
    if (col == col_ && row == row_) {
        // Already current, yet perhaps scrolled out of sight: the caller wants it seen.
        const int top = topRow_, left = leftCol_;
        ClampInView();
        if (top != topRow_ || left != leftCol_) {
            if (editor_ && editor_->Visible()) PlaceEditor();
            area_->viewport()->update();
        }
        return true;
    }
    if (!SelectCell(col, row)) return false;
    // The old cell is invalidated before col_ and row_ change, while CellRect still finds it.
    InvalidateCell(col_, row_);
    col_ = col;
    row_ = row;
    ClampInView();
    area_->viewport()->update();
    // In editor mode the editor moves to the new cell, writing the old cell's text back first.
    if (editorMode_ || (options_ & goAlwaysShowEditor)) UpdateEdit();
    return true;
}

void TCustomGrid::SetCol(int value) {
    FocusCell(value, row_);
}
void TCustomGrid::SetRow(int value) {
    FocusCell(col_, value);
}

// ---- editor

bool TCustomGrid::IsActiveControl() const {
    const QWidget* focus = WidgetOf(*this).window()->focusWidget();
    return focus && Inside(focus, &WidgetOf(*this));
}

// Needs goEditing without goRowSelect, editor mode on, and either always-show or focus in the
// grid. Example: goEditing | goRowSelect masks to both bits, not goEditing alone, so false.
bool TCustomGrid::CanEditShow() {
    return (options_ & (goRowSelect | goEditing)) == goEditing && editorMode_ &&
           ((options_ & goAlwaysShowEditor) || IsActiveControl());
}

// The returned editor is owned by editor_.
TInplaceEdit* TCustomGrid::CreateEditor() {
    return new TInplaceEdit(*this);
}

// Gives no text unless overridden, and the setter below discards the text.
std::string TCustomGrid::GetEditText(int, int) {
    return {};
}
void TCustomGrid::SetEditText(int, int, const std::string&) {}

// inplaceCol_/inplaceRow_ name the cell the editor holds. On a new current cell HideEdit writes
// the old text back to the old cell before they change.
void TCustomGrid::UpdateEdit() {
    if (!CanEditShow()) return;
    if (!editor_) {
        editor_.reset(CreateEditor());
        inplaceCol_ = col_;
        inplaceRow_ = row_;
        editor_->UpdateContents();
    } else if (inplaceCol_ != col_ || inplaceRow_ != row_) {
        HideEdit();
        inplaceCol_ = col_;
        inplaceRow_ = row_;
        editor_->UpdateContents();
    }
    // Checked again after HideEdit, which runs the overridable SetEditText and may move the focus.
    if (CanEditShow() && editor_) PlaceEditor();
}

// Callers make sure editor_ exists. The viewport's origin is mapped into the grid widget's
// coordinates, where the editor is placed.
void TCustomGrid::PlaceEditor() {
    const TRect r = CellRect(col_, row_);
    if (r.IsEmpty()) {
        editor_->Hide();
        return;
    }
    const QPoint origin = area_->viewport()->mapTo(&WidgetOf(*this), QPoint(0, 0));
    editor_->MoveTo(
        {r.Left + origin.x(), r.Top + origin.y(), r.Right + origin.x(), r.Bottom + origin.y()});
    // Read before Show, so focus goes into the editor only when the grid already had it and never
    // taken from another control.
    const bool hadFocus = IsActiveControl();
    editor_->Show();
    editor_->BringToFront();
    if (hadFocus && !editor_->Focused()) editor_->SetFocus();
}

// -1 marks an editor holding no cell, so a second call writes nothing back.
void TCustomGrid::HideEdit() {
    if (!editor_) return;
    if (inplaceCol_ >= 0 && inplaceRow_ >= 0)
        SetEditText(inplaceCol_, inplaceRow_, editor_->Text());
    inplaceCol_ = inplaceRow_ = -1;
    // Also while a message box has the keyboard: the grid then gets it back afterwards,
    // where Qt would give it to the window's first control.
    const QWidget* focus = WidgetOf(*this).window()->focusWidget();
    const bool hadFocus = focus && Inside(focus, &WidgetOf(*editor_));
    editor_->Hide();
    if (hadFocus) area_->setFocus(Qt::OtherFocusReason);
}

void TCustomGrid::ShowEditor() {
    editorMode_ = true;
    UpdateEdit();
}

void TCustomGrid::HideEditor() {
    editorMode_ = false;
    HideEdit();
}

// After showing, the editor's text is left unselected.
void TCustomGrid::SetEditorMode(bool value) {
    if (!value) {
        HideEditor();
        return;
    }
    ShowEditor();
    if (editor_) editor_->Deselect();
}

// Does nothing unless the editor holds a cell. With always-show, editor mode stays on, so the
// editor comes back at the next UpdateEdit; otherwise the mode is turned off.
void TCustomGrid::EndEditForChange() {
    if (inplaceCol_ < 0 || inplaceRow_ < 0) return;
    if (options_ & goAlwaysShowEditor)
        HideEdit();
    else
        HideEditor();
}

// Walks up from the window's focus widget and ends the edit of the first grid found; controls that
// are not grids are passed over.
void EndFocusedGridEdit(TControl& control) {
    for (QWidget* w = WidgetOf(control).window()->focusWidget(); w; w = w->parentWidget())
        if (auto* cw = dynamic_cast<ControlWidget*>(w))
            if (auto* grid = dynamic_cast<TCustomGrid*>(&cw->Control())) {
                grid->EndEditForChange();
                return;
            }
}

// The character goes to the editor only when it became visible; otherwise the key is dropped.
void TCustomGrid::ShowEditorChar(char ch) {
    ShowEditor();
    if (editor_ && editor_->Visible()) editor_->PostMessage(WM_USER + 0x7F00, ch, 0);
}

// ---- keys

bool TCustomGrid::LeaveByTab(bool forward) {
    TCustomForm* form = ParentForm();
    return form && form->SelectNext(*this, forward);
}

// The base call runs OnKeyDown first, which may consume the key by setting it to 0.
void TCustomGrid::KeyDown(WORD& key, TShiftState shift) {
    TControl::KeyDown(key, shift);
    if (key == 0) return;
    if (key == VK_TAB && (shift & ssCtrl)) {
        // as Windows grids do: Tab stays among the cells, Ctrl+Tab leaves
        key = 0;
        LeaveByTab(!(shift & ssShift));
        return;
    }
    const bool ctrl = shift & ssCtrl;
    int c = col_, r = row_;
    // Page Up and Page Down move by the whole rows shown, at least one.
    const int page = std::max(1, VisibleRowCount());
    switch (key) {
    case VK_UP:
        --r;
        break;
    case VK_DOWN:
        ++r;
        break;
    case VK_LEFT:
        if (!(options_ & goRowSelect)) --c;
        break;
    case VK_RIGHT:
        if (!(options_ & goRowSelect)) ++c;
        break;
    case VK_PRIOR:
        r -= page;
        break;
    case VK_NEXT:
        r += page;
        break;
    // Home and End go to the first scrollable and the last column; with Ctrl also to the first
    // scrollable and the last row.
    case VK_HOME:
        if (ctrl) r = fixedRows_;
        c = fixedCols_;
        break;
    case VK_END:
        if (ctrl) r = rowCount_ - 1;
        c = colCount_ - 1;
        break;
    // Without goTabs, or with Alt, Tab is left for others.
    case VK_TAB:
        if (!(options_ & goTabs) || (shift & ssAlt)) return;
        // To the next (previous) tab stop, row by row.
        for (int steps = 0; steps < colCount_ * rowCount_; ++steps) {
            if (shift & ssShift) {
                if (--c < fixedCols_) {
                    c = colCount_ - 1;
                    if (--r < fixedRows_) {
                        r = row_;
                        c = col_;
                        break;
                    }
                }
            } else if (++c >= colCount_) {
                c = fixedCols_;
                if (++r >= rowCount_) {
                    r = row_;
                    c = col_;
                    break;
                }
            }
            if (TabStops(c)) break;
        }
        break;
    case VK_F2:
        SetEditorMode(true);
        return;
    // Other keys are left for the caller, not consumed.
    default:
        return;
    }
    FocusCell(c, r);
}

// Enter toggles the editor unless it is always shown, and is consumed.
void TCustomGrid::KeyPress(char& key) {
    TControl::KeyPress(key);
    if (key == 13 && !(options_ & goAlwaysShowEditor)) {
        if (editorMode_)
            HideEditor();
        else
            ShowEditor();
        key = 0;
    }
}

// With goEditing, Backspace and every character from 32 up (bytes of 128 and above included, as
// unsigned) open the editor with that character; the rest go through DoKeyPress, whose result
// replaces the key.
void TCustomGrid::WMChar(char& key) {
    const unsigned char u = static_cast<unsigned char>(key);
    if ((options_ & goEditing) && (key == 8 || u >= 32))
        ShowEditorChar(key);
    else
        key = DoKeyPress(key);
}

// ---- focus

void TCustomGrid::HandleEnter() {
    if (focusInside_) return; // from the editor
    focusInside_ = true;
    DoEnter();
}

// The new focus widget decides: inside the grid's widget means a move within the grid.
void TCustomGrid::HandleExit() {
    const QWidget* now = QApplication::focusWidget();
    if (now && Inside(now, &WidgetOf(*this))) return; // to the editor, or back
    focusInside_ = false;
    DoExit();
}

// Shows the editor when the mode is on, and repaints so the current cell is drawn focused.
void TCustomGrid::DoEnter() {
    TControl::DoEnter();
    UpdateEdit();
    area_->viewport()->update();
}

// Hands the editor's text back and hides it, then repaints without the focus mark.
void TCustomGrid::DoExit() {
    TControl::DoExit();
    HideEdit();
    area_->viewport()->update();
}

// ---- mouse

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    clickedCurrent_ = false;
    drag_ = Drag::None;
    if (!IsActiveControl() && CanFocus()) SetFocus();
    if (button == mbLeft && !(shift & ssDouble)) {
        const QPoint vp = area_->viewport()->mapFrom(&WidgetOf(*this), QPoint(x, y));
        const TGridCoord cell = MouseCoord(vp.x(), vp.y());
        // MouseCoord gives -1 on both axes together, so checking X covers a miss. A fixed column
        // starts a row drag, a fixed row a column drag; the fixed corner does neither.
        if (cell.X >= 0) {
            if (cell.X < fixedCols_ && cell.Y >= fixedRows_ && (options_ & goRowMoving)) {
                drag_ = Drag::Row;
                dragFrom_ = cell.Y;
            } else if (cell.Y < fixedRows_ && cell.X >= fixedCols_ && (options_ & goColMoving)) {
                drag_ = Drag::Col;
                dragFrom_ = cell.X;
            } else if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
                // A click on the current cell while editing is allowed and no editor shows waits
                // for the release before the editor opens.
                clickedCurrent_ = (options_ & goEditing) && cell.X == col_ && cell.Y == row_ &&
                                  !(editor_ && editor_->Visible());
                if (!clickedCurrent_) FocusCell(cell.X, cell.Y);
            }
        }
    }
    TControl::MouseDown(button, shift, x, y);
}

// A miss gives -1, always below the fixed count, so releasing outside moves nothing. The editor
// opens only when press and release both fall on the current cell.
void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        const QPoint vp = area_->viewport()->mapFrom(&WidgetOf(*this), QPoint(x, y));
        const TGridCoord cell = MouseCoord(vp.x(), vp.y());
        if (drag_ == Drag::Row && cell.Y >= fixedRows_ && cell.Y != dragFrom_)
            MoveRow(dragFrom_, cell.Y);
        else if (drag_ == Drag::Col && cell.X >= fixedCols_ && cell.X != dragFrom_)
            MoveColumn(dragFrom_, cell.X);
        else if (clickedCurrent_ && cell.X == col_ && cell.Y == row_)
            ShowEditor();
    }
    drag_ = Drag::None;
    clickedCurrent_ = false;
    TControl::MouseUp(button, shift, x, y);
}

// ---- moves

void TCustomGrid::MoveRow(int from, int to) {
    if (from < 0 || to < 0 || from >= rowCount_ || to >= rowCount_) return;
    EndEditForChange();
    if (static_cast<int>(rowHeights_.size()) > std::max(from, to)) {
        const int h = rowHeights_[static_cast<std::size_t>(from)];
        rowHeights_.erase(rowHeights_.begin() + from);
        rowHeights_.insert(rowHeights_.begin() + to, h);
    }
    RowMoved(from, to);
}

void TCustomGrid::MoveColumn(int from, int to) {
    if (from < 0 || to < 0 || from >= colCount_ || to >= colCount_) return;
    EndEditForChange();
    if (static_cast<int>(colWidths_.size()) > std::max(from, to)) {
        const int w = colWidths_[static_cast<std::size_t>(from)];
        colWidths_.erase(colWidths_.begin() + from);
        colWidths_.insert(colWidths_.begin() + to, w);
    }
    ColumnMoved(from, to);
}

void TCustomGrid::RowMoved(int from, int to) {
    if (OnRowMoved) OnRowMoved(this, from, to);
}
void TCustomGrid::ColumnMoved(int from, int to) {
    if (OnColumnMoved) OnColumnMoved(this, from, to);
}

// ---- painting

TCanvas& TCustomGrid::Canvas() {
    if (paintCanvas_) return *paintCanvas_;
    if (!measure_) measure_ = std::make_unique<TBitmap>(1, 1);
    measure_->Canvas().Font().Assign(font_);
    return measure_->Canvas();
}

void TCustomGrid::Paint(TPaintContext&) {} // the viewport paints the cells

// paintCanvas_ points at a canvas on the stack only during this call; the Reset guard clears it on
// every exit, exceptions from DrawCell included.
void TCustomGrid::PaintViewport(TPaintContext& context) {
    PaintCanvas canvas(context.painter);
    paintCanvas_ = &canvas;
    struct Reset {
        TCanvas*& p;
        ~Reset() { p = nullptr; }
    } reset{paintCanvas_};
    const bool focused = IsActiveControl();
    const QWidget* vp = area_->viewport();
    canvas.Brush().SetColor(color_);
    canvas.FillRect({0, 0, vp->width(), vp->height()});
    // Cells are redrawn on top of the background fill; ones scrolled away give empty rectangles
    // and are skipped.
    auto drawRange = [&](int r0, int r1, int c0, int c1) {
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c) {
                const TRect rect = CellRect(c, r);
                if (rect.IsEmpty()) continue;
                TGridDrawState state = 0;
                const bool fixed = c < fixedCols_ || r < fixedRows_;
                if (fixed)
                    state |= gdFixed;
                else if ((c == col_ || (options_ & goRowSelect)) && r == row_) {
                    state |= gdSelected;
                    if (focused) state |= gdFocused;
                }
                // The font is set again for each cell so a highlight colour or a DrawCell change
                // does not carry over.
                canvas.Font().Assign(font_);
                if (defaultDrawing_) {
                    // A focused current cell keeps the normal colour and gets a dotted frame
                    // instead, unless goDrawFocusSelected or goRowSelect asks for the highlight.
                    const bool highlight =
                        (state & gdSelected) &&
                        (!(state & gdFocused) || (options_ & (goDrawFocusSelected | goRowSelect)));
                    canvas.Brush().SetColor(fixed ? fixedColor_ : highlight ? clHighlight : color_);
                    if (highlight) canvas.Font().SetColor(clHighlightText);
                    canvas.FillRect(rect);
                }
                DrawCell(c, r, rect, state);
                if (defaultDrawing_ && fixed) {
                    canvas.Pen().SetColor(clBtnShadow);
                    canvas.MoveTo(rect.Right - 1, rect.Top);
                    canvas.LineTo(rect.Right - 1, rect.Bottom - 1);
                    canvas.LineTo(rect.Left - 1, rect.Bottom - 1);
                }
                if ((state & gdFocused) && !(options_ & goRowSelect) && defaultDrawing_) {
                    canvas.Pen().SetColor(clWindowText);
                    canvas.Pen().SetStyle(psDot);
                    canvas.Brush().SetStyle(bsClear);
                    canvas.Rectangle(rect);
                    canvas.Pen().SetStyle(psSolid);
                    canvas.Brush().SetStyle(bsSolid);
                }
            }
    };
    // Drawn in four parts: the fixed corner, fixed rows over scrolled columns, fixed columns
    // beside scrolled rows, then the body; columns and rows between the fixed ones and the first
    // scrolled one are skipped.
    drawRange(0, fixedRows_, 0, fixedCols_);
    drawRange(0, fixedRows_, leftCol_, colCount_);
    drawRange(topRow_, rowCount_, 0, fixedCols_);
    drawRange(topRow_, rowCount_, leftCol_, colCount_);
    if (gridLineWidth_ > 0) {
        // The lines end with the cells: the room below the last row and right of the last
        // column stays plain, not drawn as an empty row or column.
        int right = 0, bottom = 0;
        // Scrolled columns are measured in the first row shown, since topRow_ is never below
        // fixedRows_.
        for (int c = 0; c < colCount_; ++c) {
            const TRect r = CellRect(c, c < fixedCols_ ? 0 : std::max(topRow_, fixedRows_));
            if (!r.IsEmpty()) right = std::max<int>(right, r.Right + gridLineWidth_);
        }
        for (int rr = 0; rr < rowCount_; ++rr) {
            const TRect r = CellRect(0, rr);
            const TRect any = r.IsEmpty() ? CellRect(leftCol_, rr) : r;
            if (!any.IsEmpty()) bottom = std::max<int>(bottom, any.Bottom + gridLineWidth_);
        }
        right = std::min(right, vp->width());
        bottom = std::min(bottom, vp->height());
        canvas.Pen().SetColor(clSilver);
        for (int c = 0; c < colCount_; ++c) {
            const TRect r = CellRect(c, c < fixedCols_ ? 0 : std::max(topRow_, fixedRows_));
            if (r.IsEmpty()) continue;
            // A line sits at r.Right, just past the cell, in the gap that CellRect leaves out.
            canvas.MoveTo(r.Right, 0);
            canvas.LineTo(r.Right, bottom);
        }
        for (int rr = 0; rr < rowCount_; ++rr) {
            const TRect r = CellRect(0, rr);
            const TRect any = r.IsEmpty() ? CellRect(leftCol_, rr) : r;
            if (any.IsEmpty()) continue;
            canvas.MoveTo(0, any.Bottom);
            canvas.LineTo(right, any.Bottom);
        }
    }
}

// The handler can draw with Canvas(), which during painting is the viewport's canvas.
void TCustomGrid::DrawCell(int col, int row, TRect rect, TGridDrawState state) {
    if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
}

// ---- streaming

void TCustomGrid::DefineProperties(TFiler& filer) {
    const bool widths = std::any_of(colWidths_.begin(), colWidths_.end(),
                                    [this](int w) { return w != defaultColWidth_; });
    const bool heights = std::any_of(rowHeights_.begin(), rowHeights_.end(),
                                     [this](int h) { return h != defaultRowHeight_; });
    filer.DefineProperty(
        "ColWidths", [this](TReader& r) { ReadColWidths(r); },
        [this](TWriter& w) { WriteColWidths(w); }, widths);
    filer.DefineProperty(
        "RowHeights", [this](TReader& r) { ReadRowHeights(r); },
        [this](TWriter& w) { WriteRowHeights(w); }, heights);
}

// Widths go to columns from 0 in order; entries past the column count at reading time are ignored
// by SetColWidths.
void TCustomGrid::ReadColWidths(TReader& reader) {
    reader.ReadListBegin();
    for (int c = 0; !reader.EndOfList(); ++c)
        SetColWidths(c, reader.ReadInteger());
    reader.ReadListEnd();
}
void TCustomGrid::WriteColWidths(TWriter& writer) {
    writer.WriteListBegin();
    for (int c = 0; c < colCount_; ++c)
        writer.WriteInteger(ColWidths(c));
    writer.WriteListEnd();
}
void TCustomGrid::ReadRowHeights(TReader& reader) {
    reader.ReadListBegin();
    for (int r = 0; !reader.EndOfList(); ++r)
        SetRowHeights(r, reader.ReadInteger());
    reader.ReadListEnd();
}
void TCustomGrid::WriteRowHeights(TWriter& writer) {
    writer.WriteListBegin();
    for (int r = 0; r < rowCount_; ++r)
        writer.WriteInteger(RowHeights(r));
    writer.WriteListEnd();
}

// The base scales the bounds. Example: m 3, d 2, default 64 becomes 96 and a column of 80 becomes
// 120. After this every column and row has an explicit entry, though ones equal to the new default
// are not streamed.
void TCustomGrid::ChangeScale(int m, int d) {
    TControl::ChangeScale(m, d);
    if (m == d || d == 0) return;
    // Explicit sizes first: they are read back against the old defaults.
    std::vector<int> widths(static_cast<std::size_t>(colCount_));
    std::vector<int> heights(static_cast<std::size_t>(rowCount_));
    for (int c = 0; c < colCount_; ++c)
        widths[static_cast<std::size_t>(c)] = ColWidths(c);
    for (int r = 0; r < rowCount_; ++r)
        heights[static_cast<std::size_t>(r)] = RowHeights(r);
    SetDefaultColWidth(MulDiv(defaultColWidth_, m, d));
    SetDefaultRowHeight(MulDiv(defaultRowHeight_, m, d));
    for (int c = 0; c < colCount_; ++c)
        SetColWidths(c, MulDiv(widths[static_cast<std::size_t>(c)], m, d));
    for (int r = 0; r < rowCount_; ++r)
        SetRowHeights(r, MulDiv(heights[static_cast<std::size_t>(r)], m, d));
    // The font height scales by the same factor.
    font_.SetHeight(MulDiv(font_.Height(), m, d));
}
