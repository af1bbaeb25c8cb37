/*
 * Exercises the settings table behind g_settings and its file form: integer, string and pair
 * accessors, defaults entered on read, save and load round trips, text encoding, section order,
 * load rules, and what becomes of files that cannot be settings or cannot be written. Entries are
 * keyed "Section|Name"; the read and write helpers build these keys and fall back to their
 * defaults when no table exists. The fixture creates the global table before each test and
 * destroys it after, and SaveAndReload proves a saved file restores the same values into a fresh
 * table. Warnings go to ScopedScriptedUi, and failing writes are driven by a file standing where a
 * folder should be or by a file size limit.
 */
#include "foundation/core/settings.h"
#include "foundation/core/store.h"

#include "support/scripted_ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

const QString kHeader = QString::fromLatin1(kSettingsHeaderName);

// A missing or unreadable file reads as no bytes, so a check for empty contents cannot tell it
// from an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opens and every byte is written.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class Settings : public ::testing::Test {
protected:
    void SetUp() override { CreateGlobalSettings(); }
    void TearDown() override { DestroyGlobalSettings(); }

    // Lives in the temporary folder, which goes away with the fixture.
    QString path() const { return m_dir.filePath(QStringLiteral(".orvelrc")); }
    // Saves g_settings, then loads the file into a fresh table.
    void SaveAndReload()
    {
        // A failing ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(g_settings->SaveSettingsFile(path(), kHeader));
        DestroyGlobalSettings();
        CreateGlobalSettings();
        ASSERT_TRUE(g_settings->LoadSettingsFile(path(), kHeader));
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(Settings, IntegersAsUnsignedDecimal)
{
    WriteSettingInt("Variables", "Minus", -1);
    WriteSettingInt("Variables", "Big", 2000000000);
    // Integers are stored as unsigned 32-bit decimal, so -1 becomes 4294967295.
    EXPECT_EQ(g_settings->SettingValue("Variables|Minus"), QStringLiteral("4294967295"));
    SaveAndReload();
    EXPECT_EQ(ReadSettingInt("Variables", "Minus", 5), -1);
    EXPECT_EQ(ReadSettingInt("Variables", "Big", 5), 2000000000);

    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"-1", 0}, {" +7 ", 7}, {"abc", 0}, {"4294967296", 0}, {"4294967295", -1}, {"12x", 0}, {"0", 0},
    };
    // Only unsigned decimal within 32 bits is read: a '-', letters, trailing characters or
    // 4294967296 give 0 rather than the default 99, while blanks and a '+' are accepted.
    for (const Case& c : cases) {
        g_settings->SetSetting("Hand|Typed", QString::fromLatin1(c.text));
        EXPECT_EQ(ReadSettingInt("Hand", "Typed", 99), c.value) << c.text;
    }
}

TEST_F(Settings, MissingValuesEnterTheirDefaults)
{
    EXPECT_EQ(ReadSettingInt("Variables", "BrushSize", 12), 12);
    QString text;
    // The default is entered and its length, 7, returned.
    EXPECT_EQ(ReadSettingStringDef("Variables", "LastDir", text, QStringLiteral("/home/u")), 7);
    EXPECT_EQ(text, QStringLiteral("/home/u"));
    g_settings->SetSetting("Variables|Empty", QString());
    // An empty value counts as missing; the default -2 is entered and saved as 4294967294.
    EXPECT_EQ(ReadSettingInt("Variables", "Empty", -2), -2);

    ASSERT_TRUE(g_settings->SaveSettingsFile(path(), kHeader));
    // Header, then each section line followed by its "name = value" lines in key order, with no
    // final line feed.
    EXPECT_EQ(ReadFile(path()),
              QByteArray("# Orvel-Infomation-file\n[Variables]\nBrushSize = 12\nEmpty = 4294967294\nLastDir = /home/u"));
}

