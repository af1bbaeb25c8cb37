/*
 * Tests splitting text at its first line break, the font service's measuring, unantialiased
 * rendering and XLFD font naming, and drawing text onto an ImageBoard. Every test takes its font
 * from TestFont, which registers a font file at most once per process and reuses it, so glyphs
 * agree from one call to the next. The drawing tests render the same text again with RenderBlock
 * and treat its pixels with a nonzero low byte as the glyph mask that the board must match. Pixel
 * checks use ASSERT inside the loops, so the first mismatch stops the test.
 */
#include "fill_boards.h"

#include "engine/fontservice.h"
#include "engine/pencode.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

using namespace fillboards;

namespace {

// A font from a known file where there is one, so glyphs do not depend on
// the machine's font configuration.
QFont TestFont()
{
    // The static lambda runs only on the first call. A missing file or an empty family list leaves
    // the family empty, and the font then keeps its default family.
    static const QString family = [] {
        const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (!QFile::exists(path))
            return QString();
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.front();
    }();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    // A pixel size rather than a point size, so glyph heights do not follow the screen's
    // resolution.
    font.setPixelSize(14);
    return font;
}

TEST(SplitFirstLine, Table)
{
    // Each case gives the input, the expected return value, what the text argument holds
    // afterwards, and what rest holds afterwards.
    struct Case {
        QString text;
        bool result;
        QString first;
        QString rest;
    };
    // Empty input returns false with both parts empty. A trailing newline leaves rest empty, and a
    // leading one leaves the first line empty.
    const Case cases[] = {
        {"", false, "", ""},
        {"abc", true, "abc", ""},
        {"a\nb\nc", true, "a", "b\nc"},
        {"a\n", true, "a", ""},
        {"\nb", true, "", "b"},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        // Presetting rest shows that SplitFirstLine overwrites it in every case, including the
        // false case, where the expected rest is empty.
        QString rest = QStringLiteral("old");
        EXPECT_EQ(SplitFirstLine(text, rest), c.result) << c.text.toStdString();
        EXPECT_EQ(text, c.first);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST(FontService, RasterIsUnantialiased)
{
    const QImage image = FontService::RenderBlock(TestFont(), QStringLiteral("Orvel 0123 @&%"), 160, 24);
    ASSERT_FALSE(image.isNull());
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off, so only RGB is compared. Any value other than pure black or
            // pure white would be an antialiased grey.
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y << " " << std::hex << p;
            white += p != 0;
        }
    // Nonzero pixels are ink. Requiring more than 20 of them keeps an all-black image from
    // passing.
    EXPECT_GT(white, 20);
    // A zero width yields a null image.
    EXPECT_TRUE(FontService::RenderBlock(TestFont(), QStringLiteral("x"), 0, 10).isNull());
}

// Each line is drawn in its own band, moved down by the heights of those above.
TEST(FontService, LinesStackByTheirOwnHeights)
{
    const QFont font = TestFont();
    const QStringList lines = {QStringLiteral("Wg"), QStringLiteral("|i"), QStringLiteral("qM")};
    const QSize size = FontService::MeasureBlock(font, lines.join(QLatin1Char('\n')));
    int width = 0;
    int height = 0;
    for (const QString& line : lines) {
        const QRect bounds = FontService::LineBounds(font, line);
        width = std::max(width, bounds.width());
        height += bounds.height();
    }
    // The block measures as wide as its widest line and as tall as the sum of its lines' heights.
    EXPECT_EQ(size, QSize(width, height));
    const QImage block = FontService::RenderBlock(font, lines.join(QLatin1Char('\n')), width, height);
    int top = 0;
    for (const QString& line : lines) {
        const int h = FontService::LineBounds(font, line).height();
        const QImage alone = FontService::RenderBlock(font, line, width, h);
        bool inked = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < width; ++x) {
                // Each band of the block must equal the line rendered alone at its own height, so
                // lines neither overlap nor shift.
                ASSERT_EQ(block.pixel(x, top + y), alone.pixel(x, y)) << line.toStdString() << " " << x << "," << y;
                inked |= (alone.pixel(x, y) & 0xFF) != 0;
            }
        // Each band must hold some ink, so empty bands cannot match trivially.
        EXPECT_TRUE(inked) << line.toStdString();
        top += h;
    }
}

TEST(FontService, XlfdNames)
{
    // Called only so that the font file is registered before the names are listed.
    TestFont();
    const QStringList names = FontService::XlfdFontNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        // With 14 hyphens a name splits into 15 fields, and field 0 is the empty text before the
        // leading hyphen.
        EXPECT_EQ(name.count(QLatin1Char('-')), 14) << name.toStdString();
        // The text dialog passes over families with a blank or a '.', and
        // offers its fixed sizes to scalable fonts in iso8859-1 only.
        const QStringList fields = name.split(QLatin1Char('-'));
        ASSERT_EQ(fields.size(), 15);
        EXPECT_FALSE(fields[2].isEmpty()) << name.toStdString();
        EXPECT_FALSE(fields[2].contains(QLatin1Char(' ')) || fields[2].contains(QLatin1Char('.')))
            << name.toStdString();
        // In this split, field 8 is the point size, and 0 there marks each listed name as
        // scalable.
        EXPECT_EQ(fields[8], QStringLiteral("0"));
        EXPECT_EQ(fields[13] + QLatin1Char('-') + fields[14], QStringLiteral("iso8859-1")) << name.toStdString();
    }
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) {
        // The family field is the family name, lowercased and with its blank removed.
        const QString listed = QStringLiteral("-misc-dejavusans-medium-r-normal--0-0-0-0-p-0-iso8859-1");
        EXPECT_TRUE(names.contains(listed));
        // The family field still finds the font it came from.
        EXPECT_EQ(QFontInfo(FontService::FontFromXlfd(listed)).family(), QStringLiteral("DejaVu Sans"));
    }
    // Unlike the listed names, this family field contains a blank and the encoding is iso10646-1.
    // It is still parsed as bold ("bold"), italic ("i") and a pixel size of 12.
    const QFont font = FontService::FontFromXlfd(QStringLiteral("-misc-dejavu sans-bold-i-normal--12-0-0-0-p-0-iso10646-1"));
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(font.pixelSize(), 12);
    // The font carries NoAntialias, matching the two-level raster checked above.
    EXPECT_EQ(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
}

