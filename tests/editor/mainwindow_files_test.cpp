// The application window's file commands: opening several files, the
// recent-file list and its menu, Paste as New Image, and the windows of a
// multiple crop.

#include "canvas/canvas_fixture.h"

#include "controls/dialog_fixture.h"
#include "controls/pickcolor.h"
#include "dialogs/dlgnewimage.h"
#include "editor/cabinets/cabinetcolor.h"
#include "editor/cabinets/leftboard.h"
#include "editor/cuttable.h"
#include "editor/newimagerecord.h"
#include "engine/codecs/codecerrors.h"
#include "engine/colordepth.h"
#include "engine/palettes.h"
#include "foundation/core/pathutil.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

using namespace canvastest;
using dlgtest::TypeInto;

namespace {

// Image-window fixture whose helpers write pattern image files, read back window titles in view
// order, and close every window between steps.
class MainWindowFiles : public ImageWindowTest {
protected:
    // Builds a width by height pattern, saves it under the test path in the format its extension
    // names, and returns that path; a failed save is only recorded as a test failure, so the path
    // comes back either way.
    QString WritePattern(const QString& name, int width = 6, int height = 4)
    {
        ImageBoard board;
        MakePattern(board, width, height);
        const QString path = Path(name);
        // GIF holds at most 256 colours, so a GIF target is first reduced to 256 colours with a
        // palette built from the pattern.
        if (FileTypeFromName(path) == FileTypeGif)
            ConvertColorDepth(board, 256, nullptr, ReduceBuildPalette);
        EXPECT_EQ(board.SaveFile(path, FileTypeFromName(path)), CodecError::Ok);
        return path;
    }
    QStringList Titles() const
    {
        QStringList titles;
        // Titles follow the order views() lists them, which later checks rely on for sort and
        // creation order.
        for (COrvelViewBase* v : m_window->views())
            titles << v->windowTitle();
        return titles;
    }
    void CloseAll()
    {
        // Drops any queued answers so an answer left over from a test is not used by the close,
        // which then runs with an empty answer queue.
        ui().answers.clear();
        m_window->slotFileCloseAll();
        // Closed views may only be scheduled for deletion; running the deferred deletes here takes
        // them out of views() before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(MainWindowFiles, OpenSortsTheChosenFilesAndListsThemMostRecentFirst)
{
    const QString b = WritePattern(QStringLiteral("b.gif")), upper = WritePattern(QStringLiteral("A.bmp")),
                  lower = WritePattern(QStringLiteral("a.png"));
    // One queued list answers one open dialog; the order given is b, A, a, so the sorted window
    // order below is the code's doing and not the dialog's.
    ui().fileNameLists.push_back({b, upper, lower});
    m_window->slotFileOpen();
    // The key names the dialog; the caption is the toolkit's own.
    ASSERT_EQ(ui().fileDialogs.size(), 1u);
    EXPECT_EQ(ui().fileDialogs[0].caption, QString());
    EXPECT_EQ(ui().fileDialogs[0].objectName, QStringLiteral("OPEN_TITLE"));
    // Upper case sorts before lower case: "A.bmp" comes before "a.png".
    EXPECT_EQ(Titles(), (QStringList{"A.bmp", "a.png", "b.gif"}));
    // Each opened file goes to the front of the list, so the last opened, b.gif, comes first and
    // A.bmp, opened first, comes last.
    EXPECT_EQ(m_window->recentFiles(), (QStringList{b, lower, upper}));
    // A cancelled dialog opens nothing.
    m_window->slotFileOpen();
    EXPECT_EQ(m_window->views().size(), 3);
}

TEST_F(MainWindowFiles, RecentFilesKeepFiveAndOpenFromTheirMenu)
{
    m_window->slotShowFileMenu();
    // With no file opened yet the Recent submenu is disabled.
    EXPECT_FALSE(m_window->recentMenu()->menuAction()->isEnabled());
    QStringList paths;
    for (int i = 1; i <= 6; ++i)
        paths << WritePattern(QStringLiteral("f%1.png").arg(i));
    m_window->openFile(paths[0]);
    m_window->slotShowFileMenu();
    EXPECT_TRUE(m_window->recentMenu()->menuAction()->isEnabled());
    // Six files are opened in all; the list keeps five, so paths[0], the oldest, falls off.
    for (int i = 1; i < 6; ++i)
        m_window->openFile(paths[i]);
    EXPECT_EQ(m_window->recentFiles(), (QStringList{paths[5], paths[4], paths[3], paths[2], paths[1]}));
    // Opening a listed file again keeps the order.
    m_window->openFile(paths[3]);
    EXPECT_EQ(m_window->recentFiles().first(), paths[5]);

    CloseAll();
    // All windows are closed first so the triggered entry opens the only window afterwards.
    m_window->slotShowRecentFileMenu();
    const QList<QAction*> entries = m_window->recentMenu()->actions();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[2]->text(), paths[3]);
    // Each entry's data is its command id, 32961 plus its index: entry 2 is 32963.
    EXPECT_EQ(entries[2]->data().toInt(), 32961 + 2);
    emit m_window->recentMenu()->triggered(entries[2]);
    EXPECT_EQ(Titles(), QStringList{"f4.png"});

    // An entry whose file is gone: its message, no window, the list as it was.
    QFile::remove(paths[4]);
    const QStringList before = m_window->recentFiles();
    // Id 32961 + 1 picks index 1, which is paths[4], the file just removed.
    m_window->slotSelectRecentFileMenu(32961 + 1);
    ASSERT_EQ(ui().warnings.size(), 1u);
    // The text is the message key followed by the path.
    EXPECT_EQ(ui().warnings[0].text, QStringLiteral("SIDS_UNKNOWNIMGFILE ") + paths[4]);
    EXPECT_EQ(Titles(), QStringList{"f4.png"});
    EXPECT_EQ(m_window->recentFiles(), before);

    // The list outlives the run through the settings.
    m_window->saveRecentFiles();
    m_window->loadRecentFiles();
    EXPECT_EQ(m_window->recentFiles(), before);
}

TEST_F(MainWindowFiles, PasteAsNewImageTakesTheClipboardsPicture)
{
    // With nothing on the clipboard no window opens.
    QGuiApplication::clipboard()->clear();
    m_window->slotFilePasteNew();
    EXPECT_TRUE(m_window->views().isEmpty());

    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x)
            picture.setPixel(x, y, qRgb(x * 30, y * 40, 99));
    }
    QGuiApplication::clipboard()->setImage(picture);
    // Each paste opens its own untitled image, numbered in order: two pastes give image1 and
    // image2.
    m_window->slotFilePasteNew();
    m_window->slotFilePasteNew();
    EXPECT_EQ(Titles(), (QStringList{"image1", "image2"}));
    auto* view = qobject_cast<COrvelSubView*>(m_window->views().first());
    // The document, rendered, equals the clipboard's picture pixel for pixel.
    EXPECT_EQ(EngineRender(*view->canvas()->document()), picture);
    EXPECT_TRUE(view->canvas()->isUntitled());
    // From an image window's Edit menu too.
    view->slotEditPasteNew();
    EXPECT_EQ(Titles().last(), QStringLiteral("image3"));
}