TEST_F(Settings, Strings)
{
    QString out = QStringLiteral("x");
    EXPECT_EQ(ReadSettingString("S", "Absent", out), -1);
    EXPECT_TRUE(out.isEmpty());
    // An absent key is entered with an empty value.
    EXPECT_TRUE(g_settings->entries().contains("S|Absent"));
    // HasSetting is false for an entry whose value is empty.
    EXPECT_FALSE(g_settings->HasSetting("S|Absent"));

    WriteSettingString("S", "Null", QStringLiteral("NULL"));
    out = QStringLiteral("x");
    EXPECT_EQ(ReadSettingString("S", "Null", out), -1); // indistinguishable from absent
    EXPECT_TRUE(out.isEmpty());

    WriteSettingString("S", "Name", QStringLiteral("abc"));
    EXPECT_EQ(ReadSettingString("S", "Name", out), 3);
    EXPECT_EQ(out, QStringLiteral("abc"));
    // A default never replaces a value already present.
    EXPECT_EQ(ReadSettingStringDef("S", "Name", out, QStringLiteral("default")), 3);
    EXPECT_EQ(out, QStringLiteral("abc"));

    g_settings->EraseSetting("S|Name");
    EXPECT_FALSE(g_settings->entries().contains("S|Name"));
}

TEST_F(Settings, ValuesSurviveSaveAndLoadVerbatim)
{
    const QString korean = QString::fromUtf8("한국어 텍스트");
    struct Case {
        const char* key;
        QString value;
    } cases[] = {
        {"Dir", QStringLiteral("/home/u/a=b|c")},
        {"Spaces", QStringLiteral("  two  blanks  and trailing  ")},
        {"Korean", korean},
        {"Greek", QString::fromUtf8("/tmp/Ωμέγα/φωτο.gif")},
        {"Long", QString(4000, QLatin1Char('x'))},
        {"Hash", QStringLiteral("#not a comment")},
    };
    // Values holding '=', '|', leading or trailing blanks, a leading '#', non-Latin text or 4000
    // characters must all come back unchanged.
    for (const Case& c : cases)
        WriteSettingString("Variables", QString::fromLatin1(c.key), c.value);
    SaveAndReload();
    for (const Case& c : cases) {
        QString out;
        EXPECT_EQ(ReadSettingString("Variables", QString::fromLatin1(c.key), out), c.value.size()) << c.key;
        EXPECT_EQ(out, c.value) << c.key;
    }
    // Written as UTF-8.
    EXPECT_TRUE(ReadFile(path()).contains(korean.toUtf8()));
}

TEST_F(Settings, LineFeedInValueStaysInItsEntry)
{
    // Each line feed is saved as a space, so the text inside cannot become a section or an entry
    // and BrushSize keeps 3.
    WriteSettingString("Variables", "LastDrawText", QStringLiteral("a\n[Variables]\nBrushSize = 60"));
    WriteSettingInt("Variables", "BrushSize", 3);
    SaveAndReload();
    EXPECT_EQ(ReadSettingInt("Variables", "BrushSize", 0), 3);
    QString out;
    ReadSettingString("Variables", "LastDrawText", out);
    EXPECT_EQ(out, QStringLiteral("a [Variables] BrushSize = 60"));
}

TEST_F(Settings, ReadsFileWrittenInEucKr)
{
    // "한글 이름" in EUC-KR: not valid UTF-8, so the file is read as EUC-KR.
    const QByteArray euckr = QByteArray::fromHex("c7d1b1db20c0ccb8a7");
    ASSERT_TRUE(WriteFile(path(), "# Orvel-Infomation-file\n[Variables]\nLastDrawText = " + euckr + "\nBrushSize = 9"));
    ASSERT_TRUE(g_settings->LoadSettingsFile(path(), kHeader));
    QString out;
    ReadSettingString("Variables", "LastDrawText", out);
    EXPECT_EQ(out, QString::fromUtf8("한글 이름"));
    // The line after the EUC-KR value must still parse.
    EXPECT_EQ(ReadSettingInt("Variables", "BrushSize", 0), 9);
    // The next save writes it as UTF-8.
    ASSERT_TRUE(g_settings->SaveSettingsFile(path(), kHeader));
    EXPECT_TRUE(ReadFile(path()).contains(QString::fromUtf8("한글 이름").toUtf8()));
}

TEST_F(Settings, SectionsSortByCharacterCodes)
{
    // The table is ordered by the whole "Section|Name" key, which sets the order of sections in
    // the file.
    WriteSettingInt("A", "x", 1);
    WriteSettingInt("AB", "y", 2);
    ASSERT_TRUE(g_settings->SaveSettingsFile(path(), kHeader));
    // 'B' sorts before '|', so the group AB comes first.
    EXPECT_EQ(ReadFile(path()), QByteArray("# Orvel-Infomation-file\n[AB]\ny = 2\n[A]\nx = 1"));
}

