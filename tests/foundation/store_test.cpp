/*
 * Tests the Store settings file on both sides. Reading checks the header line and reports a read
 * state, then yields group, key and value records. Writing builds a file that appears at the path
 * only on commit. Small helpers write and read raw bytes in a temporary folder, and ReadAll drains
 * a read Store so whole record lists can be compared.
 */
#include "foundation/core/store.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The file-name word handed to every Store here; a header line is accepted only when it carries
// this word as its second word.
constexpr char kName[] = "Orvel-Infomation-file";

// A failed open or short write is reported without stopping the test, and the path is still
// returned, so the Store under test then fails on its own.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("settings"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << qPrintable(path);
    return path;
}

// A file that cannot be opened reads as empty bytes, so a missing file compares unequal to any
// expected content but the empty one.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The defaulted equality lets EXPECT_EQ compare whole vectors of records, and PrintTo below makes
// gtest print a mismatch as readable text.
struct Record {
    QString group, key, value;
    bool operator==(const Record&) const = default;
};

void PrintTo(const Record& r, std::ostream* os)
{
    *os << "[" << qPrintable(r.group) << "] '" << qPrintable(r.key) << "' = '" << qPrintable(r.value) << "'";
}

// group(), key() and value() describe the entry the last successful readEntry() stopped on, so
// they must be read right after each call, before the next one.
std::vector<Record> ReadAll(Store& store)
{
    std::vector<Record> records;
    while (store.readEntry())
        records.push_back({store.group(), store.key(), store.value()});
    return records;
}

} // namespace

