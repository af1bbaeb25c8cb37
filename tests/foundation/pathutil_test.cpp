/*
 * Checks the string helpers for paths and setting values: placeholder substitution, file type from
 * the extension, getting and removing extensions, stripping directories, the absolute test,
 * joining, splitting at a separator and exact list lookup. Most tests are tables whose rows pin
 * the edge cases, and helpers that change a string in place are judged by the value they leave in
 * it.
 */
#include "foundation/core/pathutil.h"

#include <gtest/gtest.h>

TEST(PathUtil, SubstituteArg)
{
    struct Case {
        const char* templ;
        const char* expected;
    } cases[] = {
        {"Border '%' has overlapping ID", "Border 'leaf' has overlapping ID"},
        {"% is missing", "leaf is missing"},
        {"No placeholder", "No placeholder leaf"},
        {"% and %", "leaf and %"}, // only the first
        {"", " leaf"},
    };
    for (const Case& c : cases) {
        QString out;
        // The in-place and returning forms must agree on every row; a template without '%' gets
        // the argument after one space, even when empty.
        SubstituteArg(out, QString::fromUtf8(c.templ), QStringLiteral("leaf"));
        EXPECT_EQ(out, QString::fromUtf8(c.expected)) << c.templ;
        EXPECT_EQ(SubstituteArg(QString::fromUtf8(c.templ), QStringLiteral("leaf")), out);
    }
}

TEST(PathUtil, FileTypeFromName)
{
    struct Case {
        const char* path;
        int type;
    } cases[] = {
        {"photo.JPG", FileTypeJpeg}, {"a.jpeg", FileTypeJpeg}, {"/d.x/f", FileTypeUnknown},
        {"f.", FileTypeUnknown},     {"x.tiff", FileTypeTiff}, {".bi", FileTypeUnknown},
        {"a.bi", FileTypeBi},        {"a.Bmp", FileTypeBmp},   {"a.gif", FileTypeGif},
        {"a.tga", FileTypeTga},      {"a.pcx", FileTypePcx},   {"a.xbm", FileTypeXbm},
        {"a.xpm", FileTypeXpm},      {"a.png", FileTypePng},   {"a.pnm", FileTypePnm},
        {"a.tif", FileTypeUnknown},  {"noext", FileTypeUnknown}, {"", FileTypeUnknown},
        {"/home/u/pics.old/cat.png", FileTypePng}, {"/home/u/.gif", FileTypeGif},
    };
    // Matching ignores case and only "tiff" counts, not "tif"; a dot in a directory does not start
    // an extension, and a dot that is the first character of the whole string does not either,
    // while one just after a '/' does.
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeFromName(QString::fromUtf8(c.path)), c.type) << c.path;
}

TEST(PathUtil, GetAndRemoveExtension)
{
    struct Case {
        const char* path;
        bool has;
        const char* extension;
        const char* removed;
    } cases[] = {
        {"a.png", true, "png", "a"},
        {"/d/a.b.gif", true, "gif", "/d/a.b"},
        {"f.", true, "", "f"},
        {"/home/a.b/photo", false, "", "/home/a"}, // no extension, but the cut is at the last '.'
        {".hidden", false, "", ""},                // the first character
        {"/d/.gif", true, "gif", "/d/"},            // after the last '/', not the first character
        {"plain", false, "", "plain"},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        // GetExtension writes its output only when it returns true, so on false the marker must
        // survive.
        QString extension = QStringLiteral("untouched");
        EXPECT_EQ(GetExtension(QString::fromUtf8(c.path), extension), c.has) << c.path;
        EXPECT_EQ(extension, c.has ? QString::fromUtf8(c.extension) : QStringLiteral("untouched")) << c.path;
        QString path = QString::fromUtf8(c.path);
        // RemoveExtension cuts at the last '.' anywhere in the string, so it can cut into a
        // directory name or leave only the directory.
        RemoveExtension(path);
        EXPECT_EQ(path, QString::fromUtf8(c.removed)) << c.path;
    }
}

TEST(PathUtil, StripDirectoryAndAbsolute)
{
    QString p = QStringLiteral("/a/b/c.gif");
    StripDirectory(p);
    EXPECT_EQ(p, QStringLiteral("c.gif"));
    p = QStringLiteral("c.gif");
    StripDirectory(p);
    EXPECT_EQ(p, QStringLiteral("c.gif"));
    p = QStringLiteral("/a/");
    // Only text after the last '/' is kept, so a trailing slash leaves an empty string.
    StripDirectory(p);
    EXPECT_EQ(p, QString());

    EXPECT_TRUE(IsAbsolutePath(QStringLiteral("/x")));
    EXPECT_FALSE(IsAbsolutePath(QStringLiteral("x/y")));
    EXPECT_FALSE(IsAbsolutePath(QString()));
}

TEST(PathUtil, JoinPath)
{
    struct Case {
        const char* dir;
        const char* name;
        const char* expected;
    } cases[] = {
        {"/d", "n", "/d/n"},
        {"/d/", "n", "/d/n"},
        {"", "n", "n"},
        {"/d", "", "/d"},
        {"/d", "/abs/n", "/abs/n"},
        {"/x", "module/orvel.rc", "/x/module/orvel.rc"},
        {"/x/", "module/orvel.rc", "/x/module/orvel.rc"},
    };
    // One '/' is added only when dir lacks it; an empty dir gives the name, an empty name leaves
    // dir, and an absolute name replaces dir.
    for (const Case& c : cases) {
        QString dir = QString::fromUtf8(c.dir);
        JoinPath(dir, QString::fromUtf8(c.name));
        EXPECT_EQ(dir, QString::fromUtf8(c.expected)) << c.dir << " + " << c.name;
    }
}

TEST(PathUtil, SplitFirstAndLast)
{
    struct Case {
        const char* text;
        bool result;
        const char* firstHead;
        const char* firstRest;
        const char* lastTail;
        const char* lastRest;
    } cases[] = {
        {"Serif,12", true, "Serif", "12", "12", "Serif"},
        {"Serif", true, "Serif", "", "Serif", ""},
        {"a,b,c", true, "a", "b,c", "c", "a,b"},
        {",12", true, "", "12", "12", ""},
        {"Serif,", true, "Serif", "", "", "Serif"},
        {"", false, "", "", "", ""},
    };
    // Without a separator the whole text goes to head and true is still returned; only empty text
    // gives false, and then head is cleared too.
    for (const Case& c : cases) {
        QString head = QStringLiteral("x");
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(SplitFirst(head, text, QLatin1Char(',')), c.result) << c.text;
        EXPECT_EQ(head, QString::fromUtf8(c.firstHead)) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.firstRest)) << c.text;

        QString tail = QStringLiteral("x");
        text = QString::fromUtf8(c.text);
        // SplitLast mirrors SplitFirst from the last separator: the tail takes what follows and
        // text keeps what precedes it.
        EXPECT_EQ(SplitLast(tail, text, QLatin1Char(',')), c.result) << c.text;
        EXPECT_EQ(tail, QString::fromUtf8(c.lastTail)) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.lastRest)) << c.text;
    }
}

TEST(PathUtil, StringListContainsIsExact)
{
    // The match is exact: case counts and a trailing '/' makes another path.
    const QStringList list{QStringLiteral("/a/B"), QStringLiteral("/c")};
    EXPECT_TRUE(StringListContains(list, QStringLiteral("/a/B")));
    EXPECT_FALSE(StringListContains(list, QStringLiteral("/a/b")));
    EXPECT_FALSE(StringListContains(list, QStringLiteral("/c/")));
}
