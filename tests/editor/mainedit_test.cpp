#include "editor_fixture.h"
#include "engine/pencode.h"
#include "engine/texturemap.h"
#include "foundation/core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <climits>

using MainEdit = EditorTest;

TEST_F(MainEdit, BrushPartsComposeTheWord)
{
    EXPECT_EQ(edit().GetBrushFlag(), 0x164C005);
    const struct {
        int (CMainEdit::*set)(int);
        int value;
        int (CMainEdit::*get)() const;
        int stored;
    } cases[] = {
        {&CMainEdit::SetBrushSize, 61, &CMainEdit::GetBrushSize, 60},
        {&CMainEdit::SetBrushSize, -3, &CMainEdit::GetBrushSize, 0},
        {&CMainEdit::SetBrushMargin, 51, &CMainEdit::GetBrushMargin, 50},
        {&CMainEdit::SetBrushMargin, -1, &CMainEdit::GetBrushMargin, 0},
        {&CMainEdit::SetBrushShape, 9, &CMainEdit::GetBrushShape, 1},
        // Masked to the field's 7 bits; what passes 100 percent is held at
        // 100, as above it the blend weights turn negative.
        {&CMainEdit::SetTransparency, 130, &CMainEdit::GetTransparency, 2},
        {&CMainEdit::SetTransparency, 100, &CMainEdit::GetTransparency, 100},
        {&CMainEdit::SetTransparency, 101, &CMainEdit::GetTransparency, 100},
        {&CMainEdit::SetTransparency, 127, &CMainEdit::GetTransparency, 100},
        {&CMainEdit::SetTransparency, 150, &CMainEdit::GetTransparency, 22},
        {&CMainEdit::SetTransparency, -4, &CMainEdit::GetTransparency, 100},
        {&CMainEdit::SetTransparency, -128, &CMainEdit::GetTransparency, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((edit().*c.set)(c.value), 1);
        EXPECT_EQ((edit().*c.get)(), c.stored) << c.value;
    }

    CMainEdit fresh;
    fresh.SetBrushSize(4);
    EXPECT_EQ(fresh.GetBrushFlag(), 0x164C004);
}

TEST_F(MainEdit, BrushFlagSplitsAndKeepsStrayBitsUntilRecomposed)
{
    EXPECT_EQ(edit().SetBrushFlag(0x2A0C3C5), 0x2000000);
    EXPECT_EQ(edit().GetBrushFlag(), 0x2A0C3C5);
    EXPECT_EQ(edit().GetBrushSize(), 5);
    EXPECT_EQ(edit().GetBrushMargin(), 3);
    EXPECT_EQ(edit().GetBrushShape(), 3);
    EXPECT_EQ(edit().GetTransparency(), 80);
    edit().SetBrushSize(5);
    EXPECT_EQ(edit().GetBrushFlag(), 0x2A0C305);

    // Transparency past 100 is held to 100, in the part and in the word.
    EXPECT_EQ(edit().SetBrushFlag(0x1FE0005), 0x1000000);
    EXPECT_EQ(edit().GetTransparency(), 100);
    EXPECT_EQ(edit().GetBrushFlag(), 0x1C80005);
}

// The kind word is the kind part as given, unmasked: it joins the brush word
// whole, stays through the other setters and comes back from a stored file.
// Bits past the kind reach no pixel unchecked: the pen code's readers clamp.
TEST_F(MainEdit, BrushTypeStoresTheKindWordAsGiven)
{
    const struct {
        int kindWord;
        int word;        // composed with the initial parts
        int afterSize4;  // after SetBrushSize(4)
    } cases[] = {
        {0x5000000, 0x0564C005, 0x0564C004},
        {int(0x45000000), int(0x4564C005), int(0x4564C004)},  // the eraser
        {0x450003F, 0x0474C03F, 0x0474C03F},                  // stray bits stay in the word
        {0x01FE0000, 0x01FEC005, 0x01FEC004},                 // stray transparency bits
    };
    for (const auto& c : cases) {
        CMainEdit e;
        EXPECT_EQ(e.SetBrushType(c.kindWord), 1);
        EXPECT_EQ(e.GetBrushType(), c.kindWord) << std::hex << c.kindWord;
        EXPECT_EQ(e.GetBrushFlag(), c.word) << std::hex << c.kindWord;
        EXPECT_LE(PenCode(uint32_t(e.GetBrushFlag())).Transparency(), 100);
        e.SetBrushSize(4);
        EXPECT_EQ(e.GetBrushFlag(), c.afterSize4) << std::hex << c.kindWord;

        e.Serialize(false);
        CMainEdit loaded;
        loaded.Serialize(true);
        EXPECT_EQ(loaded.GetBrushType(), c.kindWord) << std::hex << c.kindWord;
    }
}

TEST_F(MainEdit, PastelAndCrayonLoadTheirTexture)
{
    const struct {
        int kindWord;
        int texture;
    } cases[] = {{0x6000000, 1}, {0x7000000, 2}, {0x1000000, 2}, {0x6000000, 1}};
    // A kind without texture leaves the last loaded map in place.
    for (const auto& c : cases) {
        edit().SetBrushType(c.kindWord);
        EXPECT_EQ(g_textureMap.Texture(), c.texture) << std::hex << c.kindWord;
        EXPECT_GT(g_textureMap.Width(), 0);
    }

    // A crayon brush stored by the last run gets its texture again at load.
    WriteSettingInt("Variables", "BrushType", 0x7000000);
    g_textureMap.Load(0);
    CMainEdit loaded;
    loaded.Serialize(true);
    EXPECT_EQ(loaded.GetBrushType(), 0x7000000);
    EXPECT_EQ(g_textureMap.Texture(), 2);
    g_textureMap.Load(0);
}

TEST_F(MainEdit, LoadScansTheBorderDirectoryOfTheProgram)
{
    const QString source = QStringLiteral(ORVEL_SOURCE_DIR "/resources/Border");
    const QString target = testenv::programDir() + "/Border";
    ASSERT_TRUE(QDir().mkpath(target));
    const QStringList files = QDir(source).entryList({"*.gif"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files)
        ASSERT_TRUE(QFile::copy(source + "/" + f, target + "/" + f));

    edit().Serialize(true);
    EXPECT_EQ(edit().m_borderList.GetCount(), files.size());
    QDir(target).removeRecursively();
}

TEST_F(MainEdit, OptionBitsChangeOnlyTheMask)
{
    edit().SetBrushOptionBits(0xFF, 0x35);
    EXPECT_EQ(edit().SetBrushOptionBits(0xF, 0x2), 0x32);
    EXPECT_EQ(edit().GetSoftEdge(), 2);
}

TEST_F(MainEdit, LoadThenStoreWritesEveryKeyWithItsInitialValue)
{
    edit().Serialize(true);
    edit().Serialize(false);
    const QMap<QString, QString> e = g_settings->entries();
    auto value = [&](const char* key) { return e.value(QStringLiteral("Variables|") + QLatin1String(key)); };
    const struct {
        const char* key;
        const char* text;
    } expected[] = {
        {"CabinetVisible", "15"}, {"BrushType", "16777216"}, {"BrushShape", "49152"}, {"BrushSize", "5"},
        {"Transpare", "6553600"}, {"BucketMode", "800"}, {"Tolerance", "3"}, {"BrushFlag", "23379973"},
        {"BackColor", "8355711"}, {"ForeColor", "0"}, {"DrawTool", "0"}, {"FontSize", "10"},
        {"SlideShowFlag", "152043520"}, {"AnimationOptimize", "3"}, {"JpgPreview", "1"}, {"JpgLineSpeed", "1"},
        {"LastOpenFileType", "1"}, {"LastSaveFileType", "1"}, {"ImagePrtFlag", "4096"}, {"ImagePrtZoom", "100"},
        {"ImagePrtMleft", "2000"}, {"ImagePrtUnit", "1"}, {"ThumbSplitWidth", "200"}, {"ThumbSortMode", "1006"},
        {"ThumbViewMode", "1012"}, {"ThumbPrtFlag", "65536"}, {"ThumbPrtCMx", "1000"}, {"ThumbPrtCW", "3000"},
        {"ThumbPrtUnit", "1"}, {"ThumbDirHistoryCount", "0"}, {"Typeface", ""}, {"LastDrawText", ""},
    };
    for (const auto& x : expected) {
        EXPECT_TRUE(e.contains(QStringLiteral("Variables|") + QLatin1String(x.key))) << x.key;
        EXPECT_EQ(value(x.key), QLatin1String(x.text)) << x.key;
    }
    for (const char* dir : {"LastOpenDir", "LastSaveDir", "LastThumbDir"})
        EXPECT_EQ(value(dir), testenv::programDir()) << dir;
}

// Up to 1013 a stored mode restarts as 1012; above it, it stays: 1015 and
// anything past it start the browser without thumbnails.
TEST_F(MainEdit, OnlyTheLastViewModesSurviveALoad)
{
    const struct {
        int stored;
        int loaded;
    } cases[] = {{1010, 1012}, {1011, 1012}, {1013, 1012}, {1014, 1014}, {1015, 1015},
                 {1016, 1016}, {int(0x7FFFFFFF), int(0x7FFFFFFF)}, {-1, 1012}, {int(0x80000000u), 1012}};
    for (const auto& c : cases) {
        CMainEdit e;
        WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("ThumbViewMode"), c.stored);
        e.Serialize(true);
        EXPECT_EQ(e.m_thumbViewMode, c.loaded) << c.stored;
    }
}

TEST_F(MainEdit, LoadedTransparencyIsClamped)
{
    WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("Transpare"), 127 << 17);
    WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("BrushFlag"), 0x1000000 | (120 << 17) | 5);
    edit().Serialize(true);
    EXPECT_EQ(edit().GetTransparency(), 100);
    EXPECT_EQ(edit().GetBrushFlag(), 0x1000000 | (100 << 17) | 5);
}