TEST_F(MainWindowFiles, MultipleCropOpensACellAWindowOrAFrameACell)
{
    ImageBoard source;
    MakePattern(source, 10, 8);
    // The added channel is the alpha plane; pixel (7,6) of it is set to 200, then channel 0 is
    // made current again.
    ASSERT_EQ(source.AddChannelToCurrent(), 1);
    source.SetPixel(7, 6, 200);
    ASSERT_EQ(source.ChangeChannel(0), 1);
    CutTable table;
    table.columns = 2;
    table.rows = 2;
    // The first two edges end the columns and the last two end the rows: columns span x 0 to 4 and
    // 4 to 10, rows y 0 to 3 and 3 to 8.
    table.edges = {4, 10, 3, 8};

    m_window->openMultiCropWindows(&source, table, true, QStringLiteral("photo.gif"));
    // One window per cell, titled with the name's extension dropped and the row then column
    // number.
    EXPECT_EQ(Titles(), (QStringList{"photo-1-1", "photo-1-2", "photo-2-1", "photo-2-2"}));
    const QList<COrvelViewBase*> views = m_window->views();
    // views[3] is row 2, column 2: x 4 to 10 and y 3 to 8, so 6 by 5.
    ImageBoard& cell = *qobject_cast<COrvelSubView*>(views[3])->canvas()->document();
    EXPECT_EQ(cell.Width(), 6);
    EXPECT_EQ(cell.Height(), 5);
    // Cell pixel (2,1) is source pixel (4+2, 3+1) = (6,4).
    EXPECT_EQ(cell.GetPixel(2, 1), Pattern(6, 4));
    // The alpha channel comes along.
    ASSERT_TRUE(cell.HasChannel());
    ASSERT_EQ(cell.ChangeChannel(1), 1);
    // Cell pixel (3,3) is source (7,6), the alpha value set above.
    EXPECT_EQ(cell.GetPixel(3, 3), 200u);
    EXPECT_EQ(source.CurrentChannel(), 0);
    CloseAll();

    // With false the cells become frames of one window, in the same row-major order: frame 2 is
    // row 2, column 1.
    m_window->openMultiCropWindows(&source, table, false, QStringLiteral("photo.gif"));
    ASSERT_EQ(Titles(), QStringList{"photo-1"});
    ImageBoard& frames = *qobject_cast<COrvelSubView*>(m_window->views().first())->canvas()->document();
    EXPECT_EQ(frames.FrameCount(), 4);
    EXPECT_EQ(frames.CurrentFrame(), 0);
    EXPECT_EQ(frames.Width(), 4);
    EXPECT_EQ(frames.GetPixel(1, 1), Pattern(1, 1));
    ASSERT_EQ(frames.GotoFrame(2, 0), 1);
    EXPECT_EQ(frames.Width(), 4);
    EXPECT_EQ(frames.Height(), 5);
    // Frame 2 starts at x 0, y 3, so its pixel (0,0) is source (0,3).
    EXPECT_EQ(frames.GetPixel(0, 0), Pattern(0, 3));
    // Each frame's alpha plane is its own cell's, whatever the size of the
    // cell before it.
    for (int f = 0; f < frames.FrameCount(); ++f) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(frames.HasChannel(f));
        const PlaneRecord& image = *frames.Plane(frames.PlaneIndex(f, 0));
        const PlaneRecord& alpha = *frames.Plane(frames.PlaneIndex(f, 1));
        EXPECT_EQ(alpha.width, image.width);
        EXPECT_EQ(alpha.height, image.height);
    }
    // Frame 3 is row 2, column 2; its alpha pixel (3,3) is again source (7,6).
    ASSERT_EQ(frames.GotoFrame(3, 1), 1);
    EXPECT_EQ(frames.GetPixel(3, 3), 200u);
    CloseAll();

    // A cell without width opens no window.
    table.edges = {4, 4, 3, 8};
    m_window->openMultiCropWindows(&source, table, true, QStringLiteral("photo"));
    EXPECT_EQ(Titles(), (QStringList{"photo-1-1", "photo-2-1"}));
    CloseAll();
}

