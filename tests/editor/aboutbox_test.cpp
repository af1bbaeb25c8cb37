/*
 * Tests the about dialog in both forms its constructor offers. Built with true, it is a modal box
 * with an OK button and a picture pane. Built with false, it is a splash with neither child, and
 * its picture is the texture of the window brush. The main window's about command runs the modal
 * form through the fixture's scripted dialog hook. The last test checks, pixel by pixel, that the
 * painted splash matches its texture everywhere outside the label rectangles.
 */
#include "editor_fixture.h"

#include "foundation/ui/aboutbox.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

TEST(AboutBox, ModalFormHasPicturePaneAndOkButton)
{
    // The third argument picks the form: true gives the modal box, whose size (473 by 363) differs
    // from the splash's (470 by 320), and the later tests use that difference to tell the two
    // apart.
    CMyAboutdlg box(nullptr, "IDS_ABOUT", true);
    EXPECT_EQ(box.objectName(), QStringLiteral("IDS_ABOUT"));
    EXPECT_EQ(box.size(), QSize(473, 363));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("IDS_ABOUT"));
    // ASSERT rather than EXPECT, so that a null button ends the test before geometry() is called
    // on it.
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
    // painted() only turns true once ShowSplash has put the dialog on screen and it has drawn
    // itself.
    splash.ShowSplash();
    EXPECT_TRUE(splash.painted());
}

TEST_F(EditorTest, AboutCommandRunsTheModalBox)
{
    COrvelMainWindow window;
    QSize seen;
    // The hook gets the dialog in place of running it, and its return value 0 becomes the dialog's
    // result; the size it records shows which form the command built.
    m_scripted.ui.dialogs.push_back([&seen](QDialog* d) {
        seen = d->size();
        return 0;
    });
    window.commands().action(COrvelMainWindow::IdAppAbout)->trigger();
    EXPECT_EQ(m_scripted.ui.dialogsRun, 1);
    // 473 by 363 is the modal form, so the command did not fall back to the splash.
    EXPECT_EQ(seen, QSize(473, 363));
}

// The splash paints its picture itself, whole or in part, behind its lines.
TEST(AboutBox, SplashShowsItsPictureBehindItsLines)
{
    CMyAboutdlg splash(nullptr, "IDS_ABOUT", false);
    // The texture is converted to RGB32 so that pixel() values compare with the drawn pixels
    // without any difference in alpha or format.
    const QImage picture = splash.palette().brush(QPalette::Window).texture().toImage().convertToFormat(
        QImage::Format_RGB32);
    // The whole splash, an inner rectangle, and the last 20 rows (300 to 319), which reach the
    // bottom edge.
    for (const QRect& part : {QRect(0, 0, 470, 320), QRect(101, 37, 200, 150), QRect(0, 300, 470, 20)}) {
        // Grabbed (on a pixmap) and drawn on an image, as on a window's backing store.
        QImage onImage(part.size(), QImage::Format_ARGB32_Premultiplied);
        // Magenta marks any pixel that render leaves undrawn, so such a pixel counts as differing.
        onImage.fill(Qt::magenta);
        // The target offset is the origin, so pixel (x, y) of onImage comes from part.topLeft() +
        // (x, y) of the splash.
        splash.render(&onImage, QPoint(), QRegion(part));
        for (const QImage& drawn : {splash.grab(part).toImage(), onImage}) {
            const QImage shown = drawn.convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shown.size(), part.size());
            int differing = 0;
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x) {
                    // Maps the part's pixel back to splash coordinates, which are the coordinates
                    // of the reference picture.
                    const QPoint at = part.topLeft() + QPoint(x, y);
                    bool onLine = false;
                    // Pixels inside any label's rectangle are skipped, because the label text
                    // draws over the picture there.
                    for (const QLabel* label : splash.m_labels)
                        onLine = onLine || label->geometry().contains(at);
                    if (!onLine && shown.pixel(x, y) != picture.pixel(at))
                        ++differing;
                }
            // The message gives the part's origin and which of the two drawing paths failed.
            EXPECT_EQ(differing, 0) << part.x() << "," << part.y() << (&drawn == &onImage ? " on an image" : "");
        }
    }
}
