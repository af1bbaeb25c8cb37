// The palette list of a decoded file and the palette selection dialog,
// driven through its radio buttons, check boxes, combo box and buttons.

#include "../controls/dialog_fixture.h"

#include "controls/iconlist.h"
#include "controls/pallist.h"
#include "dialogs/dlgselectpal.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/imagefileinfo.h"
#include "engine/colordepth.h"
#include "engine/palettes.h"
#include "foundation/core/pathutil.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace dlgtest;

namespace {

// Builds count four-byte entries whose first three bytes depend on the index and seed and whose
// fourth is zero, so different seeds give different palettes; seed 5, entry 2 gives {10, 7, 253,
// 0}.
std::vector<uint8_t> PaletteBytes(int count, int seed)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i)
        bytes.insert(bytes.end(), {uint8_t(i * seed), uint8_t(i + seed), uint8_t(255 - i), 0});
    return bytes;
}

// Make replaces the dialog on each call, so one test can open several in turn; colour count, frame
// count and the all-frames permission are set before InitDialog reads them.
class SelectPal : public DialogTest {
protected:
    CDlgSelectPal& Make(int colors, int frames, int allowed)
    {
        m_dialog = std::make_unique<CDlgSelectPal>(nullptr, "Palette");
        m_dialog->colorCount = colors;
        m_dialog->frameCount = frames;
        m_dialog->allFramesAllowed = allowed;
        m_dialog->InitDialog();
        return *m_dialog;
    }
    void ChooseSource(const char* name)
    {
        // The click lands at a fixed point inside the radio button, so the source is chosen as a
        // user would choose it, through the button's own signal.
        QTest::mouseClick(m_dialog->findChild<QRadioButton*>(QString::fromLatin1(name)), Qt::LeftButton, {},
                          QPoint(6, 7));
    }
    // The colours of the dialog's swatch list, in list order.
    std::vector<uint32_t> Swatches() const { return SwatchColors(m_dialog->swatches); }
    QCheckBox* Box(const char* name) const { return m_dialog->findChild<QCheckBox*>(QString::fromLatin1(name)); }
    bool Accepted() const { return m_dialog->result() == QDialog::Accepted; }

    std::unique_ptr<CDlgSelectPal> m_dialog;
    QTemporaryDir m_dir;
};

} // namespace

TEST(PalList, KeepsEachDistinctPaletteOnceInFileOrder)
{
    IMAGEFILEINFO same;
    same.globalPalette = PaletteBytes(4, 3);
    same.globalCount = 4;
    same.frames.resize(2);
    same.frames[0].palette = PaletteBytes(4, 3);
    same.frames[0].paletteCount = 4;
    CPalList one;
    // The global palette equals the first frame's and the second frame has none, so only one
    // palette is kept.
    EXPECT_EQ(one.AddImagePalettes(same), 1);

    IMAGEFILEINFO two;
    two.frames.resize(3);
    two.frames[0].palette = PaletteBytes(8, 5);
    two.frames[0].paletteCount = 8;
    two.frames[1].palette = PaletteBytes(8, 7);
    two.frames[1].paletteCount = 8;
    two.frames[2].palette = PaletteBytes(8, 5);
    two.frames[2].paletteCount = 8;
    CPalList list;
    // Frames 0 and 2 hold the same palette, so two are kept, the seed-5 one first because it
    // appears first.
    EXPECT_EQ(list.AddImagePalettes(two), 2);
    EXPECT_EQ(list.FindPalette(PaletteBytes(8, 7).data(), 8), 1);
    // The entry count is part of the match: the same bytes read as seven entries find nothing and
    // give -1.
    EXPECT_EQ(list.FindPalette(PaletteBytes(8, 7).data(), 7), -1);
    EXPECT_EQ(list.GetAt(0)->entries, PaletteBytes(8, 5));

    // The first palette into a buffer: as many entries as both hold, the rest zero.
    std::vector<PaletteEntry> out;
    // The eight entries fill slots 0 to 7 and slots 8 to 15 are zeroed; the third byte, 255 - i,
    // lands in red.
    ASSERT_TRUE(LoadPaletteFromFile(two, out, 16));
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(out[7].red, 255 - 7);
    EXPECT_EQ(out[8], PaletteEntry());
    // A file info with neither a global nor a frame palette yields nothing.
    EXPECT_FALSE(LoadPaletteFromFile(IMAGEFILEINFO(), out, 16));
}