// A file name is shown as it is: a "[*]" in it is no place for the
// toolkit's modified mark, whether the name comes from File > Open, Save As
// or a multiple crop of the window.
TEST_F(MainWindowFiles, AFileNameHoldingTheModifiedMarksPlaceIsShownAsItIs)
{
    // The title the window system is given.
    const auto shown = [](COrvelViewBase* view) {
        // Asking for the native id creates the platform window, without which windowHandle()
        // returns null.
        view->winId();
        return view->windowHandle()->title();
    };
    // Each name places "[*]" differently: doubled, before the extension, and with stray brackets
    // and stars around it.
    const QStringList names = {"[*][*].png", "a[*].bmp", "b[*]]*[.gif"};
    QStringList paths;
    for (const QString& name : names)
        paths << WritePattern(name);
    ui().fileNameLists.push_back(paths);
    m_window->slotFileOpen();
    const QList<COrvelViewBase*> views = m_window->views();
    ASSERT_EQ(views.size(), names.size());
    for (int i = 0; i < views.size(); ++i)
        EXPECT_EQ(shown(views[i]), names[i]);

    auto* view = qobject_cast<COrvelSubView*>(views[1]);
    // A pixel is changed and the image marked changed, and the queued file name answers the Save
    // As dialog.
    view->canvas()->document()->SetPixel(0, 0, 0x123456);
    view->canvas()->markAllChanged(true);
    ui().fileNames.push_back(Path("shot[*]2.png"));
    view->slotFileSaveAs();
    EXPECT_EQ(shown(view), QStringLiteral("shot[*]2.png"));
    EXPECT_EQ(view->caption(), QStringLiteral("shot[*]2.png"));

    CutTable table;
    table.columns = 1;
    table.rows = 1;
    table.edges = {6, 4};
    // The crop takes the saved caption, drops its ".png" and adds the frame number, keeping the
    // "[*]" as it is.
    m_window->openMultiCropWindows(view->canvas()->document(), table, false, view->caption());
    EXPECT_EQ(shown(m_window->views().last()), QStringLiteral("shot[*]2-1"));
    CloseAll();
}