// The pen without feather changes exactly the glyph pixels, opaque.
TEST(DrawText, HardPenPaintsExactlyTheGlyphs)
{
    const QFont font = TestFont();
    const QString text = QStringLiteral("Ab\nc");
    const QSize size = FontService::MeasureBlock(font, text);
    ImageBoard board;
    // The board is 6 pixels larger each way, leaving a 3-pixel margin all round that must stay
    // white. Create returns 1 on success.
    ASSERT_EQ(board.Create(size.width() + 6, size.height() + 6, 24, kWhite), 1);
    CGeoRect rect(3, 3, 3 + size.width(), 3 + size.height());
    // The last argument is the feather, here 0. The rect is passed so that it can be rewritten.
    ASSERT_EQ(board.DrawText(font, rect, text, kRed, PenCode::Make(BrushPen, 1), 0), 1);
    // A rect that lies wholly on the board comes back unchanged.
    EXPECT_EQ(rect, CGeoRect(3, 3, 3 + size.width(), 3 + size.height()));
    const QImage glyphs = FontService::RenderBlock(font, text, size.width(), size.height());
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) {
            // A pixel counts as ink only inside the rect and on a glyph pixel. Everything else
            // must stay exactly white, and ink must be exactly red.
            const bool inked = x >= 3 && y >= 3 && x < 3 + size.width() && y < 3 + size.height()
                && (glyphs.pixel(x - 3, y - 3) & 0xFF) != 0;
            ASSERT_EQ(board.GetPixel(x, y), inked ? kRed : kWhite) << x << "," << y;
        }
}

