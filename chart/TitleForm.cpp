/*
 * A modal dialog for editing a title: a text memo, OK and Cancel buttons that close it with mrOk
 * or mrCancel, and a two-choice row count that makes the memo one or two rows high.
 */
#include "TitleForm.h"

#include "MemoPlus.h"

#include "Button.h"
#include "RadioGroup.h"

TLineChart::TTitleForm::TTitleForm() : TForm(nullptr) {
    SetBounds(12, 10, 722, 109);
    SetClientSize(722, 109);
    SetCaption("QJ's Curvix Title");
    Font().SetHeight(-11);

    Memo = new TMemoPlus(this, this);
    Memo->SetBounds(5, 20, 711, 22);
    Memo->Font().SetHeight(-15);
    // Read here, before the rows handler first runs, because that handler sizes the memo as one or
    // two multiples of this height.
    oneRowHeight_ = Memo->Height();

    OKButton = new TButton(this, this);
    OKButton->SetBounds(495, 75, 96, 26);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);

    CancelButton = new TButton(this, this);
    CancelButton->SetBounds(605, 75, 101, 26);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetModalResult(mrCancel);
    CancelButton->SetCancel(true); // Esc closes this dialog as it closes every other

    RowsRadioGroup = new TRadioGroup(this, this);
    RowsRadioGroup->SetBounds(35, 70, 111, 31);
    RowsRadioGroup->SetCaption("Number of Rows");
    RowsRadioGroup->SetColumns(2);
    RowsRadioGroup->Items().Add("1");
    RowsRadioGroup->Items().Add("2");
    RowsRadioGroup->SetItemIndex(0);
    RowsRadioGroup->OnClick = [this](TObject* s) { RowsRadioGroupClick(s); };
    // Run once by hand so the memo starts in the state of item 0: one row high and not taking
    // Return.
    RowsRadioGroupClick(RowsRadioGroup);
    SetTabOrder({Memo, RowsRadioGroup, OKButton, CancelButton});
    // Each time it opens, typing goes to the text, wherever the focus was left last time.
    OnShow = [this](TObject*) { Memo->SetFocus(); };
}

void TLineChart::TTitleForm::RowsRadioGroupClick(TObject*) {
    // With two rows the memo takes Return as a line break; with one row it does not, and its
    // height goes back to the stored one-row height.
    const bool two = RowsRadioGroup->ItemIndex() == 1;
    Memo->SetHeight(two ? 2 * oneRowHeight_ : oneRowHeight_);
    Memo->SetWantReturns(two);
}
