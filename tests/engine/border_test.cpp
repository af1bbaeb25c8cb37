#include "engine/borderlist.h"
#include "engine/borderwriter.h"
#include "engine/codecs/archive.h"
#include "engine/codecs/borderinfo.h"
#include "engine/codecs/codecerrors.h"
#include "engine/imageboard.h"
#include "foundation/core/global.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

namespace {

struct Drawn {
    QRect source;
    CGeoRect target;
    bool operator==(const Drawn&) const = default;
};

class RecordingTarget : public BorderTarget {
public:
    void DrawPicture(const QImage&, const QRect& source, const CGeoRect& target) override
    {
        calls.push_back({source, target});
    }
    std::vector<int> Lefts() const
    {
        std::vector<int> out;
        for (const Drawn& d : calls)
            out.push_back(d.target.left);
        return out;
    }
    std::vector<Drawn> calls;
};

// A solid picture of one palette colour (index 1), index 0 black.
QImage Solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), colour});
    image.fill(1);
    return image;
}

BORDERINFO Block(int id, int type, uint32_t flags, int l, int t, int r, int b, const char* name = "block name")
{
    BORDERINFO info;
    info.id = id;
    info.type = type;
    info.flags = flags;
    info.insetLeft = l;
    info.insetTop = t;
    info.insetRight = r;
    info.insetBottom = b;
    for (int i = 0; i < 8; ++i)
        info.roles[size_t(i)] = uint8_t(i + 2);
    std::strncpy(info.name.data(), name, info.name.size() - 1);
    return info;
}

class BorderLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("Border"));
        m_savedLocale = g_global.m_localeKind;
        g_global.m_localeKind = CGlobal::LocaleDefault;
    }
    void TearDown() override { g_global.m_localeKind = m_savedLocale; }

    QString PathOf(const QString& file) const { return m_dir.path() + "/Border/" + file; }

    void WriteTile(const QString& file, int id, uint32_t flags, int tileW = 20, int tileH = 20)
    {
        ASSERT_EQ(WriteBorderGif(PathOf(file), Block(id, kBorderTile, flags, 0, 0, 0, 0),
                                 {{Solid(tileW, tileH, qRgb(200, 0, 0)), 0, 0, -1}}, tileW, tileH),
                  CodecError::Ok);
    }

    // Corners 10 x 10, top and bottom edges 8 x 10, left and right edges
    // 10 x 6, on a 40 x 40 screen with insets of 10.
    void WritePieces(const QString& file, int id, int edgeWidth = 8)
    {
        std::vector<BorderPicture> pictures = {
            {Solid(10, 6, qRgb(1, 0, 0)), 0, 10, -1},          // 2 left edge
            {Solid(10, 6, qRgb(2, 0, 0)), 30, 10, -1},         // 3 right edge
            {Solid(edgeWidth, 10, qRgb(3, 0, 0)), 10, 0, -1},  // 4 top edge
            {Solid(edgeWidth, 10, qRgb(4, 0, 0)), 10, 30, -1}, // 5 bottom edge
            {Solid(10, 10, qRgb(5, 0, 0)), 0, 0, -1},          // 6 top-left
            {Solid(10, 10, qRgb(6, 0, 0)), 30, 0, -1},         // 7 top-right
            {Solid(10, 10, qRgb(7, 0, 0)), 0, 30, -1},         // 8 bottom-left
            {Solid(10, 10, qRgb(8, 0, 0)), 30, 30, -1},        // 9 bottom-right
        };
        ASSERT_EQ(WriteBorderGif(PathOf(file), Block(id, kBorderPiece, BorderSpacingStart, 10, 10, 10, 10),
                                 pictures, 40, 40),
                  CodecError::Ok);
    }

    // Rewrites a written border file in place: change gets its bytes and
    // where its description block (232 bytes) begins.
    template <class Change>
    void RewriteBytes(const QString& file, Change&& change)
    {
        QFile gif(PathOf(file));
        ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
        QByteArray bytes = gif.readAll();
        gif.close();
        const int at = int(bytes.indexOf(QByteArray("\x21\xFF\x0BKvenstal", 11)));
        ASSERT_GE(at, 0);
        change(bytes, at);
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(gif.write(bytes), bytes.size());
        gif.close();
    }

    // Rewrites the description block of a written border file in place.
    template <class Change>
    void RewriteBlock(const QString& file, Change&& change)
    {
        RewriteBytes(file, [&change](QByteArray& bytes, int at) {
            BORDERINFO stored;
            ASSERT_TRUE(DecodeBorderBlock(bytes.constData() + at + 15, kBorderBlockChars, stored));
            change(stored);
            QBuffer encoded;
            ASSERT_TRUE(encoded.open(QIODevice::WriteOnly));
            {
                CArchive archive(&encoded);
                ASSERT_TRUE(EncodeBorderBlock(archive, stored));
                ASSERT_TRUE(archive.Close());
            }
            ASSERT_EQ(encoded.data().size(), 232);
            bytes.replace(at, 232, encoded.data());
        });
    }

    QTemporaryDir m_dir;
    int m_savedLocale = 1;
};

