// The text tool's box: measured in the font the engine draws the glyphs in,
// line by line as the lines are split, so a click places every glyph pixel of
// the text inside the box and loses none at its right or bottom edge; the
// pointer preview shows the same glyphs the click then draws.

#include "canvas_tools_fixture.h"

#include "engine/fontservice.h"
#include "engine/pencode.h"
#include "engine/undostep.h"

#include <QFontDatabase>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kInk = 0x0000C0;

class CanvasText : public CanvasToolTest {
protected:
    static constexpr int kTextWidth = 600;
    static constexpr int kTextHeight = 180;

    void SetUp() override
    {
        CanvasToolTest::SetUp();
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            GTEST_SKIP() << "the DejaVu fonts are not installed";
        // A white page wide enough for the largest case, the pen opaque and hard.
        ASSERT_EQ(Document().Create(kTextWidth, kTextHeight, 24, kWhite), 1);
        m_canvas->refreshAfterResize();
        m_canvas->setZoom(100, 0);
        SetColors(kInk);
        edit().SetBrushFlag(int(PenCode::Make(BrushPen, 1)));
        edit().m_fontFlag = 0;
        ASSERT_EQ(edit().GetSoftEdge(), 0);
        UseTool(COrvelCmd::ToolText);
    }

    // The box the canvas measured for the text, placed centred on at.
    CGeoRect Box(const CGeoPoint& at)
    {
        const CGeoSize size = edit().m_textBoxSize;
        const int left = at.x - size.cx / 2;
        const int top = at.y - size.cy / 2;
        return CGeoRect(left, top, left + size.cx, top + size.cy);
    }
};

// The pixels of a board that differ from white, and whether all lie in box.
struct Ink {
    int count = 0;
    int outside = 0;
};

Ink InkOf(ImageBoard& board, const CGeoRect& box)
{
    Ink ink;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            if (board.GetPixel(x, y) != kWhite) {
                ++ink.count;
                ink.outside += x < box.left || x >= box.right || y < box.top || y >= box.bottom;
            }
    return ink;
}

} // namespace

// Over fonts, weights, sizes and texts, the click's pixels are the whole
// text: the glyphs drawn from the box's corner in a box with room to spare
// are the same, and every one of them lies inside the measured box.
TEST_F(CanvasText, EveryGlyphPixelLiesInTheMeasuredBox)
{
    const char* families[] = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
    const int weights[] = {QFont::Normal, QFont::Bold};
    const int sizes[] = {8, 12, 16, 24, 36};
    const char* texts[] = {"Orvel", "Wave fly", "The quick brown fox", "fff jig", "Wy\nAVA"};
    const CGeoPoint at(kTextWidth / 2, kTextHeight / 2);
    int cases = 0;
    for (const char* family : families)
        for (int weight : weights)
            for (int size : sizes)
                for (const char* text : texts) {
                    SCOPED_TRACE(testing::Message() << family << " " << weight << " " << size << "pt \""
                                                    << QString::fromLatin1(text).replace(QLatin1Char('\n'), QLatin1Char('|')).toStdString()
                                                    << "\"");
                    // The font as the text dialog's OK builds it.
                    const QFont font(QString::fromLatin1(family), size, weight, false);
                    m_canvas->setTextAndFont(font, QString::fromLatin1(text));
                    const CGeoRect box = Box(at);
                    ASSERT_GT(box.Width(), 0);
                    ASSERT_LE(box.Width(), kTextWidth);

                    std::unique_ptr<ImageBoard> unclipped = Copy();
                    CGeoRect roomy(box.left, box.top, kTextWidth, kTextHeight);
                    ASSERT_EQ(unclipped->DrawText(font, roomy, QString::fromLatin1(text), kInk,
                                                  PenCode::Make(BrushPen, 1), 0),
                              1);
                    const Ink ink = InkOf(*unclipped, box);
                    ASSERT_GT(ink.count, 0);
                    EXPECT_EQ(ink.outside, 0) << "glyph pixels beyond the box " << box.Width() << " x "
                                              << box.Height();

                    Click(at);
                    EXPECT_TRUE(SameImage(Pixels(Document()), Pixels(*unclipped)));
                    ASSERT_TRUE(m_canvas->canUndo());
                    m_canvas->undoLast();
                    ++cases;
                }
    EXPECT_EQ(cases, 150);
}

// A text ending in a line feed is one line: its box and its pixels are those
// of the text without the feed. An empty line inside a text is a full line.
TEST_F(CanvasText, ATrailingLineFeedAddsNoLine)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 16);
    const CGeoPoint at(200, 90);

    m_canvas->setTextAndFont(font, QStringLiteral("Orvel"));
    const CGeoSize one = edit().m_textBoxSize;
    ASSERT_GT(one.cx, 0);
    ASSERT_GT(one.cy, 0);
    Click(at);
    const QImage oneLine = Pixels(Document());
    m_canvas->undoLast();

    m_canvas->setTextAndFont(font, QStringLiteral("Orvel\n"));
    EXPECT_EQ(edit().m_textBoxSize, one);
    Click(at);
    EXPECT_TRUE(SameImage(Pixels(Document()), oneLine));
    m_canvas->undoLast();

    m_canvas->setTextAndFont(font, QStringLiteral("Orvel\n\nOrvel"));
    EXPECT_EQ(edit().m_textBoxSize, CGeoSize(one.cx, 3 * one.cy));
    m_canvas->setTextAndFont(font, QStringLiteral("\nOrvel"));
    EXPECT_EQ(edit().m_textBoxSize, CGeoSize(one.cx, 2 * one.cy));
}

// At 100 percent the pointer preview shows, in the box, the glyph pixels the
// click then draws there.
TEST_F(CanvasText, ThePreviewShowsTheGlyphsTheClickDraws)
{
    m_canvas->setTextAndFont(QFont(QStringLiteral("DejaVu Serif"), 24), QStringLiteral("Wave fly\n\nfff jig"));
    const CGeoPoint at(200, 90);
    const CGeoRect box = Box(at);
    Hover(at);
    m_canvas->watchPointer(At(at));
    ASSERT_EQ(m_canvas->overlayRect(), box);
    const QImage preview = canvastest::Grab(*m_canvas);

    Click(at);
    m_canvas->watchPointer(QPoint(-5, -5));
    ASSERT_FALSE(m_canvas->pointerInside());
    const QImage drawn = canvastest::Grab(*m_canvas);
    int inked = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const QPoint p = At({x, y});
            ASSERT_EQ(preview.pixel(p), drawn.pixel(p)) << x << "," << y;
            inked += Document().GetPixel(x, y) == kInk;
        }
    EXPECT_GT(inked, 50);
}
