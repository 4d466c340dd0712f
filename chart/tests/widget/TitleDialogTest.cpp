// The title dialog under real keys, sent where the focus is as the keyboard sends
// them: Esc closes it, and each time it opens the typing goes to the text.
#include "LineChart.h"
#include "MemoPlus.h"
#include "TitleForm.h"

#include "Control_p.h"
#include "Label.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct TitleDialog : ::testing::Test {
    TLineChart chart{nullptr};
    TLineChart::TTitleForm& form = chart.TitleForm();

    // The dialog's focused control: where the keyboard's keys go while it is active.
    QWidget* Focus() { return WidgetOf(form).focusWidget(); }
    bool MemoHasFocus() { return Focus() && Focus() == InnerOf(*form.Memo); }
    void Press(Qt::Key key) {
        ASSERT_NE(Focus(), nullptr);
        QTest::keyClick(Focus(), key);
    }
    void Type(const char* text) {
        ASSERT_NE(Focus(), nullptr);
        QTest::keyClicks(Focus(), text);
    }
    // Opens the dialog by a double click on the title and plays `keys` in it. A key that
    // left it open fails here and ends it, so the test never waits on a dialog.
    void Open(const std::function<void()>& keys) {
        QTimer::singleShot(0, [this, keys] {
            keys();
            if (form.ModalResult() == mrNone) {
                ADD_FAILURE() << "the keys left the title dialog open";
                form.SetModalResult(mrAbort);
            }
        });
        chart.TitleLabelDblClick(&chart.TitleLabel(0));
    }
};

} // namespace

TEST_F(TitleDialog, EscClosesItAndEachOpeningStartsOnTheMemo) {
    const std::string untitled = chart.TitleLabel(0).Caption();
    bool onMemo = false;
    // Typing, then Tab to the rows group, then Esc there: nothing changes.
    Open([&] {
        onMemo = MemoHasFocus();
        Type("Motor");
        Press(Qt::Key_Tab);
        EXPECT_FALSE(MemoHasFocus());
        Press(Qt::Key_Escape);
    });
    EXPECT_TRUE(onMemo);
    EXPECT_EQ(form.ModalResult(), mrCancel);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(chart.TitleLabel(0).Caption(), untitled);

    // Opened again, the memo has the focus although the rows group had it last; Esc
    // from within the memo closes the dialog too.
    onMemo = false;
    Open([&] {
        onMemo = MemoHasFocus();
        Press(Qt::Key_Escape);
    });
    EXPECT_TRUE(onMemo);
    EXPECT_EQ(form.ModalResult(), mrCancel);
    EXPECT_EQ(chart.TitleLabel(0).Caption(), untitled);

    // And what is typed now becomes the title: Enter on one row is OK.
    onMemo = false;
    Open([&] {
        onMemo = MemoHasFocus();
        Type(" start");
        Press(Qt::Key_Return);
    });
    EXPECT_TRUE(onMemo);
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_EQ(chart.TitleLabel(0).Caption(), "Motor start");
}