// The option word goes on as stored: a soft edge past the slider's five is
// a soft edge to the fills, the text and the paste, as any other but 0.
TEST_F(MainEdit, TheLoadedOptionWordIsKeptWholeAndItsSoftEdgeWithIt)
{
    const struct {
        int stored;
        int softEdge;
    } cases[] = {{0x30, 0}, {0x35, 5}, {0x36, 6}, {0x2F, 15}, {-1, 15}};
    for (const auto& c : cases) {
        WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("BrushOption"), c.stored);
        edit().Serialize(true);
        EXPECT_EQ(edit().GetBrushOption(), c.stored) << c.stored;
        EXPECT_EQ(edit().GetSoftEdge(), c.softEdge) << c.stored;
        edit().Serialize(false);
        EXPECT_EQ(ReadSettingInt(QStringLiteral("Variables"), QStringLiteral("BrushOption"), 0), c.stored);
    }
}

// Every directory is kept in memory in the order first added; a store writes
// the last ten of them, so a full history still takes new ones.
TEST_F(MainEdit, DirectoryHistoryStoresTheTenAddedLast)
{
    for (int i = 1; i <= 12; ++i)
        edit().AddDirHistory(QStringLiteral("/d%1").arg(i));
    edit().AddDirHistory(QStringLiteral("/d2"));  // listed already: nothing changes
    EXPECT_EQ(edit().m_dirHistory.size(), 12);
    EXPECT_EQ(edit().m_dirHistory.value(1), QStringLiteral("/d2"));
    edit().AddDirHistory(QStringLiteral("/d2/"));  // another spelling is another entry
    EXPECT_EQ(edit().m_dirHistory.size(), 13);
    edit().Serialize(false);

    auto stored = [](int i) {
        QString s;
        ReadSettingString(QStringLiteral("Variables"), QStringLiteral("ThumbDirHistory%1").arg(i), s);
        return s;
    };
    EXPECT_EQ(ReadSettingInt(QStringLiteral("Variables"), QStringLiteral("ThumbDirHistoryCount"), -1), 10);
    const QStringList expected = {"/d4", "/d5", "/d6", "/d7", "/d8", "/d9", "/d10", "/d11", "/d12", "/d2/"};
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(stored(i), expected[i - 1]) << i;

    CMainEdit reloaded;
    reloaded.Serialize(true);
    EXPECT_EQ(reloaded.m_dirHistory, expected);
}