TEST(DrawText, FeatherGivesSoftEdgesInTheBrushKind)
{
    const QFont font = TestFont();
    const QString text = QStringLiteral("MW");
    const QSize size = FontService::MeasureBlock(font, text);
    ImageBoard board;
    ASSERT_EQ(board.Create(size.width(), size.height(), 24, kWhite), 1);
    CGeoRect rect(0, 0, size.width(), size.height());
    // Black text with a feather of 2.
    ASSERT_EQ(board.DrawText(font, rect, text, 0, PenCode::Make(BrushPen, 1), 2), 1);
    const QImage glyphs = FontService::RenderBlock(font, text, size.width(), size.height());
    int soft = 0;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) {
            const uint32_t p = board.GetPixel(x, y);
            // The feather must not reach beyond the glyph mask. Inside the mask, pixels that are
            // neither black nor white are counted as soft.
            if ((glyphs.pixel(x, y) & 0xFF) == 0)
                ASSERT_EQ(p, kWhite) << x << "," << y;
            else
                soft += p != 0 && p != kWhite;
        }
    EXPECT_GT(soft, 0);
}

TEST(DrawText, RefusalsAndClipping)
{
    const QFont font = TestFont();
    ImageBoard board;
    ASSERT_EQ(board.Create(10, 10, 24, kWhite), 1);
    CGeoRect rect(0, 0, 10, 10);
    // The smudge kind is refused, and DrawText returns 0.
    EXPECT_EQ(board.DrawText(font, rect, QStringLiteral("x"), 0, PenCode::Make(BrushSmudge, 1), 0), 0);
    // A rect of zero width (left equals right) is refused.
    CGeoRect empty(4, 4, 4, 9);
    EXPECT_EQ(board.DrawText(font, empty, QStringLiteral("x"), 0, PenCode::Make(BrushPen, 1), 0), 0);
    // The rect hangs off the left and bottom edges. It is clipped to the board and written back as
    // (0,5,10,10).
    CGeoRect partly(-20, 5, 30, 40);
    ASSERT_EQ(board.DrawText(font, partly, QStringLiteral("WWWWWW"), 0, PenCode::Make(BrushPen, 1), 0), 1);
    EXPECT_EQ(partly, CGeoRect(0, 5, 10, 10));
}

TEST(DrawText, WaterKindWashesTheGlyphs)
{
    const QFont font = TestFont();
    const QString text = QStringLiteral("H");
    const QSize size = FontService::MeasureBlock(font, text);
    ImageBoard board;
    ASSERT_EQ(board.Create(size.width(), size.height(), 24, kWhite), 1);
    CGeoRect rect(0, 0, size.width(), size.height());
    // The water kind with colour 0x404040 and a feather of 3.
    ASSERT_EQ(board.DrawText(font, rect, text, 0x404040, PenCode::Make(BrushWater, 1), 3), 1);
    const QImage glyphs = FontService::RenderBlock(font, text, size.width(), size.height());
    // Off the glyphs nothing changes; on them the softened coverage leaves
    // the faintest pixels alone and darkens the rim below the plain value.
    int inked = 0;
    int washed = 0;
    int darker = 0;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) {
            const uint32_t p = board.GetPixel(x, y);
            if ((glyphs.pixel(x, y) & 0xFF) == 0) {
                ASSERT_EQ(p, kWhite) << x << "," << y;
                continue;
            }
            ++inked;
            washed += p != kWhite;
            // A low byte below 0x40 is darker than the plain colour's own 0x40 in that channel.
            darker += p != kWhite && (p & 0xFF) < 0x40;
        }
    EXPECT_GT(washed, inked / 2);
    EXPECT_GT(darker, 0);
}

} // namespace
