/*
 * Draws the cursor values into the Surface picture, which keeps them between paints. SetCurves
 * must come first: it fixes the file and curve counts, gets the row positions from
 * LayoutValueRows, resizes the window to them and clears the stored texts. ShowFileHeadings and
 * ShowValues then draw texts and store them, and FormPaint draws the stored texts again. Key
 * presses and interpolation clicks are passed to the plot window held in the context, and dropped
 * while there is none.
 */
#include "ValuesFF.h"

#include "NumericText.h"
#include "PlotWinFF.h"

#include <algorithm>

namespace {
// Height of the interpolation box as first placed; LayOut later reads the box's actual height.
constexpr int kBoxHeight = 17;
// Trailing blanks drawn after a text, so that an opaque draw covers whatever a longer text left
// there.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
} // namespace

TValuesForm::TValuesForm(TComponent* owner, SAppContext& ctx)
    : TForm(owner), Surface(this), InterpolationBox(this), ctx_(ctx) {
    SetCaption("Values");
    SetBorderStyle(bsDialog);
    SetBorderIcons(false);
    SetFormStyle(fsStayOnTop);
    SetShowActivates(false); // the arrow keys stay with the plot window
    SetColor(clWhite);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-14);
    SetClientSize(132, 205);
    FitSurface();
    InterpolationBox.SetCaption("Interpolation");
    InterpolationBox.Font().SetName("Arial");
    InterpolationBox.SetBounds(2, 184, 110, kBoxHeight);
    InterpolationBox.OnClick = [this](TObject* s) { InterpolationBoxClick(s); };
    // The arrows move the plot's cursor even when this window has the focus.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) {
        // The key goes on to the plot window's own handler, so the arrows work there exactly as
        // they do in that window.
        if (TPlotWinForm* plot = ctx_.windows.PlotWin) plot->FormKeyDown(s, k, sh);
    };
    // A window manager gives it a close button all the same: closed, it takes the cursor
    // with it, as -|- does, and leaves nothing on without values to show.
    OnClose = [this](TObject*, TCloseAction&) {
        if (TPlotWinForm* plot = ctx_.windows.PlotWin) plot->CursorOff();
    };

    TCanvas& c = Canvas();
    c.Font().SetName("Arial");
    c.Font().SetSize(kValueFontSize);
    c.Brush().SetColor(clWhite);
    c.Brush().SetStyle(bsSolid);

    // The window may change its inside while it is shown (its frame becomes known): the
    // picture follows and the texts are drawn again.
    OnShow = [this](TObject* s) {
        // Placing comes before the repaint, so the texts are drawn at the window's final size.
        PlaceWhenShown(ctx_, EWindow::Values, *this, LaidOut);
        FormPaint(s);
    };
    OnResize = [this](TObject* s) {
        FitSurface();
        FormPaint(s);
    };
}

// The picture is sized here too: a hidden window hears of no resize.
void TValuesForm::FitSurface() {
    Surface.SetBounds(0, 0, ClientWidth(), ClientHeight());
    Surface.Bitmap().SetSize(ClientWidth(), ClientHeight());
}

int TValuesForm::TextWidthAt(const std::string& text, int size) {
    // Leaves the canvas font at `size`; each caller sets the size it needs again afterwards.
    Canvas().Font().SetSize(size);
    return Canvas().TextWidth(text);
}

// Opaque text: the trailing blanks wipe what a longer text left.
void TValuesForm::DrawText(int x, int y, const std::string& text) {
    Canvas().Brush().SetColor(clWhite);
    Canvas().Brush().SetStyle(bsSolid);
    Canvas().TextOut(x, y, text);
}

void TValuesForm::SetCurves(int fileCount, const int* curveCounts) {
    // A negative count gives no files, and a count above kMaxFiles is cut to kMaxFiles; only that
    // many entries of curveCounts are read.
    fileCount_ = std::clamp(fileCount, 0, kMaxFiles);
    totalCurves_ = 0;
    curveCounts_.fill(0);
    for (int f = 0; f < fileCount_; ++f) {
        // Never more rows than the curve texts the window keeps.
        const int n = std::clamp(curveCounts[f], 0, kMaxCurves - totalCurves_);
        curveCounts_[static_cast<std::size_t>(f)] = n;
        totalCurves_ += n;
    }
    // The old texts are emptied, so FormPaint draws only blanks until new values arrive.
    for (auto& t : xText_)
        t.clear();
    for (auto& t : yText_)
        t.clear();
    for (auto& t : fileNames_)
        t.clear();
    headingSize_.fill(kHeadingFontSize);
    // FormPaint skips the headings until ShowFileHeadings has drawn them.
    headingsShown_ = false;
    LayOut();
}