TEST_F(MainEdit, HistoryLoadSkipsEmptyAndRepeatedEntries)
{
    const QString v = QStringLiteral("Variables");
    WriteSettingInt(v, QStringLiteral("ThumbDirHistoryCount"), 4);
    WriteSettingString(v, QStringLiteral("ThumbDirHistory1"), QStringLiteral("/a"));
    WriteSettingString(v, QStringLiteral("ThumbDirHistory3"), QStringLiteral("/b"));
    WriteSettingString(v, QStringLiteral("ThumbDirHistory4"), QStringLiteral("/a"));
    edit().Serialize(true);
    EXPECT_EQ(edit().m_dirHistory, (QStringList{"/a", "/b"}));
}

// Every entry up to the count is read with an empty default: a missing one
// is entered, and a count past ten loads all it names. A damaged count reads
// no further than the table holds entries, so it costs what a sound one does.
TEST_F(MainEdit, HistoryReadsTheCountedEntriesAndADamagedCountNoFurther)
{
    const QString v = QStringLiteral("Variables");
    const QString prefix = QStringLiteral("Variables|ThumbDirHistory");
    for (int i = 1; i <= 12; ++i)
        WriteSettingString(v, QStringLiteral("ThumbDirHistory%1").arg(i), QStringLiteral("/d%1").arg(i));
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QStringLiteral("/d%1").arg(i);
    const struct {
        int count;
        int loaded;
    } cases[] = {{3, 3}, {11, 11}, {12, 12}, {3000000, 12}, {int(0x7FFFFFFF), 12}, {-1, 0}, {int(0x80000000u), 0}};
    for (const auto& c : cases) {
        WriteSettingInt(v, QStringLiteral("ThumbDirHistoryCount"), c.count);
        const qsizetype before = g_settings->entries().size();
        CMainEdit e;
        e.Serialize(true);
        EXPECT_EQ(e.m_dirHistory, twelve.mid(0, c.loaded)) << c.count;
        // The keys read are entered, the section's own beside them; never
        // more history keys than the table held.
        EXPECT_LE(g_settings->entries().size(), 2 * before + 100) << c.count;
    }

    // Entries numbered past what the table holds but within the count load
    // too, in their order, with nothing entered for the numbers between.
    for (int i = 1; i <= 12; ++i)
        g_settings->EraseSetting(prefix + QString::number(i));
    WriteSettingString(v, QStringLiteral("ThumbDirHistory1"), QStringLiteral("/first"));
    WriteSettingString(v, QStringLiteral("ThumbDirHistory90000"), QStringLiteral("/far"));
    WriteSettingString(v, QStringLiteral("ThumbDirHistory700"), QStringLiteral("/middle"));
    WriteSettingString(v, QStringLiteral("ThumbDirHistory0700"), QStringLiteral("/not a number of the count"));
    WriteSettingString(v, QStringLiteral("ThumbDirHistory100001"), QStringLiteral("/past the count"));
    WriteSettingInt(v, QStringLiteral("ThumbDirHistoryCount"), 100000);
    {
        const qsizetype before = g_settings->entries().size();
        CMainEdit e;
        e.Serialize(true);
        EXPECT_EQ(e.m_dirHistory, (QStringList{"/first", "/middle", "/far"}));
        EXPECT_LE(g_settings->entries().size(), 2 * before + 100);
    }
    g_settings->EraseSetting(prefix + QStringLiteral("90000"));
    g_settings->EraseSetting(prefix + QStringLiteral("700"));
    g_settings->EraseSetting(prefix + QStringLiteral("0700"));
    g_settings->EraseSetting(prefix + QStringLiteral("100001"));

    // An entry missing from the file is entered empty and skipped.
    for (int i = 1; i <= 12; ++i)
        g_settings->EraseSetting(prefix + QString::number(i));
    WriteSettingString(v, QStringLiteral("ThumbDirHistory1"), QStringLiteral("/d1"));
    WriteSettingString(v, QStringLiteral("ThumbDirHistory3"), QStringLiteral("/d3"));
    WriteSettingInt(v, QStringLiteral("ThumbDirHistoryCount"), 3);
    edit().Serialize(true);
    EXPECT_EQ(edit().m_dirHistory, (QStringList{"/d1", "/d3"}));
    ASSERT_TRUE(g_settings->entries().contains(prefix + QStringLiteral("2")));
    EXPECT_EQ(g_settings->entries().value(prefix + QStringLiteral("2")), QString());
}

