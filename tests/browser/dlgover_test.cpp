// The overwrite question as a user answers it with the keyboard: Tab moves
// among the five answers, Return presses the one that has the focus, Escape
// answers nothing.

#include "browser/dlgover.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DlgOver, ReturnPressesTheFocusedAnswer)
{
    const struct {
        int tabs;
        const char* button;
        int result;
    } cases[] = {
        {0, "OVERBUTTON", CDlgOver::Overwrite},  {1, "OVERALLBUTTON", CDlgOver::OverwriteAll},
        {2, "SKIPBUTTON", CDlgOver::Skip},       {3, "SKIPALLBUTTON", CDlgOver::SkipAll},
        {4, "CANCELBUTTON", CDlgOver::Stop},     {5, "OVERBUTTON", CDlgOver::Overwrite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        CDlgOver dialog(nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        for (int i = 0; i < c.tabs; ++i)
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        ASSERT_NE(dialog.focusWidget(), nullptr);
        EXPECT_EQ(dialog.focusWidget()->objectName(), QLatin1String(c.button));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isHidden());
        EXPECT_EQ(dialog.QDialog::result(), QDialog::Accepted);
        EXPECT_EQ(dialog.result(), c.result);
    }
}

TEST(DlgOver, EscapeAnswersNothing)
{
    CDlgOver dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Rejected);
    EXPECT_EQ(dialog.result(), CDlgOver::Overwrite);   // as before any button
}

} // namespace