TEST_F(MainWindowFiles, MoreThan64WindowsAskFirst)
{
    ImageBoard source;
    MakePattern(source, 90, 8);
    CutTable table;
    table.columns = 65;
    table.rows = 1;
    // Edges 1 through 65 end 65 one-pixel columns of the 90-wide strip, and 8 ends the single row.
    for (int c = 1; c <= 65; ++c)
        table.edges.push_back(c);
    table.edges.push_back(8);
    // Answering No opens nothing; the question carries the count, 65.
    ui().answers = {UiServices::No};
    m_window->openMultiCropWindows(&source, table, true, QStringLiteral("strip.png"));
    ASSERT_EQ(ui().questions.size(), 1u);
    EXPECT_EQ(ui().questions[0].text, QStringLiteral("SIDS_MULTICROP_MANYWINDOWS 65"));
    EXPECT_TRUE(m_window->views().isEmpty());
    // With Yes all 65 windows open, the last titled row 1, column 65.
    ui().answers = {UiServices::Yes};
    m_window->openMultiCropWindows(&source, table, true, QStringLiteral("strip.png"));
    EXPECT_EQ(m_window->views().size(), 65);
    EXPECT_EQ(m_window->views().last()->windowTitle(), QStringLiteral("strip-1-65"));
    CloseAll();
}

// The new image's record holds its resolution in 16 bits: a typed resolution
// beyond them is held at the nearer end, never wrapped (70000 would be 4464).
TEST_F(MainWindowFiles, ANewImageTakesATypedResolutionHeldToItsRecord)
{
    const struct {
        const char* typed;
        int resolution;
        int documentResolution;  // a resolution of 0 leaves the default
    } cases[] = {{"70000", 65535, 65535}, {"65535", 65535, 65535}, {"-5", 0, 72}, {"300", 300, 300}};
    for (const auto& c : cases) {
        // Each queued callback fills the dialog shown by the next slotFileNew, types the
        // resolution and presses OK.
        ui().dialogs.push_back([&c](QDialog* d) {
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("DPI")), QString::fromLatin1(c.typed));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKBUTTON")), Qt::LeftButton);
            return d->result();
        });
        m_window->slotFileNew();
        ASSERT_FALSE(m_window->views().isEmpty()) << c.typed;
        EXPECT_EQ(m_window->newImageRecord().resolution, c.resolution) << c.typed;
        const ImageBoard& document = *qobject_cast<COrvelSubView*>(m_window->views().last())->canvas()->document();
        EXPECT_EQ(document.GetResolution(-1), c.documentResolution) << c.typed;
    }
    CloseAll();
}