void TValuesForm::LayOut() {
    TCanvas& c = Canvas();
    c.Font().SetSize(kValueFontSize);
    c.Font().SetStyle(0);
    // Row height is measured at the value size in the regular style, the font ShowValues uses for
    // the curve rows.
    const int h = c.TextHeight("0");
    layout_ = LayoutValueRows({curveCounts_.data(), static_cast<std::size_t>(fileCount_)}, h);
    InterpolationBox.SetTop(layout_.boxTop);
    // The window ends at the bottom of the interpolation box, which LayoutValueRows places below
    // the last row.
    SetClientSize(ClientWidth(), layout_.boxTop + InterpolationBox.Height());
    FitSurface();
    c.Pen().SetColor(clWhite);
    c.Brush().SetColor(clWhite);
    c.Brush().SetStyle(bsSolid);
    // Paints the whole picture white, so nothing from an earlier layout remains.
    c.Rectangle(0, 0, ClientWidth(), ClientHeight());
}

void TValuesForm::ShowFileHeadings(const std::string* fileNames) {
    TFont& f = Canvas().Font();
    f.SetStyle(fsBold);
    f.SetColor(clBlack);
    for (int i = 0; i < fileCount_; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // `fileNames` must hold at least fileCount_ names.
        fileNames_[k] = fileNames[i];
        const std::string heading = "File " + fileNames_[k];
        // TextWidthAt changes the font size while HeadingFontSize measures, so the full heading
        // size is set again before the row is blanked.
        headingSize_[k] =
            HeadingFontSize([&](int size) { return TextWidthAt(heading, size); }, ClientWidth());
        f.SetSize(kHeadingFontSize);
        // Blanks the row at the full heading size, so a larger earlier heading is covered before
        // the fitted one is drawn.
        DrawText(kHeadingLeft, layout_.headingRow[k], Blanks(38));
        f.SetSize(headingSize_[k]);
        headingsShown_ = true;
        // Smaller headings sit lower, on the same base line.
        DrawText(kHeadingLeft, layout_.headingRow[k] + kHeadingFontSize - headingSize_[k],
                 heading + Blanks(17));
    }
    f.SetStyle(0);
}

// X holds one value per file and Y[i] one value per curve of file i; `curves` is indexed by the
// running curve number across all files.
void TValuesForm::ShowValues(const float* X, float* const* Y, const SCurveParam* curves) {
    TFont& f = Canvas().Font();
    f.SetSize(kValueFontSize);
    f.SetColor(clBlack);
    f.SetStyle(fsItalic);
    for (int i = 0; i < fileCount_; ++i) {
        const auto k = static_cast<std::size_t>(i);
        xText_[k] = FormatNumber(X[i], 5);
        DrawText(kValueLeft, layout_.xRow[k], xText_[k] + Blanks(20));
    }
    f.SetStyle(0);
    // Curves are numbered file by file, which matches the order of layout_.valueRow.
    std::size_t curve = 0;
    for (int i = 0; i < fileCount_; ++i)
        for (int c = 0; c < curveCounts_[static_cast<std::size_t>(i)]; ++c, ++curve) {
            // The colour is kept so that FormPaint can draw each value in its curve's colour
            // again.
            yColour_[curve] = curves[curve].color;
            yText_[curve] = FormatNumber(Y[i][c], 5);
            f.SetColor(yColour_[curve]);
            DrawText(kValueLeft, layout_.valueRow[curve], yText_[curve] + Blanks(20));
        }
    f.SetColor(clBlack);
}

// Redraws only from the stored texts and colours, and sets the fonts itself because the canvas
// font may have been left at any size.
void TValuesForm::FormPaint(TObject*) {
    TFont& f = Canvas().Font();
    f.SetColor(clBlack);
    f.SetStyle(fsBold);
    for (int i = 0; headingsShown_ && i < fileCount_; ++i) {
        const auto k = static_cast<std::size_t>(i);
        f.SetSize(headingSize_[k]);
        DrawText(kHeadingLeft, layout_.headingRow[k] + kHeadingFontSize - headingSize_[k],
                 "File " + fileNames_[k] + Blanks(14));
    }
    f.SetSize(kValueFontSize);
    f.SetStyle(fsItalic);
    for (int i = 0; i < fileCount_; ++i) {
        const auto k = static_cast<std::size_t>(i);
        DrawText(kValueLeft, layout_.xRow[k], xText_[k] + Blanks(16));
    }
    f.SetStyle(0);
    for (std::size_t c = 0; c < static_cast<std::size_t>(totalCurves_); ++c) {
        f.SetColor(yColour_[c]);
        DrawText(kValueLeft, layout_.valueRow[c], yText_[c] + Blanks(12));
    }
    f.SetColor(clBlack);
}

void TValuesForm::InterpolationBoxClick(TObject*) {
    // InterpolationChosen sets the chart and both boxes, this one included.
    if (TPlotWinForm* plot = ctx_.windows.PlotWin)
        plot->InterpolationChosen(InterpolationBox.Checked());
}