TEST_F(Settings, LoadRules)
{
    ASSERT_TRUE(WriteFile(path(),
                          "# Orvel-Infomation-file\n"
                          "first = 1\n"  // a section change to the empty section
                          "second = 2\n" // stored under the empty section
                          "[G]\n"
                          "k = v\n"
                          "k = later\n"
                          "[G]\n" // repeats the section: an entry named G
                          "[H]\n"
                          "m = 1"));
    ASSERT_TRUE(g_settings->LoadSettingsFile(path(), kHeader));
    // The first line after the header is taken as a section line whatever it holds, so "first" is
    // lost; a repeated key keeps its last value, and a repeated section line becomes an entry
    // named after the section with an empty value.
    const QMap<QString, QString> expected = {
        {"|second", "2"}, {"G|k", "later"}, {"G|G", ""}, {"H|m", "1"},
    };
    EXPECT_EQ(g_settings->entries(), expected);
}

TEST_F(Settings, EmptySectionSurvivesSaveAndLoad)
{
    g_settings->SetSetting("|first", "1");
    g_settings->SetSetting("|second", "2");
    WriteSettingInt("G", "k", 3);
    SaveAndReload();
    // A saved file, unlike the hand-written one above, keeps every entry of the empty section, the
    // first included.
    EXPECT_EQ(g_settings->SettingValue("|first"), QStringLiteral("1"));
    EXPECT_EQ(g_settings->SettingValue("|second"), QStringLiteral("2"));
    EXPECT_EQ(ReadSettingInt("G", "k", 0), 3);
}

TEST_F(Settings, LoadFailureLeavesTableAlone)
{
    WriteSettingInt("Variables", "Kept", 4);
    // A missing file fails quietly: no message is left.
    EXPECT_FALSE(g_settings->LoadSettingsFile(m_dir.filePath(QStringLiteral("missing")), kHeader));
    EXPECT_EQ(g_settings->LoadMessage(), QString());
    ASSERT_TRUE(WriteFile(path(), "# Another-file\n[Variables]\nKept = 5"));
    EXPECT_FALSE(g_settings->LoadSettingsFile(path(), kHeader));
    // The file with a foreign header fails too, and the value set before loading is kept.
    EXPECT_EQ(ReadSettingInt("Variables", "Kept", 0), 4);
}