// The cases expect the name to match case-insensitively with any blanks around it. A word "v" or
// "version" in any case introduces the version, which is the next word or empty if there is none.
// Without that word the version reads as "NONE", whatever else follows.
TEST(Store, Headers)
{
    struct Case {
        const char* firstLine;
        bool ok;
        const char* version;
    } cases[] = {
        {"# Orvel-Infomation-file", true, "NONE"},
        {"#    oRVEL-infomation-FILE   ", true, "NONE"},
        {"## Orvel-Infomation-file", true, "NONE"},
        {"# Orvel-Infomation-file V 3", true, "3"},
        {"# Orvel-Infomation-file version 2.1", true, "2.1"},
        {"# Orvel-Infomation-file v", true, ""},
        {"# Orvel-Infomation-file extra", true, "NONE"},
        {"#Orvel-Infomation-file", false, ""}, // the second word is not the name
        {"# Other-file", false, ""},
        {"Orvel-Infomation-file", false, ""},
        {"", false, ""}, // a blank first line is a missing header
        {"#", false, ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = WriteFile(dir, QByteArray(c.firstLine) + "\n[G]\nk = v");
        Store store(Store::ModeRead, path, QString::fromLatin1(kName), QString());
        EXPECT_EQ(store.isOk(), c.ok) << c.firstLine;
        // A rejected header yields no entries, even though a valid group and entry follow it.
        if (c.ok)
            EXPECT_EQ(store.version(), QString::fromLatin1(c.version)) << c.firstLine;
        else
            EXPECT_FALSE(store.readEntry()) << c.firstLine;
    }
}

TEST(Store, MissingFile)
{
    Store store(Store::ModeRead, QStringLiteral("/nonexistent/orvel/settings"), QString::fromLatin1(kName),
                QString());
    EXPECT_FALSE(store.isOk());
    EXPECT_FALSE(store.readEntry());
    // A default-constructed Store has no file and refuses to read, write or report ok.
    Store none;
    EXPECT_FALSE(none.isOk());
    EXPECT_FALSE(none.readEntry());
    EXPECT_FALSE(none.writeEntry(QStringLiteral("k"), QStringLiteral("v")));
}

// A read pass says what it found; a file past the bound, or a device or a
// pipe, is not read at all; a folder cannot be read.
TEST(Store, ReadStates)
{
    // The header with its "k = " takes 28 bytes, so the file "at the bound" holds bound minus 28
    // 'v' bytes and is exactly kMaxReadBytes long.
    const QByteArray header = "# Orvel-Infomation-file\nk = ";
    const qsizetype bound = qsizetype(Store::kMaxReadBytes);
    const struct {
        const char* name;
        QByteArray bytes;
        bool folder;
        Store::ReadState state;
    } cases[] = {
        {"at the bound", header + QByteArray(bound - header.size(), 'v'), false, Store::ReadDone},
        {"one past the bound", header + QByteArray(bound + 1 - header.size(), 'v'), false, Store::ReadTooLarge},
        {"a folder", QByteArray(), true, Store::ReadFailed},
        {"no header", "k = v", false, Store::ReadBadHeader},
        {"empty", QByteArray(), false, Store::ReadBadHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = c.folder ? dir.path() : WriteFile(dir, c.bytes);
        Store store(Store::ModeRead, path, QString::fromLatin1(kName), QString());
        EXPECT_EQ(store.readState(), c.state);
        // Only ReadDone lets entries through; every other state leaves value() empty, and a file
        // at the bound keeps its whole value.
        EXPECT_EQ(store.isOk(), c.state == Store::ReadDone);
        EXPECT_EQ(store.readEntry(), c.state == Store::ReadDone);
        EXPECT_EQ(store.value().size(), c.state == Store::ReadDone ? bound - header.size() : 0);
    }
    // A path that does not exist reports ReadMissing, unlike a folder, which exists but reports
    // ReadFailed.
    Store missing(Store::ModeRead, QStringLiteral("/nonexistent/orvel/settings"), QString::fromLatin1(kName), QString());
    EXPECT_EQ(missing.readState(), Store::ReadMissing);

    // A pipe is never opened: with no writer a read would wait for ever.
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // Uses POSIX mkfifo; if the pipe cannot be made, the test stops here rather than check a plain
    // file.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Store piped(Store::ModeRead, pipe, QString::fromLatin1(kName), QString());
    EXPECT_EQ(piped.readState(), Store::ReadTooLarge);
    EXPECT_FALSE(piped.isOk());
}

TEST(Store, Records)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir,
                                   "# Orvel-Infomation-file\n"
                                   "before = 1\n"
                                   "\n"
                                   "   \t \n"
                                   "# a comment\n"
                                   "   #indented comment = x\n"
                                   "[Variables]\n"
                                   "   one   two  three   =   x   y  \n"
                                   "k=v\n"
                                   "k =v\n"
                                   "k =v w\n"
                                   "lone\n"
                                   "empty = \n"
                                   "[Two   Words]\n"
                                   "dir = /home/u/my  photos = old|new\r\n"
                                   "last = end");
    Store store(Store::ModeRead, path, QString::fromLatin1(kName), QString());
    ASSERT_TRUE(store.isOk());
    // Lines before any group get an empty group, and a group line yields a record whose key is the
    // group name. Blank lines and lines starting with '#', indented or not, yield nothing. '='
    // separates only as a word of its own, a CR before the LF is dropped, and a last line with no
    // newline is still read.
    const std::vector<Record> expected = {
        {"", "before", "1"},
        {"Variables", "Variables", ""},
        // Key words joined by one blank; the value after the '=' word and
        // one blank is kept verbatim.
        {"Variables", "one two three", "  x   y  "},
        {"Variables", "k=v", ""},
        {"Variables", "k", ""}, // text glued to '=' goes with it
        {"Variables", "k", "w"},
        {"Variables", "lone", ""},
        {"Variables", "empty", ""},
        {"Two Words", "Two Words", ""},
        {"Two Words", "dir", "/home/u/my  photos = old|new"},
        {"Two Words", "last", "end"},
    };
    EXPECT_EQ(ReadAll(store), expected);
    // Once the records run out, reading stays finished.
    EXPECT_FALSE(store.readEntry());
}