TEST_F(BorderLibrary, ScanReadsGifFilesByNameIgnoringCase)
{
    WriteTile("b.GIF", 2, BorderSideTop);
    WriteTile("A.gif", 1, BorderSideTop);
    WriteTile("c.png", 3, BorderSideTop);
    QFile plain(PathOf("d.gif"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a picture");
    plain.close();

    ScopedScriptedUi ui;
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetName(0), "A.gif");
    EXPECT_EQ(list.GetName(1), "b.GIF");
    EXPECT_EQ(list.GetId(1), 2);
    EXPECT_EQ(list.GetName(2), QByteArray());
    EXPECT_TRUE(ui.ui.warnings.empty());

    g_global.m_localeKind = CGlobal::LocaleKorean;
    CBorderList korean;
    korean.SetBaseDir(m_dir.path());
    EXPECT_EQ(korean.GetName(0), "block name");
}

// Names are local text, which the dialog decodes: the block's bytes as
// stored under the Korean locale kind, else the file name encoded.
TEST_F(BorderLibrary, NamesAreLocalText)
{
    ASSERT_EQ(WriteBorderGif(PathOf(QString::fromUtf8("테두리.gif")),
                             Block(1, kBorderTile, BorderSideTop, 0, 0, 0, 0, "\xC7\xD1\xB1\xDB"),
                             {{Solid(4, 4, qRgb(1, 1, 1)), 0, 0, -1}}, 4, 4),
              CodecError::Ok);
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    EXPECT_EQ(list.GetName(0), QString::fromUtf8("테두리.gif").toUtf8());
    g_global.m_localeKind = CGlobal::LocaleKorean;
    CBorderList korean;
    korean.SetBaseDir(m_dir.path());
    EXPECT_EQ(korean.GetName(0), QByteArray::fromHex("c7d1b1db"));
    ASSERT_EQ(korean.LoadBorder(0), 1);
    EXPECT_EQ(korean.GetName(0), QByteArray::fromHex("c7d1b1db"));
}

TEST_F(BorderLibrary, DuplicateIdsAreKeptWithOneWarning)
{
    WriteTile("first.gif", 7, BorderSideTop);
    WriteTile("second.gif", 7, BorderSideTop);
    ScopedScriptedUi ui;
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    EXPECT_EQ(list.GetCount(), 2);
    ASSERT_EQ(ui.ui.warnings.size(), 1u);
    EXPECT_EQ(ui.ui.warnings[0].text, "Border 'second.gif' has overlapping ID");
    EXPECT_EQ(list.FindById(7), 0);
    EXPECT_EQ(list.FindById(8), -1);
}

TEST_F(BorderLibrary, InsetsScaleByPerMille)
{
    ASSERT_EQ(WriteBorderGif(PathOf("p.gif"), Block(1, kBorderPiece, 0, 10, 12, 10, 12),
                             {{Solid(10, 12, qRgb(1, 1, 1)), 0, 0, -1}}, 40, 40),
              CodecError::Ok);
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    struct Case { int scale; CGeoRect insets; };
    for (const Case& c : {Case{1000, CGeoRect(10, 12, 10, 12)}, Case{500, CGeoRect(5, 6, 5, 6)},
                          Case{1500, CGeoRect(15, 18, 15, 18)}}) {
        CGeoRect out;
        ASSERT_EQ(list.GetInsets(out, 0, c.scale), 1);
        EXPECT_EQ(out, c.insets) << c.scale;
    }
    CGeoRect out;
    EXPECT_EQ(list.GetInsets(out, 1, 1000), 0);
}

TEST_F(BorderLibrary, TileLayoutOfEachSpacingMode)
{
    WriteTile("0.gif", 1, BorderSpacingStart | BorderSideTop);
    WriteTile("1.gif", 2, BorderSpacingSpread | BorderSideTop);
    WriteTile("2.gif", 3, BorderSpacingWhole | BorderSideTop);
    WriteTile("3.gif", 4, BorderSpacingCentre | BorderSideTop);
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ASSERT_EQ(list.GetCount(), 4);
    struct Case { int index; std::vector<int> lefts; };
    const Case cases[] = {
        {0, {0, 20, 40, 60, 80, 100}},
        {1, {0, 22, 45, 67, 90}},
        {2, {0, 20, 40, 60, 80}},
        {3, {5, 25, 45, 65, 85}},
    };
    for (const Case& c : cases) {
        RecordingTarget target;
        list.DrawBorder(target, c.index, CGeoRect(0, 0, 110, 40), 1000, nullptr, BorderIgnorePosition);
        EXPECT_EQ(target.Lefts(), c.lefts) << "mode " << c.index;
    }
    // Mode 0's last tile is 10 wide and shows the left half of the tile.
    RecordingTarget target;
    list.DrawBorder(target, 0, CGeoRect(0, 0, 110, 40), 1000, nullptr, BorderIgnorePosition);
    EXPECT_EQ(target.calls.back(), (Drawn{QRect(0, 0, 10, 20), CGeoRect(100, 0, 110, 20)}));
    // At half size the tiles are 10 wide and the last one, 5 wide, holds the
    // whole tile squeezed.
    RecordingTarget half;
    list.DrawBorder(half, 0, CGeoRect(0, 0, 115, 40), 500, nullptr, BorderIgnorePosition);
    ASSERT_EQ(half.calls.size(), 12u);
    EXPECT_EQ(half.calls[10], (Drawn{QRect(0, 0, 20, 20), CGeoRect(100, 0, 110, 10)}));
    EXPECT_EQ(half.calls.back(), (Drawn{QRect(0, 0, 20, 20), CGeoRect(110, 0, 115, 10)}));
}

// Loading reads the description again: the tile size it stores rules the
// drawing, where the scan took the logical screen's.
TEST_F(BorderLibrary, LoadingTakesTheStoredDescription)
{
    WriteTile("t.gif", 7, BorderSpacingWhole | BorderSideTop);
    RewriteBlock("t.gif", [](BORDERINFO& stored) {
        stored.width = 25;
        stored.height = 10;
        std::strncpy(stored.name.data(), "stored name", stored.name.size() - 1);
    });

    g_global.m_localeKind = CGlobal::LocaleKorean;
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.Record(0)->info.width, 20);
    RecordingTarget target;
    list.DrawBorder(target, 0, CGeoRect(0, 0, 100, 40), 1000, nullptr, BorderIgnorePosition);
    EXPECT_EQ(list.Record(0)->info.width, 25);
    EXPECT_EQ(list.Record(0)->info.height, 10);
    EXPECT_EQ(list.GetName(0), QStringLiteral("stored name"));
    EXPECT_EQ(target.Lefts(), (std::vector<int>{0, 25, 50, 75}));
}

