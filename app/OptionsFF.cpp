/*
 * Builds the program options dialog in code, fills it from the shared options and, on OK, writes
 * the choices back to those options and stores their bytes in the registry. LoadOptions is the
 * entry point: it sets every box and the frequency edit from the current options and then runs the
 * dialog modally. ReadFrequency is shared by the edit's exit handler and the OK button, so both
 * refuse a bad frequency in the same way. Cancel resets three boxes from the options, and Default
 * deletes the maker key from the registry and closes the dialog.
 */
#include "OptionsFF.h"

#include "DialogButtons.h"
#include "Dispatch.h"
#include "MessageBox.h"
#include "NumericText.h"
#include "RegistryNames.h"
#include "Startup.h"
#include "services/Registry.h"

#include <cmath>

// Each control gets its page or the form as parent in the initialiser list. The layout below
// places them in client pixels of the 376 by 262 dialog.
TOptionsForm::TOptionsForm(TComponent* owner, SAppContext& ctx)
    : TForm(owner), TPageControl1(this), GeneralSheet(&TPageControl1), InputSheet(&TPageControl1),
      PlotSheet(&TPageControl1), DFTSheet(&TPageControl1), AssociateFOBox(&GeneralSheet),
      WinPosSizeBox(&GeneralSheet), SmallWindowsBox(&GeneralSheet), CommaSepBox(&InputSheet),
      AutoLabelBox(&PlotSheet), BarFSBox(&PlotSheet), BarHFSBox(&PlotSheet), PointsBox(&PlotSheet),
      FrequencyLabel(&DFTSheet), FrequencyEdit(&DFTSheet), MaxSpeedBox(this), AutoRefreshBox(this),
      OKLabel(this), DefaultLabel(this), PersistentLabel(this), OKBtn(this), CancelBtn(this),
      DefaultBtn(this), ctx_(ctx), globals_(ctx.globals), options_(ctx.options) {
    SetCaption("QJ's Curvix - Program Options");
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetBorderIcons(false);
    SetClientSize(376, 262);

    TPageControl1.SetBounds(8, 8, 360, 150);
    GeneralSheet.SetCaption("General");
    InputSheet.SetCaption("Input");
    PlotSheet.SetCaption("Plot");
    DFTSheet.SetCaption("DFT");
    // Pairs a check box with its caption and top so one loop gives all ten the same left, width
    // and height. On each page the tops step by 26, as in 12, 38, 64, 90.
    struct Box {
        TCheckBox& box;
        const char* caption;
        int top;
    };
    for (const Box& b : {Box{AssociateFOBox, "Associate Factors and Offsets to Variable names", 12},
                         Box{WinPosSizeBox, "Remember windows' positions and sizes", 38},
                         Box{SmallWindowsBox, "Use small windows", 64},
                         Box{CommaSepBox, "Commas are separators in ADF files", 12},
                         Box{AutoLabelBox, "Autolabel known variables", 12},
                         Box{BarFSBox, "Bar Chart for Frequency Scan runs", 38},
                         Box{BarHFSBox, "Bar Chart for Harmonic Frequency Scan runs", 64},
                         Box{PointsBox, "Do not conect points with lines", 90},
                         Box{MaxSpeedBox, "Use maximum plotting speed", 0},
                         Box{AutoRefreshBox, "Enable Autorefresh", 0}}) {
        b.box.SetCaption(b.caption);
        b.box.SetBounds(12, b.top, 330, 20);
    }
    // These two boxes sit at top 0 on the form and are never shown or enabled, but their checked
    // state is still loaded and stored with the rest.
    for (TCheckBox* hidden : {&MaxSpeedBox, &AutoRefreshBox}) {
        hidden->SetVisible(false);
        hidden->SetEnabled(false);
    }
    FrequencyLabel.SetCaption("Default frequency (Hz):");
    FrequencyLabel.SetBounds(12, 16, 150, 16);
    FrequencyLabel.SetTransparent(true); // the page's own background
    FrequencyEdit.SetBounds(170, 12, 90, 22);
    // This is only the text shown until LoadOptions puts the stored frequency in.
    FrequencyEdit.SetText("50.");
    TPageControl1.SetActivePageIndex(0);

    OKLabel.SetCaption("OK: all the options are stored in the registry.");
    OKLabel.SetBounds(8, 164, 360, 16);
    DefaultLabel.SetCaption("Default: the registry is cleaned and the default options are used.");
    DefaultLabel.SetBounds(8, 182, 360, 16);
    PersistentLabel.SetCaption("All the options selected here are PERSISTENT.");
    PersistentLabel.SetBounds(8, 200, 360, 16);

    SetUpOkCancel(OKBtn, "OK", CancelBtn);
    OKBtn.SetBounds(48, 228, 80, 25);
    CancelBtn.SetBounds(148, 228, 80, 25);
    DefaultBtn.SetCaption("Default");
    DefaultBtn.SetBounds(248, 228, 80, 25);

    // The edit's exit handler warns about a bad frequency as soon as focus leaves the edit, before
    // OK is pressed.
    OKBtn.OnClick = [this](TObject* s) { OKBtnClick(s); };
    CancelBtn.OnClick = [this](TObject* s) { CancelBtnClick(s); };
    DefaultBtn.OnClick = [this](TObject* s) { DefaultBtnClick(s); };
    FrequencyEdit.OnExit = [this](TObject* s) { FrequencyEditExit(s); };
}

