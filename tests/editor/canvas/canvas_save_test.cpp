// Saving: Save As to every writable type and back, the JPEG options and
// palette dialogs on their saves, the frames question, and a save that
// cannot be written.

#include "canvas_fixture.h"
#include "support/locked_folder.h"

#include "controls/minislider.h"
#include "controls/previewbtn.h"
#include "dialogs/dlgjpgoption.h"
#include "dialogs/dlgselectpal.h"
#include "editor/newimagerecord.h"
#include "engine/codecs/codecerrors.h"
#include "engine/colordepth.h"
#include "engine/palettes.h"
#include "foundation/core/pathutil.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace canvastest;

namespace {

// The document as the JPEG writer encodes it at the compression.
QByteArray JpegBytes(ImageBoard& document, int compression)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(document.WriteToolkitFormat(buffer, FileTypeJpeg, compression), CodecError::Ok);
    return buffer.data();
}

class SaveFiles : public ImageWindowTest {
protected:
    // A new image window of the pattern at the depth: 24, 8 with a palette of
    // its colours, or 1 in black and white.
    COrvelSubView* NewPattern(int bits, int width = 21, int height = 13)
    {
        NewImageRecord record;
        record.width = width;
        record.height = height;
        record.colorBits = 24;
        COrvelSubView* view = m_window->createSubView(CDocumentSource::blank(&record), QStringLiteral("image1"));
        ImageBoard& document = *view->canvas()->document();
        MakePattern(document, width, height);
        const PaletteEntry blackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        if (bits == 8)
            ConvertColorDepth(document, 256, nullptr, ReduceBuildPalette);
        else if (bits == 1)
            ConvertColorDepth(document, 2, blackWhite, 0);
        view->canvas()->markAllChanged(true);
        return view;
    }
    // Save As through the window, answering the file dialog with path.
    bool SaveAs(COrvelSubView* view, const QString& path)
    {
        ui().fileNames.push_back(path);
        view->slotFileSaveAs();
        return !view->canvas()->isModified();
    }
    QImage Reopened(const QString& path)
    {
        COrvelSubView* view = Open(path);
        return view ? EngineRender(*view->canvas()->document()) : QImage();
    }
};

} // namespace