// A brush part with bits outside its field is held to its setter's range:
// composed into the word it would change the other parts. Within its field
// a part stays, and so do a sort mode, an information unit and a split width
// of any value: the browser and the information cabinet give them a meaning.
// What was kept is written back as it was read.
TEST_F(MainEdit, LoadedSizesAreHeldToTheirRangesAndModesKeptAsStored)
{
    const QString v = QStringLiteral("Variables");
    const struct {
        const char* key;
        uint32_t stored;
        int (*loaded)(const CMainEdit&);
        int expected;
        bool kept;  // written back as it was read
    } cases[] = {
        {"BrushSize", 1000, [](const CMainEdit& e) { return e.GetBrushSize(); }, 60, false},
        {"BrushSize", 0xFFFFFFFFu, [](const CMainEdit& e) { return e.GetBrushSize(); }, 0, false},
        {"BrushMargin", 0x7FFFFF00u, [](const CMainEdit& e) { return e.GetBrushMargin(); }, 50, false},
        {"BrushMargin", 0xFFFFFF00u, [](const CMainEdit& e) { return e.GetBrushMargin(); }, 0, false},
        {"BrushShape", 0xFFFFFFFFu, [](const CMainEdit& e) { return e.GetBrushShape(); }, 7, false},
        {"BrushSize", 63, [](const CMainEdit& e) { return e.GetBrushSize(); }, 63, true},
        {"BrushSize", 61, [](const CMainEdit& e) { return e.GetBrushSize(); }, 61, true},
        {"BrushSize", 64, [](const CMainEdit& e) { return e.GetBrushSize(); }, 60, false},
        {"BrushMargin", 63 << 8, [](const CMainEdit& e) { return e.GetBrushMargin(); }, 63, true},
        {"BrushMargin", 51 << 8, [](const CMainEdit& e) { return e.GetBrushMargin(); }, 51, true},
        {"BrushMargin", 64 << 8, [](const CMainEdit& e) { return e.GetBrushMargin(); }, 50, false},
        {"BrushMargin", (60 << 8) | 1, [](const CMainEdit& e) { return e.GetBrushMargin(); }, 50, false},
        // The kind word is not held: its setter takes any word.
        {"BrushType", 0x05000123u, [](const CMainEdit& e) { return e.GetBrushType(); }, 0x05000123, true},
        {"InformationUnit", 6, [](const CMainEdit& e) { return e.m_informationUnit; }, 6, true},
        {"InformationUnit", 5, [](const CMainEdit& e) { return e.m_informationUnit; }, 5, true},
        {"InformationUnit", 0xFFFFFFFFu, [](const CMainEdit& e) { return e.m_informationUnit; }, -1, true},
        {"ThumbSortMode", 1005, [](const CMainEdit& e) { return e.m_thumbSortMode; }, 1005, true},
        {"ThumbSortMode", 1009, [](const CMainEdit& e) { return e.m_thumbSortMode; }, 1009, true},
        {"ThumbSortMode", 1010, [](const CMainEdit& e) { return e.m_thumbSortMode; }, 1010, true},
        {"ThumbSplitWidth", 0x80000000u, [](const CMainEdit& e) { return e.m_thumbSplitWidth; }, INT_MIN, true},
        {"ThumbSplitWidth", 0xFFFFFFFFu, [](const CMainEdit& e) { return e.m_thumbSplitWidth; }, -1, true},
        {"ThumbSplitWidth", 99999, [](const CMainEdit& e) { return e.m_thumbSplitWidth; }, 99999, true},
        {"ThumbSplitWidth", 0x7FFFFFFFu, [](const CMainEdit& e) { return e.m_thumbSplitWidth; }, INT_MAX, true},
        {"ThumbSplitWidth", 250, [](const CMainEdit& e) { return e.m_thumbSplitWidth; }, 250, true},
    };
    for (const auto& c : cases) {
        const QString key = v + QLatin1Char('|') + QLatin1String(c.key);
        g_settings->SetSetting(key, QString::number(c.stored));
        CMainEdit e;
        e.Serialize(true);
        EXPECT_EQ(c.loaded(e), c.expected) << c.key << " " << c.stored;
        e.Serialize(false);
        if (c.kept) {
            EXPECT_EQ(g_settings->entries().value(key), QString::number(c.stored)) << c.key << " " << c.stored;
        }
        g_settings->EraseSetting(key);
    }
}