// A tile stored larger than its picture: at full size the picture is drawn
// as it is, the last partial tile too, never stretched to the tile; the
// painter and the document agree.
TEST_F(BorderLibrary, APictureSmallerThanItsTileIsDrawnUnscaled)
{
    WriteTile("t.gif", 1, BorderSpacingStart | BorderSideTop | BorderSideLeft);
    RewriteBlock("t.gif", [](BORDERINFO& stored) {
        stored.width = 40;
        stored.height = 30;
    });
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    // 110 by 100: two tiles across and a last one 30 by 30; three rows down,
    // the middle one drawn, and a last one 30 by 10 above the bottom run.
    RecordingTarget target;
    list.DrawBorder(target, 0, CGeoRect(0, 0, 110, 100), 1000, nullptr, BorderIgnorePosition);
    const std::vector<Drawn> expected = {
        {QRect(0, 0, 20, 20), CGeoRect(0, 0, 20, 20)},   {QRect(0, 0, 20, 20), CGeoRect(40, 0, 60, 20)},
        {QRect(0, 0, 20, 20), CGeoRect(80, 0, 100, 20)}, {QRect(0, 0, 20, 20), CGeoRect(0, 30, 20, 50)},
        {QRect(0, 0, 20, 10), CGeoRect(0, 60, 20, 70)},
    };
    EXPECT_EQ(target.calls, expected);

    // On both real targets: red where a picture lies, the ground beside it.
    ImageBoard board;
    ASSERT_EQ(board.Create(110, 100, 24, 0xFFFFFF), 1);
    BoardBorderTarget onBoard(board);
    list.DrawBorder(onBoard, 0, CGeoRect(0, 0, 110, 100), 1000, nullptr, BorderIgnorePosition);
    QImage image(110, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterBorderTarget onPainter(painter);
        list.DrawBorder(onPainter, 0, CGeoRect(0, 0, 110, 100), 1000, nullptr, BorderIgnorePosition);
    }
    struct Pixel { int x, y; bool red; };
    for (const Pixel p : {Pixel{99, 19, true}, Pixel{100, 10, false}, Pixel{85, 20, false}, Pixel{19, 69, true},
                          Pixel{10, 70, false}, Pixel{20, 65, false}}) {
        EXPECT_EQ(board.GetPixel(p.x, p.y), p.red ? 0x0000C8u : 0xFFFFFFu) << p.x << "," << p.y;
        EXPECT_EQ(image.pixel(p.x, p.y), p.red ? qRgb(200, 0, 0) : qRgb(255, 255, 255)) << p.x << "," << p.y;
    }
}

