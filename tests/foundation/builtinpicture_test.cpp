#include "foundation/core/builtinpicture.h"
#include "foundation/core/global.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The cursors' pictures are this library's own; CursorResource registers them.
TEST(BuiltInPicture, ReadsWhatQtsOwnLoadingReads)
{
    const QString xpm = CGlobal::CursorResource(3);
    const QImage expected(xpm);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(LoadBuiltInImage(xpm), expected);
    EXPECT_EQ(LoadBuiltInPixmap(xpm).toImage(), QPixmap(xpm).toImage());
}

TEST(BuiltInPicture, AMissingOrMisnamedPictureIsNull)
{
    EXPECT_TRUE(LoadBuiltInImage(QStringLiteral(":/cursors/none.xpm")).isNull());
    EXPECT_TRUE(LoadBuiltInPixmap(QStringLiteral(":/cursors/none.xpm")).isNull());
}

TEST(BuiltInPicture, TheSuffixNamesTheReaderWithoutGuessing)
{
    // Guessing would load every image format plugin first: a picture under a
    // suffix no reader has is not read, though Qt could tell what it is.
    QTemporaryDir dir;
    const QString unnamed = dir.filePath(QStringLiteral("cursor.picture"));
    ASSERT_TRUE(QFile::copy(CGlobal::CursorResource(3), unnamed));
    ASSERT_FALSE(QImage(unnamed).isNull());
    EXPECT_TRUE(LoadBuiltInImage(unnamed).isNull());
    // Under a PNG name it is read as PNG, and fails.
    const QString misnamed = dir.filePath(QStringLiteral("cursor.png"));
    ASSERT_TRUE(QFile::copy(CGlobal::CursorResource(3), misnamed));
    EXPECT_TRUE(LoadBuiltInImage(misnamed).isNull());
}

TEST(BuiltInPicture, APixmapIsReadOnceAndShared)
{
    const QString xpm = CGlobal::CursorResource(5);
    const QPixmap a = LoadBuiltInPixmap(xpm);
    const QPixmap b = LoadBuiltInPixmap(xpm);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
}