TEST_F(SaveFiles, SaveAsEveryWritableTypeAndOpenItAgain)
{
    const struct {
        const char* name;
        int bits;
    } cases[] = {
        {"a.bi", 24}, {"a.bmp", 24}, {"a.png", 24}, {"a.xpm", 24}, {"a.pnm", 24},
        {"a.gif", 8}, {"a8.bmp", 8}, {"a.xbm", 1},  {"a1.png", 1}, {"a8.pnm", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        COrvelSubView* view = NewPattern(c.bits);
        const QImage before = EngineRender(*view->canvas()->document());
        const QString path = Path(QString::fromLatin1(c.name));
        ASSERT_TRUE(SaveAs(view, path));
        EXPECT_EQ(view->windowTitle(), QString::fromLatin1(c.name));
        EXPECT_EQ(view->canvas()->fileName(), path);
        EXPECT_EQ(view->canvas()->fileType(), FileTypeFromName(path));
        EXPECT_FALSE(view->canvas()->isUntitled());
        EXPECT_EQ(m_window->recentFiles().first(), path);
        EXPECT_EQ(Reopened(path), before);
    }
    EXPECT_TRUE(ui().warnings.empty());
    EXPECT_EQ(ui().dialogsRun, 0);
}

TEST_F(SaveFiles, TheJpegDialogsCompressionReachesTheFile)
{
    COrvelSubView* view = NewPattern(24, 64, 48);
    ImageBoard& document = *view->canvas()->document();
    int shownCompression = -1;
    ui().dialogs.push_back([&](QDialog* d) {
        auto* dialog = qobject_cast<CDlgJpgOption*>(d);
        EXPECT_NE(dialog, nullptr);
        shownCompression = dialog->compression;
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("COMPRESSTYPE"));
        type->setCurrentIndex(3);
        emit type->activated(3);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        return dialog->result();
    });
    ASSERT_TRUE(SaveAs(view, Path("q.jpg")));
    EXPECT_EQ(shownCompression, 0);
    EXPECT_EQ(document.JpegCompression(), 192);
    EXPECT_EQ(edit().m_jpgCompress, 192);
    // The same writer at compression 192 (quality 25) gives the same bytes.
    EXPECT_EQ(FileBytes(Path("q.jpg")), JpegBytes(document, 192));

    // Cancelled: nothing written, the document keeps its name and changes.
    view->canvas()->markAllChanged(true);
    ui().dialogs.push_back([](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_FALSE(SaveAs(view, Path("r.jpg")));
    EXPECT_FALSE(QFile::exists(Path("r.jpg")));
    EXPECT_EQ(view->canvas()->fileName(), Path("q.jpg"));
}

TEST_F(SaveFiles, ASecondJpegSaveOffersTheFirstsCompressionAndAPlainOkSavesIt)
{
    COrvelSubView* first = NewPattern(24, 64, 48);
    ui().dialogs.push_back([](QDialog* d) {
        auto* edit = d->findChild<CMiniSlider*>()->findChild<QLineEdit*>();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("100"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        return d->result();
    });
    ASSERT_TRUE(SaveAs(first, Path("first.jpg")));
    EXPECT_EQ(first->canvas()->document()->JpegCompression(), 100);

    // A new image of its own compression 0 is offered the last one chosen.
    COrvelSubView* second = NewPattern(24, 40, 30);
    ImageBoard& document = *second->canvas()->document();
    ASSERT_EQ(document.JpegCompression(), 0);
    int shownValue = -1;
    QString shownText;
    int shownRow = -1;
    ui().dialogs.push_back([&](QDialog* d) {
        auto* slider = d->findChild<CMiniSlider*>();
        shownValue = slider->value();
        shownText = slider->findChild<QLineEdit*>()->text();
        shownRow = d->findChild<QComboBox*>(QStringLiteral("COMPRESSTYPE"))->currentIndex();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        return d->result();
    });
    ASSERT_TRUE(SaveAs(second, Path("second.jpg")));
    EXPECT_EQ(shownValue, 100);
    EXPECT_EQ(shownText, QStringLiteral("100"));
    EXPECT_EQ(shownRow, 0); // the type list starts at its first row
    EXPECT_EQ(document.JpegCompression(), 100);
    EXPECT_EQ(edit().m_jpgCompress, 100);
    // The file is what the writer makes at compression 100 (quality 61).
    EXPECT_EQ(FileBytes(Path("second.jpg")), JpegBytes(document, 100));
}

// With the alpha channel worked on, the JPEG dialog's panes show the
// picture, as the file holds it: the left the image plane, the right the
// picture the file decodes to.
TEST_F(SaveFiles, WithTheAlphaChannelWorkedOnTheJpegPanesShowThePictureTheFileHolds)
{
    COrvelSubView* view = NewPattern(24, 64, 48);
    ImageBoard& document = *view->canvas()->document();
    const QImage picture = EngineRender(document);
    ASSERT_EQ(document.AddChannelToCurrent(), 1);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            document.SetPixel(x, y, uint32_t((x * 5 + y) & 0xFF));
    QImage left, right;
    ui().dialogs.push_back([&](QDialog* d) {
        auto* dialog = qobject_cast<CDlgJpgOption*>(d);
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->previewPending(); }));
        const auto shown = [dialog](const char* pane) {
            return dialog->findChild<CPreviewBtn*>(QLatin1String(pane))->pixmap().toImage().convertToFormat(
                QImage::Format_RGB32);
        };
        left = shown("LEFTPANE");
        right = shown("RIGHTPANE");
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        return dialog->result();
    });
    ASSERT_TRUE(SaveAs(view, Path("alpha.jpg")));
    EXPECT_EQ(left, picture);
    EXPECT_EQ(right, QImage(Path("alpha.jpg")).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(document.CurrentChannel(), 1);
}

TEST_F(SaveFiles, ATrueColourGifGoesThroughThePaletteDialogOnACopy)
{
    COrvelSubView* view = NewPattern(24);
    ImageBoard& document = *view->canvas()->document();
    const QImage before = EngineRender(document);
    ui().dialogs.push_back([](QDialog* d) {
        auto* dialog = qobject_cast<CDlgSelectPal*>(d);
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->colorCount, 256);
        EXPECT_EQ(dialog->allFramesAllowed, 0);
        // A radio button takes clicks on its indicator and text only.
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("WEB")), Qt::LeftButton, {}, QPoint(6, 7));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKBUTTON")), Qt::LeftButton);
        return dialog->result();
    });
    ASSERT_TRUE(SaveAs(view, Path("web.gif")));
    EXPECT_EQ(ui().dialogsRun, 1);
    // The open document keeps its colours.
    EXPECT_EQ(document.BitsPerPixel(), 24);
    EXPECT_EQ(EngineRender(document), before);
    // The file holds the Web palette's reduction of it.
    ImageBoard expected;
    MakePattern(expected, 21, 13);
    std::vector<PaletteEntry> web(256);
    BuiltinPalette(PaletteWeb, web.data(), 256);
    ConvertColorDepth(expected, 256, web.data(), ReduceSharedPalette | ReduceAllFrames);
    EXPECT_EQ(Reopened(Path("web.gif")), EngineRender(expected));

    // A cancelled palette dialog writes nothing.
    ui().dialogs.push_back([](QDialog*) { return int(QDialog::Rejected); });
    view->canvas()->markAllChanged(true);
    EXPECT_FALSE(SaveAs(view, Path("none.gif")));
    EXPECT_FALSE(QFile::exists(Path("none.gif")));
    EXPECT_EQ(document.BitsPerPixel(), 24);
}