TEST_F(BorderLibrary, TileSidesAndScale)
{
    WriteTile("t.gif", 1, BorderSpacingWhole | BorderSideTop | BorderSideBottom | BorderSideLeft | BorderSideRight);
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    RecordingTarget target;
    list.DrawBorder(target, 0, CGeoRect(0, 0, 60, 80), 1000, nullptr, BorderIgnorePosition);
    // 3 across on top and bottom, rows 1 and 2 of 4 down each side.
    const std::vector<Drawn> expected = {
        {QRect(0, 0, 20, 20), CGeoRect(0, 0, 20, 20)},   {QRect(0, 0, 20, 20), CGeoRect(0, 60, 20, 80)},
        {QRect(0, 0, 20, 20), CGeoRect(20, 0, 40, 20)},  {QRect(0, 0, 20, 20), CGeoRect(20, 60, 40, 80)},
        {QRect(0, 0, 20, 20), CGeoRect(40, 0, 60, 20)},  {QRect(0, 0, 20, 20), CGeoRect(40, 60, 60, 80)},
        {QRect(0, 0, 20, 20), CGeoRect(0, 20, 20, 40)},  {QRect(0, 0, 20, 20), CGeoRect(40, 20, 60, 40)},
        {QRect(0, 0, 20, 20), CGeoRect(0, 40, 20, 60)},  {QRect(0, 0, 20, 20), CGeoRect(40, 40, 60, 60)},
    };
    EXPECT_EQ(target.calls, expected);

    RecordingTarget atTen;
    list.DrawBorder(atTen, 0, CGeoRect(0, 0, 60, 80), 10, nullptr, BorderIgnorePosition);
    EXPECT_TRUE(atTen.calls.empty());
    RecordingTarget atEleven;
    list.DrawBorder(atEleven, 0, CGeoRect(0, 0, 60, 80), 100, nullptr, BorderIgnorePosition);
    ASSERT_FALSE(atEleven.calls.empty());
    EXPECT_EQ(atEleven.calls[0], (Drawn{QRect(0, 0, 20, 20), CGeoRect(0, 0, 2, 2)}));
}