// A file that cannot be settings (far larger than any, or one without the
// header) is set aside whole under another name, the table stays as it was,
// and the next save writes a settings file of its own size where it was. An
// empty file and one just at the bound are no such file; a folder of the
// name is left where it is, and a save there fails with the warning.
TEST_F(Settings, FilesThatCannotBeSettingsAreSetAsideWhole)
{
    const QByteArray header = "# Orvel-Infomation-file\n[Variables]\nLastDrawText = ";
    const qsizetype bound = qsizetype(Store::kMaxReadBytes);
    const struct {
        const char* name;
        QByteArray bytes;   // empty with folder false: an empty file
        bool folder;
        bool loaded;
        bool setAside;
    } cases[] = {
        {"one line past the bound", header + QByteArray(bound + 1 - header.size(), 'x'), false, false, true},
        {"one line at the bound", header + QByteArray(bound - header.size(), 'x'), false, true, false},
        {"64 MB without a header", QByteArray("Width = 170\n").repeated((64 << 20) / 12), false, false, true},
        {"recent files past the bound",
         "# Orvel-Infomation-file\n[RecentFileList]\n" + QByteArray("File9 = /pictures/a picture.png\n").repeated(bound / 32),
         false, false, true},
        {"another program's file", "# Another-file\n[Variables]\nKept = 5", false, false, true},
        {"an empty file", QByteArray(), false, false, false},
        {"a folder", QByteArray(), true, false, false},
    };
    // Each row starts from a fresh table holding only Kept, so a failed load can be seen to add
    // nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyGlobalSettings();
        CreateGlobalSettings();
        QTemporaryDir home;
        const QString rc = home.filePath(QStringLiteral(".orvelrc"));
        if (c.folder)
            ASSERT_TRUE(QDir().mkpath(rc));
        else
            ASSERT_TRUE(WriteFile(rc, c.bytes));
        WriteSettingInt("Variables", "Kept", 4);

        EXPECT_EQ(g_settings->LoadSettingsFile(rc, kHeader), c.loaded);
        const QString aside = rc + QStringLiteral(".set-aside");
        if (c.loaded) {
            // At the bound the whole value comes back, bound minus the header bytes long.
            EXPECT_EQ(g_settings->SettingValue("Variables|LastDrawText").size(), bound - header.size());
            EXPECT_FALSE(QFileInfo::exists(aside));
            continue;
        }
        EXPECT_EQ(ReadSettingInt("Variables", "Kept", 0), 4);
        // Kept is the only entry, so nothing of the rejected file was taken in.
        EXPECT_EQ(g_settings->entries().size(), 1);
        if (!c.setAside) {
            EXPECT_EQ(g_settings->LoadMessage(), QString());
            EXPECT_FALSE(QFileInfo::exists(aside));
            if (c.folder) {
                ScopedScriptedUi ui;
                EXPECT_FALSE(g_settings->SaveSettingsFile(rc, kHeader));
                EXPECT_EQ(ui.ui.warnings.size(), 1u);
                EXPECT_TRUE(QFileInfo(rc).isDir());
            }
            continue;
        }
        // Without a catalogue the message is its key and the place.
        EXPECT_EQ(g_settings->LoadMessage(), QStringLiteral("SIDS_SETTINGS_ASIDE ") + aside);
        EXPECT_FALSE(QFileInfo::exists(rc));
        // The set-aside file holds the original bytes, and the save below leaves them so.
        EXPECT_TRUE(ReadFile(aside) == c.bytes);
        ASSERT_TRUE(g_settings->SaveSettingsFile(rc, kHeader));
        EXPECT_EQ(ReadFile(rc), QByteArray("# Orvel-Infomation-file\n[Variables]\nKept = 4"));
        EXPECT_TRUE(ReadFile(aside) == c.bytes);
    }
}

// A name already taken beside the file is never replaced; where every name
// is taken the file stays, and no save of this run writes over it.
TEST_F(Settings, FileSetAsideNeverReplacesAnotherAndOneThatCannotGoStays)
{
    ScopedScriptedUi ui;
    const QByteArray damaged = "no header at all";
    ASSERT_TRUE(WriteFile(path(), damaged));
    ASSERT_TRUE(WriteFile(path() + QStringLiteral(".set-aside"), "an earlier one"));
    // The first name is taken, so the file moves to the next one, ending in "-2".
    EXPECT_FALSE(g_settings->LoadSettingsFile(path(), kHeader));
    EXPECT_EQ(ReadFile(path() + QStringLiteral(".set-aside")), QByteArray("an earlier one"));
    EXPECT_EQ(ReadFile(path() + QStringLiteral(".set-aside-2")), damaged);

    ASSERT_TRUE(WriteFile(path(), damaged));
    // With ".set-aside" and "-2" to "-100" all taken, no name is left.
    for (int n = 3; n <= 100; ++n)
        ASSERT_TRUE(WriteFile(path() + QStringLiteral(".set-aside-%1").arg(n), "taken"));
    EXPECT_FALSE(g_settings->LoadSettingsFile(path(), kHeader));
    EXPECT_EQ(g_settings->LoadMessage(), QStringLiteral("SIDS_SETTINGS_KEPT ") + path());
    WriteSettingInt("Variables", "BrushSize", 3);
    // A file that could not be set aside is never written over; the save fails with one warning.
    EXPECT_FALSE(g_settings->SaveSettingsFile(path(), kHeader));
    EXPECT_EQ(ReadFile(path()), damaged);
    EXPECT_EQ(ui.ui.warnings.size(), 1u);
    // Elsewhere the table still saves.
    EXPECT_TRUE(g_settings->SaveSettingsFile(m_dir.filePath(QStringLiteral("other")), kHeader));
}