// A palette document saved as GIF asks first when its transparent colour is
// also the colour of a pixel its alpha channel shows: the file would hide it.
TEST_F(SaveFiles, AGifWhoseTransparentColourIsAlsoShownAsksFirst)
{
    for (const bool overlap : {true, false}) {
        SCOPED_TRACE(overlap ? "an opaque pixel of the transparent colour" : "no such pixel");
        COrvelSubView* view = NewPattern(8, 4, 1);
        ImageBoard& document = *view->canvas()->document();
        for (int x = 0; x < 4; ++x)
            document.SetPixel(x, 0, uint32_t(x % 2));
        FramePropRecord record;
        ASSERT_EQ(document.FrameProperties(record, false, -1), 1);
        record.transparentIndex = 1;
        ASSERT_EQ(document.FrameProperties(record, true, -1), 1);
        // Pixel 1 is transparent; pixel 3, of the same colour, is shown or not.
        ASSERT_EQ(document.AddChannelToCurrent(), 1);
        for (int x = 0; x < 4; ++x)
            document.SetPixel(x, 0, x == 1 || (x == 3 && !overlap) ? 0 : 255);
        ASSERT_EQ(document.ChangeChannel(0), 1);

        const QString path = Path(overlap ? "shown.gif" : "hidden.gif");
        ui().questions.clear();
        ui().answers = {UiServices::No};
        const bool saved = SaveAs(view, path);
        if (overlap) {
            EXPECT_FALSE(saved);
            ASSERT_EQ(ui().questions.size(), 1u);
            EXPECT_EQ(ui().questions[0].text, QStringLiteral("SIDS_TRANSCOLOROVERLAP"));
            EXPECT_FALSE(QFile::exists(path));
            ui().answers = {UiServices::Yes};
            EXPECT_TRUE(SaveAs(view, path));
        } else {
            EXPECT_TRUE(saved);
            EXPECT_TRUE(ui().questions.empty());
        }
        EXPECT_TRUE(QFile::exists(path));
    }
}

TEST_F(SaveFiles, AnAnimationToAOneFrameFormatAsksFirst)
{
    COrvelSubView* view = NewPattern(24, 8, 6);
    ImageBoard& document = *view->canvas()->document();
    ASSERT_EQ(document.InsertFrame(true, 1, 1, true), 1);
    document.Fill(0x00FF00);
    const QImage second = EngineRender(document);
    for (const char* name : {"anim.png", "anim.bmp", "anim.xpm"}) {
        SCOPED_TRACE(name);
        const QString path = Path(QString::fromLatin1(name));
        ui().questions.clear();
        ui().answers = {UiServices::No};
        EXPECT_FALSE(SaveAs(view, path));
        ASSERT_EQ(ui().questions.size(), 1u);
        EXPECT_EQ(ui().questions[0].text, QStringLiteral("SIDS_OTHERFRAMEDELETE"));
        EXPECT_FALSE(QFile::exists(path));
        ui().answers = {UiServices::Yes};
        EXPECT_TRUE(SaveAs(view, path));
        EXPECT_EQ(Reopened(path), second);
        view->canvas()->markAllChanged(true);
    }
    // Formats of many frames do not ask.
    ui().questions.clear();
    EXPECT_TRUE(SaveAs(view, Path("anim.bi")));
    EXPECT_TRUE(ui().questions.empty());
}