TEST_F(BorderLibrary, PieceLayoutPutsCornersAndRepeatsEdges)
{
    WritePieces("p.gif", 1);
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ASSERT_EQ(list.GetCount(), 1);
    RecordingTarget target;
    CGeoRect outer;
    // Inner 20 x 14 at (10, 10): the outer rectangle is (0, 0, 40, 34), so the
    // spans between the corners are 20 across and 14 down.
    list.DrawBorder(target, 0, CGeoRect(10, 10, 30, 24), 1000, &outer, 0);
    EXPECT_EQ(outer, CGeoRect(0, 0, 40, 34));
    const std::vector<Drawn> expected = {
        {QRect(0, 0, 10, 6), CGeoRect(0, 10, 10, 16)},   // left edge, 2 whole
        {QRect(0, 0, 10, 6), CGeoRect(0, 16, 10, 22)},
        {QRect(0, 0, 10, 2), CGeoRect(0, 22, 10, 24)},   // and a last 2 high
        {QRect(0, 0, 10, 6), CGeoRect(30, 10, 40, 16)},  // right edge
        {QRect(0, 0, 10, 6), CGeoRect(30, 16, 40, 22)},
        {QRect(0, 0, 10, 2), CGeoRect(30, 22, 40, 24)},
        {QRect(0, 0, 8, 10), CGeoRect(10, 0, 18, 10)},   // top edge, 2 whole
        {QRect(0, 0, 8, 10), CGeoRect(18, 0, 26, 10)},
        {QRect(0, 0, 4, 10), CGeoRect(26, 0, 30, 10)},   // and a last 4 wide
        {QRect(0, 0, 8, 10), CGeoRect(10, 24, 18, 34)},  // bottom edge
        {QRect(0, 0, 8, 10), CGeoRect(18, 24, 26, 34)},
        {QRect(0, 0, 4, 10), CGeoRect(26, 24, 30, 34)},
        {QRect(0, 0, 10, 10), CGeoRect(0, 0, 10, 10)},   // corners
        {QRect(0, 0, 10, 10), CGeoRect(30, 0, 40, 10)},
        {QRect(0, 0, 10, 10), CGeoRect(0, 24, 10, 34)},
        {QRect(0, 0, 10, 10), CGeoRect(30, 24, 40, 34)},
    };
    EXPECT_EQ(target.calls, expected);
}

TEST_F(BorderLibrary, EdgeThatScalesToNothingLeavesTheCorners)
{
    WritePieces("p.gif", 1, 1);
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    RecordingTarget target;
    list.DrawBorder(target, 0, CGeoRect(10, 10, 30, 30), 500, nullptr, 0);
    // At half size the 1-pixel edges are 0 wide; only the side edges (5 x 3)
    // and the four corners (5 x 5) remain.
    for (const Drawn& d : target.calls)
        EXPECT_NE(d.source.width(), 1) << d.target.left << "," << d.target.top;
    int corners = 0;
    for (const Drawn& d : target.calls)
        corners += d.target.Width() == 5 && d.target.Height() == 5;
    EXPECT_EQ(corners, 4);
}