TEST_F(Settings, Pairs)
{
    const CGeoPoint written[] = {{-5, 10}, {20, -30}, {0, 7}};
    WriteSettingPairs("P", "List", written, 3);
    // Each number is followed by a comma, the last included.
    EXPECT_EQ(g_settings->SettingValue("P|List"), QStringLiteral("-5,10,20,-30,0,7,"));
    CGeoPoint read[3];
    EXPECT_EQ(ReadSettingPairs("P", "List", read, 3), 3);
    EXPECT_EQ(read[1], CGeoPoint(20, -30));

    struct Case {
        const char* text;
        int result;
        CGeoPoint second;
    } cases[] = {
        {"1,2,3,4,", 2, {3, 4}},
        {"10,20,30,", 1, {30, -1}}, // the half pair's x is written
        {"10,20,30", 1, {-1, -1}},  // no comma after 30: untouched
        {"1,2,3,4,5,6,", 2, {3, 4}},
        {",1,2,", 0, {-1, -1}},
        {"NULL", -1, {-1, -1}},
        {"", -1, {-1, -1}},
    };
    // Reading stops at the given count; a lone x is still written into the pair, a number without
    // a comma after it is ignored, a leading comma yields 0 pairs, and "NULL" or empty text gives
    // -1.
    for (const Case& c : cases) {
        g_settings->SetSetting("P|Case", QString::fromLatin1(c.text));
        CGeoPoint pairs[2] = {{-1, -1}, {-1, -1}};
        EXPECT_EQ(ReadSettingPairs("P", "Case", pairs, 2), c.result) << c.text;
        EXPECT_EQ(pairs[1], c.second) << c.text;
    }
}

TEST_F(Settings, AccessorsWithoutTableUseDefaults)
{
    // With no table, reads give their defaults and the write below must do nothing harmful.
    DestroyGlobalSettings();
    EXPECT_EQ(ReadSettingInt("Variables", "BrushSize", 12), 12);
    QString out;
    EXPECT_EQ(ReadSettingString("Variables", "Name", out), -1);
    EXPECT_EQ(ReadSettingStringDef("Variables", "Name", out, QStringLiteral("abc")), 3);
    WriteSettingInt("Variables", "BrushSize", 3);
    CGeoPoint p[1];
    EXPECT_EQ(ReadSettingPairs("P", "List", p, 1), -1);
}

TEST_F(Settings, WriteIntoUnwritableFolderFailsAndWarns)
{
    ScopedScriptedUi ui;
    // A regular file where the folder should be: no user, root included, can
    // create a file under it.
    const QString notAFolder = m_dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(WriteFile(notAFolder, "a file"));
    // The parent is a regular file, so creating anything under it fails for every user.
    const QString target = notAFolder + QStringLiteral("/.orvelrc");
    WriteSettingInt("Variables", "BrushSize", 3);

    EXPECT_FALSE(g_settings->SaveSettingsFile(target, kHeader));
    ASSERT_EQ(ui.ui.warnings.size(), 1u);
    EXPECT_EQ(ui.ui.warnings[0].caption, QStringLiteral("Orvel"));
    // The warning names the file that could not be written, the blocking file is untouched and the
    // table keeps its value.
    EXPECT_TRUE(ui.ui.warnings[0].text.contains(target)) << qPrintable(ui.ui.warnings[0].text);
    EXPECT_EQ(ReadFile(notAFolder), QByteArray("a file"));
    EXPECT_EQ(ReadSettingInt("Variables", "BrushSize", 0), 3);
}

TEST_F(Settings, WriteFailingPartWayKeepsEarlierFile)
{
    ScopedScriptedUi ui;
    const QByteArray earlier = "# Orvel-Infomation-file\n[Variables]\nBrushSize = 12";
    ASSERT_TRUE(WriteFile(path(), earlier));
    // Enough settings that the write cannot finish under a 4 KiB file size
    // limit, which holds for root as well (the disk-full case).
    for (int i = 0; i < 200; ++i)
        WriteSettingString("Variables", QStringLiteral("Key%1").arg(i), QString(60, QLatin1Char('v')));

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that passing the limit makes the write fail instead of ending the
    // process; the limit and handler are restored right after the save.
    void (*savedHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = g_settings->SaveSettingsFile(path(), kHeader);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(saved_ok) << ReadFile(path()).size();
    EXPECT_EQ(ui.ui.warnings.size(), 1u);
    // The earlier file must be whole, not cut off at the limit.
    EXPECT_EQ(ReadFile(path()), earlier);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