// A name of no format the program writes: the error alone, no frames question.
TEST_F(SaveFiles, AnAnimationToANameOfNoWritableFormatGetsTheErrorAlone)
{
    COrvelSubView* view = NewPattern(24, 8, 6);
    ASSERT_EQ(view->canvas()->document()->InsertFrame(true, 1, 1, true), 1);
    view->canvas()->markAllChanged(true);
    for (const char* name : {"anim.tga", "anim.pcx", "anim.tiff", "anim"}) {
        SCOPED_TRACE(name);
        const QString path = Path(QString::fromLatin1(name));
        ui().questions.clear();
        ui().warnings.clear();
        ui().answers = {UiServices::Yes};
        EXPECT_FALSE(SaveAs(view, path));
        EXPECT_TRUE(ui().questions.empty());
        ASSERT_EQ(ui().warnings.size(), 1u);
        EXPECT_EQ(ui().warnings[0].text, QStringLiteral("SIDS_BADSAVEFORMAT"));
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(view->canvas()->isUntitled());
    }
}

TEST_F(SaveFiles, SaveWritesUnderItsNameAndANewImageAsksForOne)
{
    COrvelSubView* view = NewPattern(24);
    // Never saved: Save asks; cancelled, or not written, nothing changes.
    view->slotFileSave();
    ui().fileNames.push_back(Path("no such folder/named.png"));
    view->slotFileSave();
    EXPECT_EQ(ui().warnings.size(), 1u);
    EXPECT_TRUE(view->canvas()->isModified());
    EXPECT_TRUE(view->canvas()->isUntitled());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("image1"));
    ui().fileNames.push_back(Path("named.png"));
    view->slotFileSave();
    EXPECT_FALSE(view->canvas()->isModified());
    EXPECT_EQ(view->canvas()->fileName(), Path("named.png"));
    // The name given becomes the window's title and caption, as Save As does.
    EXPECT_EQ(view->windowTitle(), QStringLiteral("named.png"));
    EXPECT_EQ(view->caption(), QStringLiteral("named.png"));
    // Now Save writes the same name without asking.
    view->canvas()->document()->SetPixel(0, 0, 0x123456);
    view->canvas()->markChanged(CGeoRect(0, 0, 1, 1), true);
    view->slotFileSave();
    EXPECT_FALSE(view->canvas()->isModified());
    EXPECT_TRUE(ui().fileNames.empty());
    EXPECT_EQ(Reopened(Path("named.png")).pixel(0, 0), qRgb(0x56, 0x34, 0x12));
}

TEST_F(SaveFiles, AFolderThatCannotBeWrittenKeepsTheOldFileAndTheChanges)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("locked"));
    const QString path = Path(QStringLiteral("locked/old.png"));
    ImageBoard old;
    MakePattern(old, 5, 5);
    ASSERT_EQ(old.SaveFile(path, FileTypePng), CodecError::Ok);
    const QByteArray oldBytes = FileBytes(path);
    COrvelSubView* view = Open(path);
    ASSERT_NE(view, nullptr);
    view->canvas()->document()->Fill(0x0000FF);
    view->canvas()->markAllChanged(true);

    LockedFolder locked(Path(QStringLiteral("locked")));
    if (locked.Writable())
        GTEST_SKIP() << "no way to make a folder unwritable here";
    view->slotFileSave();
    ASSERT_EQ(ui().warnings.size(), 1u);
    EXPECT_EQ(ui().warnings[0].text, QStringLiteral("SIDS_CANTWRITE ") + path);
    EXPECT_EQ(FileBytes(path), oldBytes);
    EXPECT_TRUE(view->canvas()->isModified());

    // Save As into it: the message, and the window keeps its old name.
    ui().warnings.clear();
    EXPECT_FALSE(SaveAs(view, Path(QStringLiteral("locked/new.png"))));
    EXPECT_EQ(ui().warnings.size(), 1u);
    EXPECT_EQ(view->canvas()->fileName(), path);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("old.png"));
    EXPECT_NE(m_window->recentFiles().first(), Path(QStringLiteral("locked/new.png")));
}