TEST_F(BorderLibrary, TransparentPixelsLeaveTheDocumentAlone)
{
    QImage tile(4, 4, QImage::Format_Indexed8);
    tile.setColorTable({qRgb(0, 0, 0), qRgb(0, 0, 255)});
    tile.fill(1);
    tile.setPixel(1, 1, 0);
    tile.setPixel(2, 2, 0);
    ASSERT_EQ(WriteBorderGif(PathOf("glass.gif"), Block(1, kBorderTile, BorderSpacingWhole | BorderSideTop, 0, 0, 0, 0),
                             {{tile, 0, 0, 0}}, 4, 4),
              CodecError::Ok);
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ImageBoard board;
    ASSERT_EQ(board.Create(8, 4, 24, 0x00FF00), 1);
    BoardBorderTarget target(board);
    list.DrawBorder(target, 0, CGeoRect(0, 0, 8, 4), 1000, nullptr, BorderIgnorePosition);
    EXPECT_EQ(board.GetPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(board.GetPixel(1, 1), 0x00FF00u);
    EXPECT_EQ(board.GetPixel(6, 2), 0x00FF00u);
    EXPECT_EQ(board.GetPixel(7, 3), 0xFF0000u);
}

// Odd descriptions that the layout copes with are listed and drawn as it
// says, without a message: insets beyond the pictures, a wide one, a negative
// one, a tile of no size (which draws nothing).
TEST_F(BorderLibrary, OddDescriptionsAreKeptAndDrawnAsTheLayoutSays)
{
    ASSERT_EQ(WriteBorderGif(PathOf("a_insets.gif"), Block(1, kBorderPiece, 0, 30, -5, 5000, 0),
                             {{Solid(10, 10, qRgb(1, 1, 1)), 0, 0, -1}}, 40, 40),
              CodecError::Ok);
    WriteTile("b_tile.gif", 2, BorderSideTop);
    RewriteBlock("b_tile.gif", [](BORDERINFO& stored) { stored.width = 0; });

    ScopedScriptedUi ui;
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ASSERT_EQ(list.GetCount(), 2);
    CGeoRect insets;
    ASSERT_EQ(list.GetInsets(insets, 0, 1000), 1);
    EXPECT_EQ(insets, CGeoRect(30, -5, 5000, 0));
    RecordingTarget pieces;
    list.DrawBorder(pieces, 0, CGeoRect(0, 0, 40, 40), 1000, nullptr, 0);
    // Its one picture is the left edge, 10 pixels high, down the 35 rows of
    // the outer rectangle (the top inset of -5 moves its top down): three
    // whole tiles and a last one 5 high.
    ASSERT_EQ(pieces.calls.size(), 4u);
    EXPECT_EQ(pieces.calls[3].target, CGeoRect(-30, 35, -20, 40));
    RecordingTarget tiles;
    list.DrawBorder(tiles, 1, CGeoRect(0, 0, 100, 100), 1000, nullptr, 0);
    EXPECT_TRUE(tiles.calls.empty());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(list.Record(i)->loadFailed, 0) << i;
    EXPECT_TRUE(ui.ui.warnings.empty());
}

// A border whose file became the other kind after the scan is drawn as the
// description it holds when it is first drawn.
TEST_F(BorderLibrary, KindChangedSinceTheScanIsDrawnAsLoaded)
{
    WriteTile("t.gif", 3, BorderSideTop);
    ScopedScriptedUi ui;
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ASSERT_EQ(list.GetCount(), 1);
    WritePieces("t.gif", 3);
    RecordingTarget target;
    list.DrawBorder(target, 0, CGeoRect(10, 10, 30, 30), 1000, nullptr, 0);
    EXPECT_EQ(list.Record(0)->info.type, kBorderPiece);
    EXPECT_EQ(list.Record(0)->loadFailed, 0);
    // With the insets of 10 it holds now: the edges' spans are 20 each way.
    EXPECT_EQ(target.calls.size(), 18u);
    EXPECT_TRUE(ui.ui.warnings.empty());
}

// A border whose file holds another kind by the time it is first drawn
// places each picture in proportion to the GIF screen.
TEST_F(BorderLibrary, AnotherKindAtLoadIsDrawnInProportion)
{
    WritePieces("p.gif", 1);
    ScopedScriptedUi ui;
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ASSERT_EQ(list.GetCount(), 1);
    RewriteBlock("p.gif", [](BORDERINFO& stored) { stored.type = 5; });
    RecordingTarget target;
    CGeoRect outer;
    // Insets of 10 around (10, 10, 90, 70): the outer rectangle is 100 by 80,
    // 2.5 and 2 times the 40 by 40 screen.
    list.DrawBorder(target, 0, CGeoRect(10, 10, 90, 70), 1000, &outer, 0);
    EXPECT_EQ(outer, CGeoRect(0, 0, 100, 80));
    EXPECT_EQ(list.Record(0)->info.type, 5);
    const std::vector<Drawn> expected = {
        {QRect(0, 0, 10, 6), CGeoRect(0, 20, 25, 32)},   {QRect(0, 0, 10, 6), CGeoRect(75, 20, 100, 32)},
        {QRect(0, 0, 8, 10), CGeoRect(25, 0, 45, 20)},   {QRect(0, 0, 8, 10), CGeoRect(25, 60, 45, 80)},
        {QRect(0, 0, 10, 10), CGeoRect(0, 0, 25, 20)},   {QRect(0, 0, 10, 10), CGeoRect(75, 0, 100, 20)},
        {QRect(0, 0, 10, 10), CGeoRect(0, 60, 25, 80)},  {QRect(0, 0, 10, 10), CGeoRect(75, 60, 100, 80)},
    };
    EXPECT_EQ(target.calls, expected);
    EXPECT_TRUE(ui.ui.warnings.empty());
}

// A border whose file lost its description after the scan is drawn as the
// scan read it.
TEST_F(BorderLibrary, ADescriptionGoneSinceTheScanLeavesTheScannedOne)
{
    WriteTile("t.gif", 1, BorderSpacingWhole | BorderSideTop);
    ScopedScriptedUi ui;
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ASSERT_EQ(list.GetCount(), 1);
    RewriteBytes("t.gif", [](QByteArray& bytes, int at) { bytes.remove(at, 232); });

    RecordingTarget target;
    list.DrawBorder(target, 0, CGeoRect(0, 0, 60, 40), 1000, nullptr, 0);
    EXPECT_EQ(target.Lefts(), (std::vector<int>{0, 20, 40}));
    EXPECT_EQ(list.Record(0)->info.type, kBorderTile);
    EXPECT_EQ(list.Record(0)->loadFailed, 0);
    EXPECT_TRUE(ui.ui.warnings.empty());
}

// Only a border placed in proportion needs a screen of some size: on a
// screen of none it is refused; a tile border there draws by its tile.
TEST_F(BorderLibrary, AScreenOfNoSizeRefusesOnlyTheProportionalLayout)
{
    int id = 0;
    for (const char* file : {"a_other.gif", "b_tile.gif"})
        ASSERT_EQ(WriteBorderGif(PathOf(file), Block(++id, kBorderTile, BorderSpacingWhole | BorderSideTop, 0, 0, 0, 0),
                                 {{Solid(20, 20, qRgb(200, 0, 0)), 0, 0, -1}}, 0, 0),
                  CodecError::Ok);
    RewriteBlock("b_tile.gif", [](BORDERINFO& stored) {
        stored.width = 20;
        stored.height = 20;
    });
    ScopedScriptedUi ui;
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ASSERT_EQ(list.GetCount(), 2);
    RewriteBlock("a_other.gif", [](BORDERINFO& stored) { stored.type = 0; });
    RecordingTarget other, tile;
    list.DrawBorder(other, 0, CGeoRect(0, 0, 60, 40), 1000, nullptr, 0);
    list.DrawBorder(tile, 1, CGeoRect(0, 0, 60, 40), 1000, nullptr, 0);
    EXPECT_TRUE(other.calls.empty());
    EXPECT_EQ(list.Record(0)->loadFailed, CBorderList::kLoadFailed);
    ASSERT_EQ(ui.ui.warnings.size(), 1u);
    EXPECT_EQ(ui.ui.warnings[0].text, "cannot load Border " + PathOf("a_other.gif"));
    EXPECT_EQ(tile.Lefts(), (std::vector<int>{0, 20, 40}));
}

// The members that reach a border by its id, and one added without reading.
TEST_F(BorderLibrary, MembersByIdAndAnAddedBorder)
{
    ASSERT_EQ(WriteBorderGif(PathOf("a.gif"), Block(3, kBorderPiece, 0, 10, 12, 6, 4),
                             {{Solid(10, 12, qRgb(1, 1, 1)), 0, 0, -1}}, 40, 40),
              CodecError::Ok);
    WriteTile("b.gif", 7, BorderSpacingWhole | BorderSideTop);
    WriteTile("c.gif", 7, BorderSpacingWhole | BorderSideBottom);
    ScopedScriptedUi ui;
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ASSERT_EQ(list.GetCount(), 3);

    EXPECT_EQ(list.GetNameById(3), "a.gif");
    EXPECT_EQ(list.GetNameById(7), "b.gif");
    EXPECT_EQ(list.GetNameById(99), QByteArray());
    EXPECT_EQ(list.GetFilePathById(7), PathOf("b.gif"));
    EXPECT_EQ(list.GetFilePathById(99), QString());

    CGeoRect rect(20, 20, 50, 40);
    ASSERT_EQ(list.GetOuterRect(rect, 0, 500), 1);
    EXPECT_EQ(rect, CGeoRect(15, 14, 53, 42));
    EXPECT_EQ(list.GetOuterRect(rect, 3, 1000), 0);
    EXPECT_EQ(rect, CGeoRect(15, 14, 53, 42));

    // By id: the first border of a repeated id, nothing for an unknown one.
    RecordingTarget byId, byIndex, none;
    CGeoRect outer(1, 2, 3, 4);
    list.DrawBorderById(byId, 7, CGeoRect(0, 0, 60, 40), 1000, &outer, 0);
    list.DrawBorder(byIndex, 1, CGeoRect(0, 0, 60, 40), 1000, nullptr, 0);
    EXPECT_EQ(byId.calls, byIndex.calls);
    EXPECT_EQ(byId.calls.size(), 3u);
    EXPECT_EQ(outer, CGeoRect(0, 0, 60, 40));
    list.DrawBorderById(none, 99, CGeoRect(0, 0, 60, 40), 1000, &outer, 0);
    EXPECT_TRUE(none.calls.empty());

    EXPECT_EQ(list.AddBorder("added", QStringLiteral("/elsewhere/extra.gif")), 3);
    ASSERT_EQ(list.GetCount(), 4);
    const BorderRecord* added = list.Record(3);
    EXPECT_EQ(added->info.id, 0);
    EXPECT_EQ(added->name, "added");
    EXPECT_EQ(added->path, QStringLiteral("/elsewhere/extra.gif"));
    EXPECT_TRUE(added->file.isEmpty());
    EXPECT_EQ(added->frameCount, 0);
    EXPECT_EQ(list.GetNameById(0), "added");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(list.Record(i)->path.isEmpty());
    // One warning: the scan's for the repeated id.
    EXPECT_EQ(ui.ui.warnings.size(), 1u);
}

TEST_F(BorderLibrary, BadFilesAreRefusedWithAWarningAndNeverDrawn)
{
    // An inset wider than any plane.
    ASSERT_EQ(WriteBorderGif(PathOf("a_wide.gif"), Block(1, kBorderPiece, 0, 70000, 0, 0, 0),
                             {{Solid(10, 10, qRgb(1, 1, 1)), 0, 0, -1}}, 40, 40),
              CodecError::Ok);
    // More frames than eight pictures with masks can have.
    std::vector<BorderPicture> many;
    for (int i = 0; i < 17; ++i)
        many.push_back({Solid(4, 4, qRgb(i, 0, 0)), 0, 0, -1});
    ASSERT_EQ(WriteBorderGif(PathOf("b_many.gif"), Block(2, kBorderTile, BorderSideTop, 0, 0, 0, 0), many, 4, 4),
              CodecError::Ok);
    // A block and no picture: the writer refuses to make one, so the file is
    // put together by hand (header, 4x4 screen without palette, block, trailer).
    {
        CArchive archive(PathOf("c_empty.gif"));
        ASSERT_TRUE(archive.Open(QIODevice::WriteOnly));
        const uint8_t head[] = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0, 0, 0};
        archive.Write(head, sizeof head);
        ASSERT_TRUE(EncodeBorderBlock(archive, Block(3, kBorderTile, BorderSideTop, 0, 0, 0, 0)));
        const uint8_t trailer = 0x3B;
        archive.Write(&trailer, 1);
        ASSERT_TRUE(archive.Close());
    }

    ScopedScriptedUi ui;
    CBorderList list;
    list.SetBaseDir(m_dir.path());
    ASSERT_EQ(ui.ui.warnings.size(), 1u);
    EXPECT_EQ(ui.ui.warnings[0].text, "cannot load Border " + PathOf("a_wide.gif"));
    ASSERT_EQ(list.GetCount(), 2);
    for (int i = 0; i < list.GetCount(); ++i) {
        RecordingTarget target;
        list.DrawBorder(target, i, CGeoRect(0, 0, 40, 40), 1000, nullptr, 0);
        list.DrawBorder(target, i, CGeoRect(0, 0, 40, 40), 1000, nullptr, 0);
        EXPECT_TRUE(target.calls.empty());
        EXPECT_EQ(list.Record(i)->loadFailed, CBorderList::kLoadFailed);
    }
    // One warning per file, however often it is drawn.
    ASSERT_EQ(ui.ui.warnings.size(), 3u);
    EXPECT_EQ(ui.ui.warnings[1].text, "cannot load Border " + PathOf("b_many.gif"));
    EXPECT_EQ(ui.ui.warnings[2].text, "cannot load Border " + PathOf("c_empty.gif"));
}