TEST_F(MainWindowFiles, NewTakesSizeDepthBackgroundAndPaletteFromItsDialog)
{
    // Cancelled: no window, and the next image still has the first number.
    ui().dialogs.push_back([](QDialog*) { return int(QDialog::Rejected); });
    m_window->slotFileNew();
    EXPECT_TRUE(m_window->views().isEmpty());

    // Items 0 and 1 of the background list are the colour cabinet's colours.
    m_window->leftBoard()->colorCabinet()->picker()->SetCurrentColor(0x00AA00);
    ui().dialogs.push_back([](QDialog* d) {
        auto* dialog = qobject_cast<CDlgNewImage*>(d);
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->colorA, 0x00AA00u);
        TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("WIDTH")), QStringLiteral("30"));
        TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("HEIGHT")), QStringLiteral("20"));
        TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("DPI")), QStringLiteral("150"));
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("16COLOR")), Qt::LeftButton, {},
                          QPoint(6, 8));
        auto* background = dialog->findChild<QComboBox*>(QStringLiteral("comboBox"));
        // setCurrentIndex alone does not emit activated, which is sent only on user choice, so the
        // signal is emitted by hand.
        background->setCurrentIndex(24);
        emit background->activated(24);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKBUTTON")), Qt::LeftButton);
        return dialog->result();
    });
    m_window->slotFileNew();
    ASSERT_EQ(Titles(), QStringList{"image1"});
    ImageBoard& document = *qobject_cast<COrvelSubView*>(m_window->views().first())->canvas()->document();
    EXPECT_EQ(document.Width(), 30);
    EXPECT_EQ(document.Height(), 20);
    EXPECT_EQ(document.BitsPerPixel(), 4);
    EXPECT_EQ(document.PaletteCount(), 16);
    EXPECT_EQ(document.GetResolution(-1), 150);
    std::vector<PaletteEntry> sixteen(16);
    BuiltinPalette(Palette16Colors, sixteen.data(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(document.Palette()[i], sixteen[size_t(i)]) << i;
    // The bottom-right pixel, (29,19), shows the background chosen as item 24.
    EXPECT_EQ(document.GetPixelColor(29, 19), 0x0000FFu);
    const NewImageRecord& record = m_window->newImageRecord();
    EXPECT_EQ(record.colorBits, 4);
    EXPECT_EQ(record.paletteCount, 16);
    EXPECT_EQ(record.backColor, 0x0000FFu);

    // True colour: 24 bits and no palette; the next number.
    ui().dialogs.push_back([](QDialog* d) {
        QTest::mouseClick(d->findChild<QRadioButton*>(QStringLiteral("24COLOR")), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKBUTTON")), Qt::LeftButton);
        return d->result();
    });
    m_window->slotFileNew();
    ASSERT_EQ(Titles(), (QStringList{"image1", "image2"}));
    EXPECT_EQ(m_window->newImageRecord().colorBits, 24);
    EXPECT_TRUE(m_window->newImageRecord().palette.empty());
    EXPECT_EQ(qobject_cast<COrvelSubView*>(m_window->views().last())->canvas()->document()->BitsPerPixel(), 24);
}

// A background remembered as a chosen colour opens as that colour, with no
// colour dialog on the way, and OK keeps it: in the new image its colour,
// and in the settings the word as it was stored, top byte included.
TEST_F(MainWindowFiles, NewOnARememberedChosenColourAsksForNoColour)
{
    const QString previous = QStringLiteral("Previous");
    const struct {
        int stored;
        uint32_t color;
    } cases[] = {{0x123456, 0x123456}, {-16711936, 0x00FF00}, {int(0x80FFFFFF), 0xFFFFFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteSettingInt(previous, QStringLiteral("NewImageBkcolor"), 26);
        WriteSettingInt(previous, QStringLiteral("NewImageBkRgb"), c.stored);
        // Reset so the count below covers only this case's dialogs.
        ui().dialogsRun = 0;
        ui().dialogs.push_back([](QDialog* d) {
            auto* dialog = qobject_cast<CDlgNewImage*>(d);
            // Any dialog other than the new-image one, such as a colour dialog, is rejected, and
            // the count check below then fails.
            if (!dialog)
                return int(QDialog::Rejected);
            TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("WIDTH")), QStringLiteral("5"));
            TypeInto(dialog->findChild<QLineEdit*>(QStringLiteral("HEIGHT")), QStringLiteral("4"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKBUTTON")), Qt::LeftButton);
            return dialog->result();
        });
        m_window->slotFileNew();
        // Only the new-image dialog ran: no colour dialog came before it.
        EXPECT_EQ(ui().dialogsRun, 1);
        ASSERT_EQ(m_window->views().size(), 1);
        const ImageBoard& document = *qobject_cast<COrvelSubView*>(m_window->views().first())->canvas()->document();
        EXPECT_EQ(document.Width(), 5);
        EXPECT_EQ(document.GetPixelColor(4, 3), c.color);
        EXPECT_EQ(m_window->newImageRecord().backColor, c.color);
        EXPECT_EQ(ReadSettingInt(previous, QStringLiteral("NewImageBkcolor"), -1), 26);
        // The stored word is written back unchanged, its top byte included.
        EXPECT_EQ(ReadSettingInt(previous, QStringLiteral("NewImageBkRgb"), -1), c.stored);
        CloseAll();
    }
}