TEST_F(MainEdit, WithoutAWindowNothingIsForwarded)
{
    ASSERT_EQ(g_mainWindow, nullptr);
    edit().m_placement = std::make_unique<QImage>(4, 4, QImage::Format_RGB32);
    edit().m_placementSize = CGeoSize(4, 4);
    EXPECT_EQ(edit().SetDrawTool(657), 1);
    EXPECT_EQ(edit().GetDrawTool(), 657);
    EXPECT_EQ(edit().m_placement, nullptr);
    EXPECT_EQ(edit().m_placementSize, CGeoSize());
    EXPECT_EQ(edit().FrameCommand(961, 0), 0);
    EXPECT_EQ(edit().ChannelCommand(2, 1), 0);
    EXPECT_EQ(edit().ZoomCommand(752), 0);
    edit().UpdateStatusInfo(255);
    edit().UpdateBrush();
    edit().SetPaneText(1, QStringLiteral("x"));
    edit().SetCabinetTool(601);
    edit().SetCabinetColor(0xFF);
}

class MainEditWithView : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        m_window = std::make_unique<COrvelMainWindow>();
        m_view = new FakeView;
        m_window->addView(m_view);
        m_window->activateView(m_view);
        ASSERT_EQ(m_window->activeView(), m_view);
    }
    void TearDown() override
    {
        delete m_view;
        m_window.reset();
        EditorTest::TearDown();
    }

    std::unique_ptr<COrvelMainWindow> m_window;
    FakeView* m_view = nullptr;
};

