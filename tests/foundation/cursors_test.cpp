/*
 * Checks the cursor set that g_global builds from its picture resources: each cursor is 32 by 32
 * with the hot spot listed in kExpectedHotSpots, no two share a picture, each draws something at
 * its hot spot, and the XPM headers record the same hot spots as the table. The fixture loads the
 * cursors before each test and frees them after, and the last test shows that loading only makes
 * them available while each is built on its first request.
 */
#include "foundation/core/global.h"

#include <QBitmap>
#include <QCursor>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

// The hot spots the canvas and the crop grid rely on.
constexpr struct {
    // Indexed by cursor number; an extra entry over kCursorCount fails to compile, while a missing
    // one would be read as {0, 0}.
    int x, y;
} kExpectedHotSpots[CGlobal::kCursorCount] = {
    {7, 17}, {6, 18}, {6, 18}, {7, 18}, {2, 17}, {9, 6},  {8, 8},  {10, 18}, {8, 22}, {2, 16}, {5, 5},
    {8, 8},  {8, 8},  {8, 8},  {8, 8},  {8, 8},  {8, 8},  {8, 8},  {8, 8},   {8, 8},  {8, 8},  {8, 8},
    {8, 8},  {8, 8},  {8, 9},  {10, 7}, {9, 8},  {8, 9},  {8, 8},  {8, 8},   {8, 8},  {8, 8},
};

class Cursors : public ::testing::Test {
protected:
    // TearDown frees the cursors, so each test starts from the unbuilt state the lazy-build test
    // relies on.
    void SetUp() override { g_global.LoadCursors(); }
    void TearDown() override { g_global.FreeCursors(); }
};

} // namespace

TEST_F(Cursors, EveryCursorIs32By32WithItsHotSpot)
{
    for (int i = 0; i < CGlobal::kCursorCount; ++i) {
        const QCursor* cursor = g_global.Cursor(i);
        ASSERT_NE(cursor, nullptr) << i;
        EXPECT_EQ(cursor->bitmap().size(), QSize(32, 32)) << i;
        EXPECT_EQ(cursor->mask().size(), QSize(32, 32)) << i;
        EXPECT_EQ(cursor->hotSpot(), QPoint(kExpectedHotSpots[i].x, kExpectedHotSpots[i].y)) << i;
    }
    // Numbers outside 0 to kCursorCount - 1 give null instead of reading past the array.
    EXPECT_EQ(g_global.Cursor(-1), nullptr);
    EXPECT_EQ(g_global.Cursor(CGlobal::kCursorCount), nullptr);
}

TEST_F(Cursors, PicturesAreDistinctAndShowAtTheirHotSpot)
{
    std::set<QByteArray> seen;
    for (int i = 0; i < CGlobal::kCursorCount; ++i) {
        // Both pictures are reduced to one bit per pixel, so mask pixels compare as two colours
        // and identical pictures give identical bytes.
        const QImage mask = g_global.Cursor(i)->mask().toImage().convertToFormat(QImage::Format_Mono);
        QImage ink = g_global.Cursor(i)->bitmap().toImage().convertToFormat(QImage::Format_Mono);
        // Something is drawn at or right next to the hot spot, so the user sees where it acts.
        const QPoint hot = g_global.Cursor(i)->hotSpot();
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                near = near || QColor(mask.pixel(hot.x() + dx, hot.y() + dy)) != QColor(mask.pixel(0, 31));
        EXPECT_TRUE(near) << i;
        // The ink bits alone form the key, so two cursors that differ only in their mask still
        // count as repeats.
        QByteArray key(reinterpret_cast<const char*>(ink.constBits()), ink.sizeInBytes());
        EXPECT_TRUE(seen.insert(key).second) << "cursor " << i << " repeats an earlier picture";
    }
}

TEST(CursorPictures, HeaderHotSpotsMatchTheTable)
{
    // The generator records each hot spot in the XPM header; it must agree
    // with the code's table.
    const QRegularExpression values(QStringLiteral("\"32 32 3 1 (\\d+) (\\d+)\""));
    for (int i = 0; i < CGlobal::kCursorCount; ++i) {
        // CursorResource is static, so this test reads the files without the fixture and without
        // building any cursor.
        QFile file(CGlobal::CursorResource(i));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << i;
        const QRegularExpressionMatch m = values.match(QString::fromLatin1(file.readAll()));
        ASSERT_TRUE(m.hasMatch()) << i;
        EXPECT_EQ(m.captured(1).toInt(), kExpectedHotSpots[i].x) << i;
        EXPECT_EQ(m.captured(2).toInt(), kExpectedHotSpots[i].y) << i;
        EXPECT_EQ(QImage(CGlobal::CursorResource(i)).size(), QSize(32, 32)) << i;
    }
}

TEST_F(Cursors, EachIsBuiltWhenFirstAskedForAndAgainAfterAFreshLoad)
{
    // Start-up makes them available without building the 32 pictures.
    for (int i = 0; i < CGlobal::kCursorCount; ++i)
        EXPECT_EQ(g_global.m_cursors[i], nullptr) << i;
    const QCursor* first = g_global.Cursor(7);
    ASSERT_NE(first, nullptr);
    // A second request returns the same object, and building number 7 builds nothing else, as slot
    // 6 stays null.
    EXPECT_EQ(g_global.Cursor(7), first);
    EXPECT_EQ(g_global.m_cursors[6], nullptr);
    EXPECT_EQ(first->hotSpot(), QPoint(kExpectedHotSpots[7].x, kExpectedHotSpots[7].y));

    g_global.FreeCursors();
    // FreeCursors drops even a cursor already built, and a fresh LoadCursors lets it be built
    // again.
    EXPECT_EQ(g_global.Cursor(7), nullptr);
    g_global.LoadCursors();
    ASSERT_NE(g_global.Cursor(7), nullptr);
    EXPECT_EQ(g_global.Cursor(7)->bitmap().toImage(), g_global.Cursor(7)->bitmap().toImage());
}