TEST(Store, LongLinesAreWhole)
{
    // A 3000-character value ending in text shaped like a group and an entry must come back as one
    // record.
    const QString longValue = QString(3000, QLatin1Char('a')) + QStringLiteral(" [X] = b");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings"));
    {
        Store store(Store::ModeWrite, path, QString::fromLatin1(kName), QString());
        ASSERT_TRUE(store.isOk());
        EXPECT_TRUE(store.writeGroup(QStringLiteral("G")));
        EXPECT_TRUE(store.writeEntry(QStringLiteral("long"), longValue));
        EXPECT_TRUE(store.writeEntry(QStringLiteral("next"), QStringLiteral("1")));
        // Committing inside the block destroys the writer before the file is read back.
        ASSERT_TRUE(store.commit());
    }
    Store store(Store::ModeRead, path, QString::fromLatin1(kName), QString());
    const std::vector<Record> expected = {{"G", "G", ""}, {"G", "long", longValue}, {"G", "next", "1"}};
    EXPECT_EQ(ReadAll(store), expected);
}

TEST(Store, WrittenFileIsExact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings"));
    Store store(Store::ModeWrite, path, QString::fromLatin1(kName), QString());
    ASSERT_TRUE(store.isOk());
    EXPECT_TRUE(store.writeGroup(QStringLiteral("Variables")));
    EXPECT_TRUE(store.writeEntry(QStringLiteral("BrushSize"), QStringLiteral("12")));
    EXPECT_TRUE(store.writeEntry(QStringLiteral("Depth"), 7));
    EXPECT_TRUE(store.commit());
    // The written file is the header line, then "[group]" and "key = value" lines joined by single
    // newlines, with none at the end; an int value is written in decimal.
    EXPECT_EQ(ReadFile(path), QByteArray("# Orvel-Infomation-file\n[Variables]\nBrushSize = 12\nDepth = 7"));

    // A second writer on the same path replaces the file wholly. The version goes after " v " in
    // the header, and a comment is '#' with no blank. appendText and appendInt add ", "-separated
    // items to the last entry's value.
    Store versioned(Store::ModeWrite, path, QString::fromLatin1(kName), QStringLiteral("2"));
    EXPECT_TRUE(versioned.writeComment(QStringLiteral("note")));
    EXPECT_TRUE(versioned.writeEntry(QStringLiteral("k"), QStringLiteral("a")));
    EXPECT_TRUE(versioned.appendText(QStringLiteral("b")));
    EXPECT_TRUE(versioned.appendInt(-3));
    EXPECT_TRUE(versioned.commit());
    EXPECT_EQ(ReadFile(path), QByteArray("# Orvel-Infomation-file v 2\n#note\nk = a, b, -3"));
}

TEST(Store, UncommittedWriteKeepsOldFile)
{
    QTemporaryDir dir;
    const QByteArray old = "# Orvel-Infomation-file\n[G]\nk = old";
    const QString path = WriteFile(dir, old);
    {
        Store store(Store::ModeWrite, path, QString::fromLatin1(kName), QString());
        ASSERT_TRUE(store.isOk());
        // The Store is destroyed without commit, so the bytes written earlier must stay.
        store.writeEntry(QStringLiteral("k"), QStringLiteral("new"));
    }
    EXPECT_EQ(ReadFile(path), old);
}

TEST(Store, LineBreakCannotStartARecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings"));
    {
        Store store(Store::ModeWrite, path, QString::fromLatin1(kName), QString());
        store.writeGroup(QStringLiteral("Variables"));
        store.writeEntry(QStringLiteral("LastDrawText"), QStringLiteral("a\n[Evil]\r\nBrushSize = 60"));
        ASSERT_TRUE(store.commit());
    }
    Store store(Store::ModeRead, path, QString::fromLatin1(kName), QString());
    // Each line break in a value is written as blanks, LF as one and CRLF as two, so "[Evil]"
    // stays inside the value rather than opening a group.
    const std::vector<Record> expected = {
        {"Variables", "Variables", ""},
        {"Variables", "LastDrawText", "a [Evil]  BrushSize = 60"},
    };
    EXPECT_EQ(ReadAll(store), expected);
}

TEST(Store, WriteIntoMissingFolderFails)
{
    QTemporaryDir dir;
    // The writer creates no folders: with the parent missing it is not ok, and both writeEntry and
    // commit fail.
    Store store(Store::ModeWrite, dir.filePath(QStringLiteral("no/such/folder/settings")), QString::fromLatin1(kName),
                QString());
    EXPECT_FALSE(store.isOk());
    EXPECT_FALSE(store.writeEntry(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(store.commit());
}