TEST_F(MainEditWithView, ToolChangePostsThreeMessagesInOrder)
{
    using Call = FakeView::Call;
    edit().SetDrawTool(603);
    EXPECT_TRUE(m_view->calls.empty());  // delivered after the current event
    edit().SetDrawTool(603);
    QCoreApplication::sendPostedEvents(m_view);
    const std::vector<Call> expected = {{"tool", 0, 603}, {"tool", 1, 603}, {"tool", 2, 603},
                                        {"tool", 0, 603}, {"tool", 1, 603}, {"tool", 2, 603}};
    EXPECT_EQ(m_view->calls, expected);
}

TEST_F(MainEditWithView, FrameChannelAndZoomCommandsReachTheActiveWindow)
{
    using Call = FakeView::Call;
    const struct {
        int id;
        int argument;
        Call call;
    } cases[] = {
        {960, 8, {"addFrame", 1}}, {960, 7, {"addFrame", 0}}, {961, 8, {"deleteFrame"}},
        // 962 carries the left arrow and the move-backward tip, 963 the right arrow.
        {962, 9, {"backward", 1}}, {963, 0, {"forward", 0}}, {964, 0, {"frameProperty"}},
        {965, 4, {"goto", 4}},
    };
    for (const auto& c : cases) {
        m_view->calls.clear();
        EXPECT_EQ(edit().FrameCommand(c.id, c.argument), 1);
        ASSERT_EQ(m_view->calls.size(), 1u) << c.id;
        EXPECT_EQ(m_view->calls[0], c.call) << c.id;
    }
    m_view->calls.clear();
    EXPECT_EQ(edit().FrameCommand(966, 0), 1);
    EXPECT_TRUE(m_view->calls.empty());
    EXPECT_EQ(edit().ChannelCommand(6, 2), 7);
    EXPECT_EQ(edit().ZoomCommand(753), 1);
    EXPECT_EQ(m_view->calls, (std::vector<Call>{{"channel", 6, 2}, {"zoom", 753}}));
}

TEST_F(MainEditWithView, PolylineIsFinishedWhenTheBrushChanges)
{
    using Call = FakeView::Call;
    edit().m_drawTool = 834;
    edit().UpdateBrush();
    edit().SetBrushType(0x2000000);
    EXPECT_EQ(m_view->calls, (std::vector<Call>{{"updateBrush"}, {"finishPoly"}, {"finishPoly"}}));
}

TEST_F(MainEditWithView, StatusPanesShowFrameCanvasAndCount)
{
    m_view->status.frame = CGeoRect(10, 20, 110, 70);
    m_view->status.canvas = CGeoSize(320, 200);
    m_view->status.frameCount = 3;
    edit().UpdateStatusInfo(8);
    EXPECT_EQ(m_view->panes[1], QStringLiteral("(10,20,110,70), (100,50)"));
    EXPECT_EQ(m_view->panes[2], QStringLiteral("(320,200)"));
    EXPECT_EQ(m_view->panes[3], QStringLiteral("3"));

    m_view->panes[1].clear();
    m_view->statusBar = false;
    edit().UpdateStatusInfo(255);
    edit().SetPaneText(1, QStringLiteral("hidden"));
    EXPECT_TRUE(m_view->panes[1].isEmpty());
}