// Every box and the edit are refilled on each call, so changes made and cancelled during an
// earlier opening do not carry over. Returns the dialog's modal result.
TModalResult TOptionsForm::LoadOptions() {
    SmallWindowsBox.SetChecked(options_.Flag(poSmallWindows));
    WinPosSizeBox.SetChecked(options_.Flag(poRememberWindows));
    AssociateFOBox.SetChecked(options_.Flag(poAssociateFO));
    CommaSepBox.SetChecked(options_.Flag(poCommaSeparators));
    BarFSBox.SetChecked(options_.Flag(poBarFS));
    BarHFSBox.SetChecked(options_.Flag(poBarHFS));
    PointsBox.SetChecked(options_.Flag(poPointsOnly));
    AutoLabelBox.SetChecked(options_.Flag(poAutoLabel));
    AutoRefreshBox.SetChecked(options_.Flag(poAutoRefresh));
    FrequencyEdit.SetText(FormatNumber(options_.Frequency(), 3));
    MaxSpeedBox.SetChecked(options_.Flag(poMaxSpeed));
    return ShowModal();
}

// Sets hz and returns true for a positive, finite frequency. The stored value is reused only when
// it is itself positive and finite; otherwise the text is parsed even if unchanged. On refusal the
// user is warned, the DFT page is shown and the edit is focused.
bool TOptionsForm::ReadFrequency(float& hz) {
    // The edit shows three digits: a value the user left as shown keeps all of its own.
    if (FrequencyEdit.Text() == FormatNumber(options_.Frequency(), 3) &&
        options_.Frequency() > 0.0f && std::isfinite(options_.Frequency())) {
        hz = options_.Frequency();
        return true;
    }
    double value = 0;
    // A text that is no number is refused like a value that is not positive.
    if (TextToDouble(value, FrequencyEdit.Text()) == 0) {
        // The checks apply to the value after narrowing to float, the type in which it will be
        // stored.
        hz = static_cast<float>(value);
        if (hz > 0.0f && std::isfinite(hz)) return true;
    }
    MessageBox("An invalid (negative or nul) value was read as default frequency.\nPlease, "
               "supply a positive value",
               "QJ's Curvix", MB_OK | MB_ICONEXCLAMATION);
    TPageControl1.SetActivePage(&DFTSheet); // OK may be pressed on another page
    FrequencyEdit.SetFocus();
    return false;
}

void TOptionsForm::FrequencyEditExit(TObject*) {
    float hz;
    // The result is dropped here: leaving the edit only warns, and OK reads the value again.
    ReadFrequency(hz);
}

// A frequency that is refused keeps the dialog open and stores nothing: the edit's own
// check is skipped by Enter and the default button.
void TOptionsForm::OKBtnClick(TObject*) {
    float hz;
    if (!ReadFrequency(hz)) {
        SetModalResult(mrNone);
        return;
    }
    // Flags and frequency go into the shared options before the registry write, so they apply to
    // this run even if storing fails below.
    options_.SetFlag(poAutoLabel, AutoLabelBox.Checked());
    options_.SetFlag(poMaxSpeed, MaxSpeedBox.Checked());
    options_.SetFlag(poAutoRefresh, AutoRefreshBox.Checked());
    options_.SetFrequency(hz);
    options_.SetFlag(poCommaSeparators, CommaSepBox.Checked());
    options_.SetFlag(poSmallWindows, SmallWindowsBox.Checked());
    options_.SetFlag(poRememberWindows, WinPosSizeBox.Checked());
    options_.SetFlag(poAssociateFO, AssociateFOBox.Checked());
    options_.SetFlag(poBarFS, BarFSBox.Checked());
    options_.SetFlag(poBarHFS, BarHFSBox.Checked());
    options_.SetFlag(poPointsOnly, PointsBox.Checked());
    TRegistry& registry = ctx_.registry;
    // Opens the program key, creating it if needed, and writes the whole option byte buffer as one
    // binary value. The bool argument passed by UpdateStore is ignored.
    const auto write = [&](bool) {
        registry.OpenKey(kProgramKey, true);
        registry.WriteBinaryData(kProgramOptionsValue, options_.bytes.data(),
                                 static_cast<int>(options_.bytes.size()));
        registry.CloseKey();
    };
    try {
        // A damaged store is set aside: the options go into a fresh one.
        UpdateStore(registry, write, MessageBox);
    } catch (const std::exception& e) {
        // A storage error is shown to the user. The options set above stay in effect.
        ShowException(e);
    }
}

// Only these three boxes are reset here. The others are refilled by LoadOptions when the dialog
// next opens.
void TOptionsForm::CancelBtnClick(TObject*) {
    AutoLabelBox.SetChecked(options_.Flag(poAutoLabel));
    MaxSpeedBox.SetChecked(options_.Flag(poMaxSpeed));
    AutoRefreshBox.SetChecked(options_.Flag(poAutoRefresh));
}

// The dialog's boxes are set to their defaults, but the options object is not touched here.
void TOptionsForm::DefaultBtnClick(TObject*) {
    AutoLabelBox.SetChecked(true);
    AutoRefreshBox.SetChecked(false);
    try {
        // A damaged store is set aside: the fresh one has nothing to delete.
        TRegistry& registry = ctx_.registry;
        UpdateStore(
            registry, [&](bool) { registry.DeleteKey(kMakerKey); }, MessageBox);
    } catch (const std::exception& e) {
        ShowException(e);
    }
    // The message appears even when the deletion above failed and its error was shown.
    MessageBox("Default settings restored;\nRegistry Cleared.", "Information",
               MB_OK | MB_ICONINFORMATION);
    Close();
}
