// The JPEG options dialog: compression on the slider or by type, one
// preview a burst of changes encoded in memory, the size and transfer time,
// the panes scrolling together, and the values it remembers.

#include "../controls/dialog_fixture.h"

#include "controls/minislider.h"
#include "controls/previewbtn.h"
#include "dialogs/dlgjpgoption.h"
#include "editor/dialogstate.h"
#include "editor/mainedit.h"
#include "engine/codecs/codecerrors.h"
#include "engine/colordepth.h"
#include "foundation/core/pathutil.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <climits>

using namespace dlgtest;

namespace {

class JpgOption : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_edit = std::make_unique<CMainEdit>();
        g_mainEdit = m_edit.get();
        MakeRampBoard(m_document, 300, 200);
    }
    void TearDown() override
    {
        m_dialog.reset();
        g_mainEdit = nullptr;
        m_edit.reset();
        DialogTest::TearDown();
    }
    // Opens on the document as the owner does, with compression as the one
    // remembered from the last save.
    CDlgJpgOption& Open(int compression)
    {
        m_edit->m_jpgCompress = compression;
        return OpenOn(m_document);
    }
    CDlgJpgOption& OpenOn(ImageBoard& document)
    {
        m_dialog = std::make_unique<CDlgJpgOption>(nullptr, "JpgOption");
        m_dialog->image = &document;
        FillJpegOptions(*m_dialog);
        m_dialog->InitDialog();
        return *m_dialog;
    }
    QString Size() const { return m_dialog->findChild<QLabel*>(QStringLiteral("FILESIZEVALUE"))->text(); }
    QString Time() const { return m_dialog->findChild<QLabel*>(QStringLiteral("DOWNTIMEVALUE"))->text(); }
    QComboBox* Combo(const char* name) const { return m_dialog->findChild<QComboBox*>(QString::fromLatin1(name)); }
    CMiniSlider* Slider() const { return m_dialog->findChild<CMiniSlider*>(); }
    // Types a value into the slider's edit box, as the user does.
    void TypeCompression(int value)
    {
        TypeInto(Slider()->findChild<QLineEdit*>(), QString::number(value));
    }
    int Bytes(int compression)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_EQ(m_document.WriteToolkitFormat(buffer, FileTypeJpeg, compression), CodecError::Ok);
        return int(buffer.size());
    }
    void WaitForPreview() { ASSERT_TRUE(QTest::qWaitFor([this] { return !m_dialog->previewPending(); })); }

    std::unique_ptr<CMainEdit> m_edit;
    ImageBoard m_document;
    std::unique_ptr<CDlgJpgOption> m_dialog;
};

} // namespace

