#include "editor_fixture.h"

#include "foundation/ui/aboutbox.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

TEST(AboutBox, ModalFormHasPicturePaneAndOkButton)
{
    CMyAboutdlg box(nullptr, "IDS_ABOUT", true);
    EXPECT_EQ(box.objectName(), QStringLiteral("IDS_ABOUT"));
    EXPECT_EQ(box.size(), QSize(473, 363));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("IDS_ABOUT"));
    ASSERT_NE(box.m_ok, nullptr);
    EXPECT_EQ(box.m_ok->geometry(), QRect(382, 332, 90, 25));
    ASSERT_NE(box.m_picture, nullptr);
    EXPECT_EQ(box.m_picture->size(), QSize(475, 325));
    EXPECT_EQ(box.m_labels[0]->geometry(), QRect(174, 182, 468, 19));
    EXPECT_EQ(box.m_labels[3]->geometry(), QRect(174, 244, 468, 19));
    EXPECT_EQ(box.m_labels[0]->text(), QStringLiteral("TITLE VERSION"));
}

// The splash is the about box without its button: a top-level dialog of the
// picture's size with the box's caption, which the window manager frames.
TEST(AboutBox, SplashIsACaptionedDialogOfThePictureAloneAndIsPaintedWhenShown)
{
    CMyAboutdlg splash(nullptr, "IDS_ABOUT", false);
    EXPECT_EQ(splash.objectName(), QStringLiteral("IDS_ABOUT"));
    EXPECT_EQ(splash.size(), QSize(470, 320));
    EXPECT_EQ(splash.m_ok, nullptr);
    EXPECT_EQ(splash.m_picture, nullptr);
    EXPECT_FALSE(splash.palette().brush(QPalette::Window).texture().isNull());
    EXPECT_TRUE(splash.isWindow());
    EXPECT_EQ(splash.windowType(), Qt::Dialog);
    EXPECT_FALSE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("IDS_ABOUT"));
    splash.ShowSplash();
    EXPECT_TRUE(splash.painted());
}

TEST_F(EditorTest, AboutCommandRunsTheModalBox)
{
    COrvelMainWindow window;
    QSize seen;
    m_scripted.ui.dialogs.push_back([&seen](QDialog* d) {
        seen = d->size();
        return 0;
    });
    window.commands().action(COrvelMainWindow::IdAppAbout)->trigger();
    EXPECT_EQ(m_scripted.ui.dialogsRun, 1);
    EXPECT_EQ(seen, QSize(473, 363));
}