TEST(BorderFiles, ShippedBordersLoadAndDraw)
{
    const QString base = QStringLiteral(ORVEL_SOURCE_DIR) + "/resources";
    ScopedScriptedUi ui;
    CBorderList list;
    list.SetBaseDir(base);
    ASSERT_GE(list.GetCount(), 4);
    bool piece = false, tile = false, transparent = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        ASSERT_EQ(list.LoadBorder(i), 1) << list.GetName(i).toStdString();
        const BorderRecord* record = list.Record(i);
        piece |= record->info.type == kBorderPiece;
        tile |= record->info.type == kBorderTile;
        for (const BorderPiece& p : record->frames)
            transparent |= (p.frameFlags & 0x80) != 0;
        ImageBoard board;
        ASSERT_EQ(board.Create(200, 150, 24, 0xFFFFFF), 1);
        BoardBorderTarget target(board);
        CGeoRect insets;
        list.GetInsets(insets, i, 1000);
        list.DrawBorder(target, i, CGeoRect(insets.left, insets.top, 200 - insets.right, 150 - insets.bottom), 1000,
                        nullptr, 0);
        EXPECT_NE(board.GetPixel(0, 0) == 0xFFFFFF && board.GetPixel(100, 0) == 0xFFFFFF, true)
            << list.GetName(i).toStdString();
    }
    EXPECT_TRUE(piece);
    EXPECT_TRUE(tile);
    EXPECT_TRUE(transparent);
    EXPECT_TRUE(ui.ui.warnings.empty());
}

} // namespace