TEST(JpgOptionValues, SliderValuesAndTypeRows)
{
    const struct {
        int value, row;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {79, 1}, {80, 2}, {159, 2}, {160, 3}, {254, 3}, {255, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(CDlgJpgOption::CompressTypeOfValue(c.value), c.row) << c.value;
    const int values[] = {0, 64, 128, 192, 255};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(CDlgJpgOption::ValueOfCompressType(row), values[row]);
        EXPECT_EQ(CDlgJpgOption::CompressTypeOfValue(values[row]), row);
    }
    EXPECT_EQ(CDlgJpgOption::ValueOfCompressType(9), 255);
    EXPECT_EQ(CDlgJpgOption::LineRate(0), 28800);
    EXPECT_EQ(CDlgJpgOption::LineRate(6), 1024000);
    EXPECT_EQ(CDlgJpgOption::LineRate(-1), 1024000);
    EXPECT_EQ(ImageBoard::JpegQuality(0), 100);
    EXPECT_EQ(ImageBoard::JpegQuality(64), 75);
    EXPECT_EQ(ImageBoard::JpegQuality(128), 50);
    EXPECT_EQ(ImageBoard::JpegQuality(192), 25);
    EXPECT_EQ(ImageBoard::JpegQuality(255), 0);
}

TEST_F(JpgOption, OpensOnTheRememberedCompressionAndPreviewsItOnce)
{
    // The document's own compression is not what the dialog offers.
    m_document.SetJpegCompression(10);
    CDlgJpgOption& d = Open(100);
    // What is shown is what is previewed and saved.
    EXPECT_EQ(d.compression, 100);
    EXPECT_EQ(Slider()->value(), 100);
    EXPECT_EQ(Slider()->findChild<QLineEdit*>()->text(), QStringLiteral("100"));
    // The type list starts at its first row whatever the slider shows.
    EXPECT_EQ(Combo("COMPRESSTYPE")->currentIndex(), 0);
    EXPECT_EQ(Size(), QStringLiteral("?"));
    EXPECT_TRUE(d.previewPending());
    EXPECT_FALSE(d.findChild<CPreviewBtn*>(QStringLiteral("LEFTPANE"))->pixmap().isNull());
    WaitForPreview();
    const int bytes = Bytes(100);
    EXPECT_EQ(Size(), QString::asprintf("%d byte", bytes));
    EXPECT_EQ(Time(), QString::asprintf("%.5f sec", bytes * 8.0 / 56000));
    EXPECT_FALSE(d.findChild<CPreviewBtn*>(QStringLiteral("RIGHTPANE"))->pixmap().isNull());
    // The preview never wrote into the document.
    EXPECT_EQ(m_document.JpegCompression(), 10);
    // A plain OK takes the value shown.
    Click(&d, "OK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.compression, 100);
}

// The slider takes a remembered compression outside its range as it is
// (the type list at its first row); the writer encodes it at its nearest
// end's quality, and OK keeps it as read.
TEST_F(JpgOption, ARememberedCompressionOutOfRangeIsKeptAndEncodedAtItsNearestEnd)
{
    const struct {
        int remembered, encodedAs;
    } cases[] = {{-7, 0}, {256, 255}, {100000, 255}, {INT_MIN, 0}, {INT_MAX, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        CDlgJpgOption& d = Open(c.remembered);
        EXPECT_EQ(Slider()->value(), c.remembered);
        EXPECT_EQ(Combo("COMPRESSTYPE")->currentIndex(), 0);
        WaitForPreview();
        EXPECT_EQ(Size(), QString::asprintf("%d byte", Bytes(c.encodedAs)));
        Click(&d, "OK");
        EXPECT_EQ(d.compression, c.remembered);
        KeepJpegOptions(d);
        EXPECT_EQ(m_edit->m_jpgCompress, c.remembered);
    }
}

// Wider than a JPEG can be: the writer refuses it, and the preview says so
// with a size and time of 0 rather than staying "?".
TEST_F(JpgOption, APreviewThatCannotBeEncodedShowsNoBytes)
{
    ImageBoard wide;
    MakeRampBoard(wide, 65501, 1);
    CDlgJpgOption& d = OpenOn(wide);
    EXPECT_EQ(Size(), QStringLiteral("?"));
    WaitForPreview();
    EXPECT_EQ(Size(), QStringLiteral("0 byte"));
    EXPECT_EQ(Time(), QStringLiteral("0.00000 sec"));
    EXPECT_EQ(d.fileSize, 0);
    EXPECT_TRUE(d.findChild<CPreviewBtn*>(QStringLiteral("RIGHTPANE"))->pixmap().isNull());
    // A line type change shows no time for it either.
    ChooseRow(Combo("LINETYPE"), 0);
    EXPECT_EQ(Time(), QStringLiteral("0.00000 sec"));
    // The next change is pending again.
    TypeCompression(40);
    EXPECT_EQ(Size(), QStringLiteral("?"));
    EXPECT_EQ(Time(), QStringLiteral("?"));
}

// On every depth, with the alpha channel worked on or beside the image
// plane, both panes show the picture the file will hold: the left the image
// plane as it is written, the right that picture as the writer encodes it,
// never the alpha mask.
TEST_F(JpgOption, BothPanesShowThePictureTheFileHolds)
{
    const auto grey = [](ImageBoard& b) {
        b.Create(300, 200, 8);
        b.SetGreyPalette();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                b.SetPixel(x, y, uint32_t((x + 2 * y) & 0xFF));
    };
    const auto blackAndWhite = [](ImageBoard& b) {
        MakeRampBoard(b, 300, 200);
        const PaletteEntry entries[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        ConvertColorDepth(b, 2, entries, 0);
    };
    const struct {
        const char* what;
        std::function<void(ImageBoard&)> make;
        bool alphaCurrent;
    } cases[] = {
        {"true colour", [](ImageBoard& b) { MakeRampBoard(b, 300, 200); }, true},
        {"palette", [](ImageBoard& b) { MakePaletteBoard(b, 300, 200); }, true},
        {"grey", grey, true},
        {"two colours", blackAndWhite, true},
        {"true colour, its image plane worked on", [](ImageBoard& b) { MakeRampBoard(b, 300, 200); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBoard document;
        c.make(document);
        const QImage picture = document.Render().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(document.AddChannelToCurrent(), 1);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                document.SetPixel(x, y, uint32_t((x * 3 + y) & 0xFF));
        if (!c.alphaCurrent)
            document.ChangeChannel(0);
        ASSERT_EQ(document.CurrentChannel(), c.alphaCurrent ? 1 : 0);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        ASSERT_EQ(document.WriteToolkitFormat(file, FileTypeJpeg, 0), CodecError::Ok);
        const QImage written = QImage::fromData(file.data(), "JPEG").convertToFormat(QImage::Format_RGB32);

        m_edit->m_jpgCompress = 0;
        CDlgJpgOption& d = OpenOn(document);
        WaitForPreview();
        for (const auto& [name, expected] : {std::pair{"LEFTPANE", picture}, std::pair{"RIGHTPANE", written}}) {
            SCOPED_TRACE(name);
            auto* pane = d.findChild<CPreviewBtn*>(QLatin1String(name));
            EXPECT_EQ(pane->pixmap().toImage().convertToFormat(QImage::Format_RGB32), expected);
            // On the screen, the part at the pane's place.
            const CGeoPoint at = pane->scrollOffset();
            EXPECT_EQ(PaneShows(pane), expected.copy(QRect(QPoint(at.x, at.y), PictureTarget(pane).size())));
        }
        m_dialog.reset();
    }
}

TEST_F(JpgOption, ABurstOfChangesIsEncodedOnceAtItsEnd)
{
    CDlgJpgOption& d = Open(0);
    WaitForPreview();
    TypeCompression(30);
    EXPECT_EQ(Combo("COMPRESSTYPE")->currentIndex(), 1);
    EXPECT_EQ(Size(), QStringLiteral("?"));
    EXPECT_TRUE(d.findChild<CPreviewBtn*>(QStringLiteral("RIGHTPANE"))->pixmap().isNull());
    const int timer = d.timerId;
    TypeCompression(170);
    ChooseRow(Combo("COMPRESSTYPE"), 2);
    // The timer of the first change runs on, not restarted.
    EXPECT_EQ(d.timerId, timer);
    EXPECT_EQ(Slider()->value(), 128);
    WaitForPreview();
    EXPECT_EQ(Size(), QString::asprintf("%d byte", Bytes(128)));
    // Choosing the row shown sets its value again and previews again.
    TypeCompression(70);
    ChooseRow(Combo("COMPRESSTYPE"), 1);
    EXPECT_EQ(Slider()->value(), 64);
    EXPECT_TRUE(d.previewPending());
}

TEST_F(JpgOption, TheLineTypeChangesOnlyTheTime)
{
    CDlgJpgOption& d = Open(64);
    WaitForPreview();
    const QString size = Size();
    ChooseRow(Combo("LINETYPE"), 0);
    EXPECT_FALSE(d.previewPending());
    EXPECT_EQ(Size(), size);
    EXPECT_EQ(Time(), QString::asprintf("%.5f sec", Bytes(64) * 8.0 / 28800));
    EXPECT_EQ(d.lineType, 0);
}

// A line type outside the list times at the fastest rate with no row shown,
// and goes back to the editor state as it was read.
TEST_F(JpgOption, ARememberedLineTypeOutsideTheListTimesAtTheFastestRateAndIsKept)
{
    const struct {
        int remembered, row, rate;
    } cases[] = {{9, -1, 1024000}, {7, -1, 1024000}, {-1, -1, 1024000}, {INT_MIN, -1, 1024000},
                 {6, 6, 1024000},  {3, 3, 128000},   {0, 0, 28800}};
    const int bytes = Bytes(64);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        m_edit->m_jpgLineSpeed = c.remembered;
        CDlgJpgOption& d = Open(64);
        EXPECT_EQ(Combo("LINETYPE")->currentIndex(), c.row);
        EXPECT_EQ(d.lineType, c.remembered);
        WaitForPreview();
        EXPECT_EQ(Time(), QString::asprintf("%.5f sec", bytes * 8.0 / c.rate));
        Click(&d, "OK");
        KeepJpegOptions(d);
        EXPECT_EQ(m_edit->m_jpgLineSpeed, c.remembered);
    }
}

TEST_F(JpgOption, WithoutAutoPreviewChangesOnlyClearTheResult)
{
    CDlgJpgOption& d = Open(64);
    WaitForPreview();
    Toggle(d.findChild<QCheckBox*>(QStringLiteral("PREVIEW")));
    WaitForPreview();
    TypeCompression(90);
    EXPECT_FALSE(d.previewPending());
    EXPECT_EQ(Size(), QStringLiteral("?"));
    Toggle(d.findChild<QCheckBox*>(QStringLiteral("PREVIEW")));
    EXPECT_TRUE(d.previewPending());
    WaitForPreview();
    EXPECT_EQ(Size(), QString::asprintf("%d byte", Bytes(90)));
}

TEST_F(JpgOption, ThePanesScrollTogether)
{
    CDlgJpgOption& d = Open(0);
    WaitForPreview();
    auto* left = d.findChild<CPreviewBtn*>(QStringLiteral("LEFTPANE"));
    auto* right = d.findChild<CPreviewBtn*>(QStringLiteral("RIGHTPANE"));
    Drag(left, QPoint(80, 70), QPoint(60, 50));
    EXPECT_EQ(right->scrollOffset(), left->scrollOffset());
    Drag(right, QPoint(80, 70), QPoint(100, 90));
    EXPECT_EQ(left->scrollOffset(), right->scrollOffset());
}

// While a new preview is made the compressed pane is empty; a drag on it
// still moves it, to the start, and the original goes along.
TEST_F(JpgOption, ADragOnTheEmptiedPreviewBringsBothPanesToTheStart)
{
    CDlgJpgOption& d = Open(0);
    auto* left = d.findChild<CPreviewBtn*>(QStringLiteral("LEFTPANE"));
    auto* right = d.findChild<CPreviewBtn*>(QStringLiteral("RIGHTPANE"));
    // Before its first picture the preview pane is not placed: nothing moves.
    Drag(right, QPoint(80, 70), QPoint(100, 90));
    EXPECT_EQ(left->scrollOffset(), CGeoPoint(70, 31));
    WaitForPreview();
    EXPECT_EQ(right->scrollOffset(), CGeoPoint(70, 31));

    TypeCompression(90);
    ASSERT_TRUE(right->pixmap().isNull());
    Drag(right, QPoint(80, 70), QPoint(100, 90));
    EXPECT_EQ(right->scrollOffset(), CGeoPoint(0, 0));
    EXPECT_EQ(left->scrollOffset(), CGeoPoint(0, 0));
    WaitForPreview();
    EXPECT_FALSE(right->pixmap().isNull());
    EXPECT_EQ(right->scrollOffset(), CGeoPoint(0, 0));
}

TEST_F(JpgOption, OkAndClosingRememberTheValuesCancelDoesNot)
{
    CDlgJpgOption& d = Open(0);
    TypeCompression(77);
    ChooseRow(Combo("LINETYPE"), 4);
    Click(&d, "CANCEL");
    KeepJpegOptions(d);
    EXPECT_EQ(m_edit->m_jpgCompress, 0);
    EXPECT_EQ(m_edit->m_jpgLineSpeed, 1);

    Open(0);
    TypeCompression(77);
    ChooseRow(Combo("LINETYPE"), 4);
    Click(m_dialog.get(), "OK");
    KeepJpegOptions(*m_dialog);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->compression, 77);
    EXPECT_EQ(m_edit->m_jpgCompress, 77);
    EXPECT_EQ(m_edit->m_jpgLineSpeed, 4);

    Open(5);
    Toggle(m_dialog->findChild<QCheckBox*>(QStringLiteral("PREVIEW")));
    QCloseEvent close;
    QCoreApplication::sendEvent(m_dialog.get(), &close);
    KeepJpegOptions(*m_dialog);
    EXPECT_FALSE(m_dialog->previewPending());
    EXPECT_NE(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_edit->m_jpgCompress, 5);
    EXPECT_EQ(m_edit->m_jpgPreview, 0);
}