TEST_F(SelectPal, BuiltInPalettesForEachColourCount)
{
    // With 16 or 2 colours every built-in source gives the same palette: the 16-colour one, or
    // black and white.
    Make(16, 1, 0);
    for (const char* source : {"WINDOW", "MAC", "WEB"}) {
        ChooseSource(source);
        EXPECT_EQ(Swatches(), BuiltinColors(Palette16Colors, 16)) << source;
    }
    Make(2, 1, 0);
    for (const char* source : {"WINDOW", "MAC", "WEB"}) {
        ChooseSource(source);
        EXPECT_EQ(Swatches(), (std::vector<uint32_t>{0x000000, 0xFFFFFF})) << source;
    }
    Make(256, 1, 0);
    EXPECT_EQ(Swatches(), BuiltinColors(PaletteWindows, 256));
    ChooseSource("MAC");
    EXPECT_EQ(Swatches(), BuiltinColors(PaletteMacintosh, 256));
    ChooseSource("WEB");
    // The web palette has 216 colours, so in a 256-colour list the last 40 swatches read zero.
    std::vector<uint32_t> web = BuiltinColors(PaletteWeb, 216);
    web.resize(256, 0);
    EXPECT_EQ(Swatches(), web);
    EXPECT_EQ(m_dialog->palette()[215].Color(), 0x000000u);
    QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("OKBUTTON")), Qt::LeftButton);
    EXPECT_TRUE(Accepted());
    // With no box or dither changed, OK gives ReduceSharedPalette alone.
    EXPECT_EQ(m_dialog->resultFlags, ReduceSharedPalette);
    ASSERT_NE(m_dialog->palette(), nullptr);
    EXPECT_EQ(m_dialog->palette()[0].Color(), 0xFFFFFFu);
}

TEST_F(SelectPal, AComputedPaletteHasNoEntriesAndAFileSourceNeedsOne)
{
    Make(256, 1, 0);
    ChooseSource("ORDER");
    // A computed palette shows no swatches and cannot be loaded into.
    EXPECT_TRUE(Swatches().empty());
    EXPECT_FALSE(m_dialog->findChild<QPushButton*>(QStringLiteral("LOADBUTTON"))->isEnabled());
    ChooseSource("USR");
    EXPECT_TRUE(m_dialog->findChild<QPushButton*>(QStringLiteral("LOADBUTTON"))->isEnabled());
    Click(m_dialog.get(), "OKBUTTON");
    // The file source with nothing shown is refused with a warning and the dialog is not accepted.
    ASSERT_EQ(ui().warnings.size(), 1u);
    EXPECT_EQ(ui().warnings[0].text, QStringLiteral("IDS_NOPALETTESELECT"));
    EXPECT_FALSE(Accepted());

    ChooseSource("ORDER");
    Click(m_dialog.get(), "OKBUTTON");
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(m_dialog->palette(), nullptr);
    // The computed source returns no palette and asks for one to be built.
    EXPECT_EQ(m_dialog->resultFlags, ReduceSharedPalette | ReduceBuildPalette);

    // Macintosh, then the file source without loading: the Macintosh palette.
    Make(256, 1, 0);
    ChooseSource("MAC");
    ChooseSource("USR");
    Click(m_dialog.get(), "OKBUTTON");
    EXPECT_TRUE(Accepted());
    EXPECT_FALSE(m_dialog->resultFlags & ReduceBuildPalette);
    // The file source without a load keeps the swatches left by the previous source, here the
    // Macintosh palette.
    EXPECT_EQ(m_dialog->palette()[1].Color(), BuiltinColors(PaletteMacintosh, 256)[1]);
}

TEST_F(SelectPal, FramesAndDitheringReachTheFlags)
{
    Make(256, 1, 1);
    // With one frame the all-frames box stays disabled and unchecked even though all frames are
    // allowed.
    EXPECT_FALSE(Box("ALLFRAME")->isEnabled());
    EXPECT_FALSE(Box("ALLFRAME")->isChecked());
    ChooseRow(m_dialog->findChild<QComboBox*>(QStringLiteral("DITHERTYPECOMBOBOX")), 1);
    Click(m_dialog.get(), "OKBUTTON");
    // Dither row 1 adds ReduceFloydSteinberg; row 2, below, adds ReduceBurkes.
    EXPECT_EQ(m_dialog->resultFlags, ReduceSharedPalette | ReduceFloydSteinberg);

    Make(256, 3, 1);
    EXPECT_TRUE(Box("ALLFRAME")->isEnabled());
    EXPECT_TRUE(Box("ALLFRAME")->isChecked());
    // The global palette box is only enabled for the computed source.
    EXPECT_FALSE(Box("GLOBALPALETTE")->isEnabled());
    ChooseSource("ORDER");
    EXPECT_TRUE(Box("GLOBALPALETTE")->isEnabled());
    Toggle(Box("GLOBALPALETTE"));
    ChooseRow(m_dialog->findChild<QComboBox*>(QStringLiteral("DITHERTYPECOMBOBOX")), 2);
    Click(m_dialog.get(), "OKBUTTON");
    // Toggling the global palette box drops ReduceSharedPalette, while the checked all-frames box
    // adds ReduceAllFrames.
    EXPECT_EQ(m_dialog->resultFlags, ReduceAllFrames | ReduceBuildPalette | ReduceBurkes);

    // The save path's dialog: all frames not offered, whatever the count.
    Make(256, 3, 0);
    EXPECT_FALSE(Box("ALLFRAME")->isEnabled());
}

TEST_F(SelectPal, LoadTakesTheFirstPaletteOfABiBmpOrGifFile)
{
    // A GIF whose global palette has 16 entries, and one of 256.
    ImageBoard small;
    std::vector<PaletteEntry> sixteen(16);
    for (int i = 0; i < 16; ++i)
        sixteen[size_t(i)] = {uint8_t(i * 16), uint8_t(i), uint8_t(200 - i), 0};
    small.Create(4, 4, 4, 0, 0, StyleDefault, false, 16, sixteen.data());
    const QString gif16 = m_dir.filePath(QStringLiteral("sixteen.gif"));
    // Both files go into the fixture's temporary folder, removed with the fixture.
    ASSERT_EQ(small.SaveFile(gif16, FileTypeGif), CodecError::Ok);
    ImageBoard large;
    std::vector<PaletteEntry> many(256);
    for (int i = 0; i < 256; ++i)
        many[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    large.Create(4, 4, 8, 0, 0, StyleDefault, false, 256, many.data());
    const QString gif256 = m_dir.filePath(QStringLiteral("many.gif"));
    ASSERT_EQ(large.SaveFile(gif256, FileTypeGif), CodecError::Ok);

    Make(16, 1, 0);
    ChooseSource("USR");
    // The queued name answers the file prompt that the Load button opens.
    ui().fileNameLists.push_back({gif16});
    Click(m_dialog.get(), "LOADBUTTON");
    std::vector<uint32_t> expected;
    for (const PaletteEntry& e : sixteen)
        expected.push_back(e.Color());
    EXPECT_EQ(Swatches(), expected);

    // A 256-entry palette loaded into a 16-colour dialog keeps only its first 16 entries.
    ui().fileNameLists.push_back({gif256});
    Click(m_dialog.get(), "LOADBUTTON");
    expected.clear();
    for (int i = 0; i < 16; ++i)
        expected.push_back(many[size_t(i)].Color());
    EXPECT_EQ(Swatches(), expected);

    // Another type is passed over silently; a file without a palette says so
    // and keeps the palette shown, which OK returns.
    const QString png = m_dir.filePath(QStringLiteral("photo.png"));
    ASSERT_EQ(small.SaveFile(png, FileTypePng), CodecError::Ok);
    ui().fileNameLists.push_back({png});
    Click(m_dialog.get(), "LOADBUTTON");
    EXPECT_TRUE(ui().warnings.empty());
    const QString broken = m_dir.filePath(QStringLiteral("broken.gif"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    ui().fileNameLists.push_back({broken});
    Click(m_dialog.get(), "LOADBUTTON");
    ASSERT_EQ(ui().warnings.size(), 1u);
    // The warning is the message id, a space, then the file's path.
    EXPECT_EQ(ui().warnings[0].text, QStringLiteral("IDS_NOPALETTE_INFILE ") + broken);
    EXPECT_EQ(Swatches(), expected);
    Click(m_dialog.get(), "OKBUTTON");
    EXPECT_TRUE(Accepted());
    // OK returns the palette last shown, the first 16 entries of the 256-entry file.
    EXPECT_EQ(m_dialog->palette()[15].Color(), many[15].Color());
}

TEST_F(SelectPal, HelpOpensItsPage)
{
    Make(256, 1, 0);
    Click(m_dialog.get(), "HELPBUTTON");
    // Help starts one program; its page is then checked through the context file in the help
    // folder, which must link to this dialog's section.
    ASSERT_EQ(ui().programsStarted.size(), 1u);
    QFile selector(testenv::programDir() + QStringLiteral("/help/contextid.htm"));
    ASSERT_TRUE(selector.open(QIODevice::ReadOnly));
    EXPECT_TRUE(selector.readAll().contains("html/image05.htm?#selectpal"));
}
