#include "engine/imageboard.h"
#include "engine/selection.h"
#include "engine/tracing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

namespace {

constexpr uint32_t A = 0x000001, B = 0x000002, C = 0x000003;
constexpr uint32_t D = 0x000100, E = 0x000200, F = 0x000300;

// A 24-bit document whose top-left 3 x 2 pixels are A B C / D E F.
void MakeDocument(ImageBoard& doc, int w = 3, int h = 2)
{
    ASSERT_EQ(doc.Create(w, h, 24, 0xFFFFFF), 1);
    const uint32_t values[2][3] = {{A, B, C}, {D, E, F}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            doc.SetPixel(x, y, values[y][x]);
}

std::vector<std::vector<uint32_t>> Pixels(const ImageBoard& board)
{
    std::vector<std::vector<uint32_t>> out(size_t(board.Height()));
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            out[size_t(y)].push_back(board.GetPixel(x, y));
    return out;
}

std::vector<std::string> MaskRows(const QImage& mask)
{
    std::vector<std::string> out;
    for (int y = 0; y < mask.height(); ++y) {
        std::string row;
        for (int x = 0; x < mask.width(); ++x)
            row += mask.constScanLine(y)[x] ? '#' : '.';
        out.push_back(row);
    }
    return out;
}

// A 6 x 2 document whose pixel (x, y) is 10x + y + 1.
void MakeColumns(ImageBoard& doc)
{
    ASSERT_EQ(doc.Create(6, 2, 24, 0xFFFFFF), 1);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y)
            doc.SetPixel(x, y, uint32_t(10 * x + y + 1));
}

CSelection FloatingRect(ImageBoard& doc)
{
    CSelection s;
    s.SetRect(0, 0, 2, 1, CSelection::KindRect);
    EXPECT_EQ(s.FloatPixels(doc, s.rect, 0), 1);
    EXPECT_TRUE(s.IsFloating());
    return s;
}

// Floating pixels are the same selection only as the same lifted pixels at
// the same place and turn; never as the fixed selection they came from.
TEST(SelectionFloating, FloatingPixelsAreTheSameOnlyLiftedAlikeInPlace)
{
    ImageBoard doc;
    MakeDocument(doc);
    const CSelection lifted = FloatingRect(doc);
    CSelection fixed;
    fixed.SetRect(0, 0, 2, 1, CSelection::KindRect);
    CSelection moved = FloatingRect(doc);
    moved.Offset(1, 0);
    CSelection turned = FloatingRect(doc);
    turned.SetAngle(900, 0, false);
    CSelection repainted = FloatingRect(doc);
    repainted.floating->SetPixel(1, 1, A);
    const struct {
        const char* what;
        CSelection other;
        bool same;
    } cases[] = {
        {"lifted alike", FloatingRect(doc), true},
        {"the fixed selection", fixed, false},
        {"moved", std::move(moved), false},
        {"turned", std::move(turned), false},
        {"a lifted pixel other", std::move(repainted), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lifted.SelectsSameAs(c.other), c.same);
        EXPECT_EQ(c.other.SelectsSameAs(lifted), c.same);
    }
}

TEST(SelectionFloating, SetAngleFoldsIntoOneTurn)
{
    struct Case { int in; int out; };
    for (const Case& c : {Case{-10, 3590}, Case{3600, 0}, Case{3599, 3599}, Case{0, 0}, Case{900, 900}}) {
        CSelection s;
        s.SetRect(0, 0, 3, 3, CSelection::KindRect);
        s.SetAngle(c.in, 0, false);
        EXPECT_EQ(s.angle, c.out) << c.in;
    }
}

TEST(SelectionFloating, RotationCanvasIsJustLargeEnoughForAnyAngle)
{
    EXPECT_EQ(CSelection::RotationSide(40, 30), 54);
    EXPECT_EQ(CSelection::RotationSide(1, 1), 4);
}

TEST(SelectionFloating, QuarterTurnCounterClockwise)
{
    ImageBoard doc;
    MakeDocument(doc);
    CSelection s = FloatingRect(doc);
    s.SetAngle(900, 0, false);
    ASSERT_TRUE(s.ApplyTransform());
    // The rotated bounding box of the corner points is one pixel wider and
    // taller than the pixels; the mask leaves that edge out.
    const std::vector<std::vector<uint32_t>> expected = {
        {0, 0, 0},
        {0, C, F},
        {0, B, E},
        {0, A, D},
    };
    EXPECT_EQ(Pixels(*s.floating), expected);
    EXPECT_EQ(MaskRows(s.mask), (std::vector<std::string>{"...", ".##", ".##", ".##"}));
}

TEST(SelectionFloating, ReversedRectangleMirrors)
{
    struct Case {
        const char* name;
        int dl, dt, dr, db;
        std::vector<std::vector<uint32_t>> expected;
    };
    const Case cases[] = {
        {"left-right", 3, 0, -3, 0, {{C, B, A}, {F, E, D}}},
        {"top-bottom", 0, 2, 0, -2, {{D, E, F}, {A, B, C}}},
        {"both", 3, 2, -3, -2, {{F, E, D}, {C, B, A}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBoard doc;
        MakeDocument(doc);
        CSelection s = FloatingRect(doc);
        s.ResizeEdges(c.dl, c.dt, c.dr, c.db, false);
        ASSERT_TRUE(s.ApplyTransform());
        EXPECT_EQ(Pixels(*s.floating), c.expected);
    }
}

TEST(SelectionFloating, MirroredThenTurned)
{
    ImageBoard doc;
    MakeDocument(doc);
    CSelection s = FloatingRect(doc);
    s.ResizeEdges(3, 0, -3, 0, false);
    s.SetAngle(900, 0, false);
    ASSERT_TRUE(s.ApplyTransform());
    const std::vector<std::vector<uint32_t>> expected = {
        {0, 0, 0},
        {0, A, D},
        {0, B, E},
        {0, C, F},
    };
    EXPECT_EQ(Pixels(*s.floating), expected);
}

TEST(SelectionFloating, ScaledRectangleGivesBoardAndMaskOfItsSize)
{
    ImageBoard doc;
    ASSERT_EQ(doc.Create(100, 100, 24, 0xFFFFFF), 1);
    CSelection s;
    s.SetRect(10, 10, 49, 39, CSelection::KindEllipse);
    ASSERT_EQ(s.FloatPixels(doc, s.OrderedRect(), 0), 1);
    ASSERT_FALSE(s.mask.isNull());
    EXPECT_EQ(s.floating->Width(), 40);
    s.ResizeEdges(0, 0, 40, 30, false);
    ASSERT_TRUE(s.ApplyTransform());
    EXPECT_EQ(s.floating->Width(), 80);
    EXPECT_EQ(s.floating->Height(), 60);
    EXPECT_EQ(s.mask.size(), QSize(80, 60));
    EXPECT_EQ(s.rect, CGeoRect(10, 10, 90, 70));
}

TEST(SelectionFloating, UnselectedPixelsTakeTheColourEvenWhenTheMaskStartsOutside)
{
    ImageBoard doc;
    ASSERT_EQ(doc.Create(4, 3, 24, 0xFFFFFF), 1);
    // A mask selection reaching one pixel past the left and top edges.
    QImage m = NewMask(3, 3);
    m.scanLine(1)[1] = 255;
    m.scanLine(2)[2] = 255;
    m.scanLine(0)[2] = 255;
    CSelection s;
    s.SetMask(m, CGeoRect(-1, -1, 2, 2));
    ASSERT_EQ(s.kind, CSelection::KindMask);
    const CGeoRect clamped(0, 0, 2, 2);
    ASSERT_EQ(s.FloatPixels(doc, clamped, 0x123456), 1);
    const std::vector<std::vector<uint32_t>> expected = {
        {0xFFFFFF, 0x123456},
        {0x123456, 0xFFFFFF},
    };
    EXPECT_EQ(Pixels(*s.floating), expected);
}

// An area without pixels lifts nothing: an empty floating board would be
// pasted back later as a block of blank pixels.
TEST(SelectionFloating, EmptyAreaFloatsNothing)
{
    ImageBoard doc;
    MakeDocument(doc);
    CSelection s;
    s.SetRect(0, 0, 2, 1, CSelection::KindRect);
    EXPECT_EQ(s.FloatPixels(doc, CGeoRect(1, 1, 1, 2), 0), 0);
    EXPECT_FALSE(s.IsFloating());
    EXPECT_FALSE(s.ApplyTransform());
    ASSERT_EQ(s.FloatPixels(doc, s.rect, 0), 1);
    EXPECT_TRUE(s.IsFloating());
}

// A selection moved partly past the document lifts only the part on it; it
// shrinks to that part, so putting it down pastes the pixels at their size
// instead of stretching them over the whole rectangle.
TEST(SelectionFloating, SelectionPastTheEdgeShrinksToWhatWasLifted)
{
    ImageBoard doc;
    MakeColumns(doc);
    CSelection s;
    s.SetRect(0, 0, 2, 1, CSelection::KindRect);
    s.ResizeEdges(-2, 0, -2, 0, false);
    ASSERT_EQ(s.rect, CGeoRect(-2, 0, 1, 2));
    ASSERT_EQ(s.FloatPixels(doc, CGeoRect(0, 0, 1, 2), 0), 1);
    EXPECT_EQ(s.rect, CGeoRect(0, 0, 1, 2));
    EXPECT_EQ(s.kind, CSelection::KindRect);
    s.Offset(3, 0);
    ASSERT_TRUE(s.ApplyTransform());
    EXPECT_EQ(s.floating->Width(), 1);
    CGeoRect out;
    ASSERT_EQ(doc.PasteSelection(s, out, 0), 1);
    EXPECT_EQ(Pixels(doc), (std::vector<std::vector<uint32_t>>{{1, 11, 21, 1, 41, 51}, {2, 12, 22, 2, 42, 52}}));

    // A mask reaching past the left edge keeps its pixels on the document,
    // framed tightly: the floating pixels are cut along with the mask.
    QImage m = NewMask(3, 2);
    m.scanLine(0)[0] = 255;
    m.scanLine(1)[2] = 255;
    CSelection masked;
    masked.SetMask(m, CGeoRect(-1, 0, 2, 2));
    ASSERT_EQ(masked.rect, CGeoRect(-1, 0, 2, 2));
    ASSERT_EQ(masked.FloatPixels(doc, CGeoRect(0, 0, 2, 2), 0x777777), 1);
    EXPECT_EQ(masked.kind, CSelection::KindMask);
    EXPECT_EQ(masked.rect, CGeoRect(1, 1, 2, 2));
    EXPECT_EQ(MaskRows(masked.mask), (std::vector<std::string>{"#"}));
    ASSERT_TRUE(masked.IsFloating());
    EXPECT_EQ(Pixels(*masked.floating), (std::vector<std::vector<uint32_t>>{{12}}));
    CPolyPath outline;
    masked.GetOutline(outline);
    EXPECT_EQ(outline.polygonCount(), 1);

    // Nothing selected on the document: the selection empties.
    QImage beyond = NewMask(8, 1);
    beyond.scanLine(0)[0] = 255;
    beyond.scanLine(0)[7] = 255;
    CSelection gone;
    gone.SetMask(beyond, CGeoRect(-1, 0, 7, 1));
    ASSERT_EQ(gone.rect, CGeoRect(-1, 0, 7, 1));
    ASSERT_EQ(gone.FloatPixels(doc, CGeoRect(0, 0, 6, 1), 0), 1);
    EXPECT_FALSE(gone.IsFloating());
    EXPECT_EQ(gone.kind, CSelection::KindNone);
}

// A mirrored selection lifted past the edge keeps its mirroring on what was
// lifted: the pixels come down reversed there, a rectangle's and a mask's.
TEST(SelectionFloating, AMirroredSelectionPastTheEdgeComesDownMirroredWhereItWasLifted)
{
    ImageBoard doc;
    MakeColumns(doc);
    CSelection s;
    s.SetRect(0, 0, 3, 1, CSelection::KindRect);
    s.ResizeEdges(2, 0, -5, 0, false);
    ASSERT_EQ(s.rect, CGeoRect(2, 0, -1, 2));
    ASSERT_EQ(s.FloatPixels(doc, CGeoRect(0, 0, 2, 2), 0), 1);
    EXPECT_EQ(s.rect, CGeoRect(2, 0, 0, 2));
    ASSERT_TRUE(s.ApplyTransform());
    CGeoRect out;
    ASSERT_EQ(doc.PasteSelection(s, out, 0), 1);
    EXPECT_EQ(Pixels(doc), (std::vector<std::vector<uint32_t>>{{11, 1, 21, 31, 41, 51}, {12, 2, 22, 32, 42, 52}}));

    QImage m = NewMask(4, 2);
    for (const auto& [x, y] : {std::pair{0, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {3, 1}})
        m.scanLine(y)[x] = 255;
    CSelection masked;
    masked.SetMask(m, CGeoRect(-1, 0, 3, 2));
    masked.ResizeEdges(4, 0, -4, 0, false);
    ASSERT_EQ(masked.rect, CGeoRect(3, 0, -1, 2));
    ASSERT_EQ(masked.FloatPixels(doc, CGeoRect(0, 0, 3, 2), 0x777777), 1);
    EXPECT_EQ(masked.rect, CGeoRect(3, 0, 0, 2));
    EXPECT_EQ(MaskRows(masked.mask), (std::vector<std::string>{".##", "#.#"}));
    ASSERT_TRUE(masked.ApplyTransform());
    ASSERT_EQ(doc.PasteSelection(masked, out, 0), 1);
    EXPECT_EQ(Pixels(doc), (std::vector<std::vector<uint32_t>>{{21, 1, 21, 31, 41, 51}, {22, 2, 12, 32, 42, 52}}));
}

// Copying to the clipboard floats a fixed selection and releases the images
// again: a mask selection must survive that with its mask.
TEST(SelectionFloating, ReleasingImagesKeepsTheMaskOfAMaskSelection)
{
    ImageBoard doc;
    MakeDocument(doc);
    QImage m = NewMask(2, 2);
    m.scanLine(0)[0] = 255;
    m.scanLine(1)[1] = 255;
    CSelection masked;
    masked.SetMask(m, CGeoRect(0, 0, 2, 2));
    ASSERT_EQ(masked.FloatPixels(doc, masked.rect, 0), 1);
    ASSERT_TRUE(masked.BuildFloatingPixmap());
    masked.ReleaseImages();
    EXPECT_FALSE(masked.IsFloating());
    EXPECT_TRUE(masked.preview.isNull());
    EXPECT_TRUE(masked.IsValid());
    EXPECT_EQ(MaskRows(masked.mask), (std::vector<std::string>{"#.", ".#"}));

    CSelection ellipse;
    ellipse.SetRect(0, 0, 2, 1, CSelection::KindEllipse);
    ASSERT_EQ(ellipse.FloatPixels(doc, ellipse.rect, 0), 1);
    ellipse.ReleaseImages();
    EXPECT_TRUE(ellipse.mask.isNull());
    EXPECT_TRUE(ellipse.IsValid());
}

// The turned pixels are put down at the bounding rectangle and the preview is
// drawn there: it must be the very box they fill, at any size and angle, or
// they land a pixel off and the preview is stretched by a pixel.
TEST(SelectionFloating, BoundingRectIsTheBoxTheTurnedPixelsFill)
{
    ImageBoard doc;
    ASSERT_EQ(doc.Create(120, 120, 24, 0xFFFFFF), 1);
    int checked = 0;
    for (int w : {1, 2, 7, 10, 23})
        for (int h : {1, 4, 9, 16})
            for (int a = 1; a < 3600; a += 97) {
                CSelection s;
                s.SetRect(40, 40, 40 + w - 1, 40 + h - 1, CSelection::KindRect);
                ASSERT_EQ(s.FloatPixels(doc, s.rect, 0), 1);
                s.SetAngle(a, 0, true);
                CGeoRect b;
                s.GetBoundingRect(b);
                ASSERT_EQ(s.preview.size(), QSize(b.Width(), b.Height())) << w << "x" << h << " at " << a;
                ASSERT_TRUE(s.ApplyTransform());
                ASSERT_EQ(s.floating->Width(), b.Width()) << w << "x" << h << " at " << a;
                ASSERT_EQ(s.floating->Height(), b.Height()) << w << "x" << h << " at " << a;
                ++checked;
            }
    EXPECT_EQ(checked, 5 * 4 * 38);
}

TEST(SelectionFloating, FloatingCopiesThePixelsOfEveryDepth)
{
    for (int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bits);
        ImageBoard doc;
        ASSERT_EQ(doc.Create(9, 5, bits, 0), 1);
        const uint32_t top = bits == 1 ? 1 : bits == 4 ? 15 : bits == 8 ? 200 : 0x123456;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x)
                doc.SetPixel(x, y, (x + y) % 3 == 0 ? top : 0);
        CSelection s;
        s.SetRect(1, 1, 7, 3, CSelection::KindRect);
        ASSERT_EQ(s.FloatPixels(doc, s.rect, 0), 1);
        ASSERT_EQ(s.floating->Width(), 7);
        ASSERT_EQ(s.floating->Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(s.floating->GetPixel(x, y), doc.GetPixel(x + 1, y + 1)) << x << "," << y;
    }
}

TEST(SelectionFloating, DrawingAReversedRectangleShowsTheMirroredPixels)
{
    ImageBoard doc;
    MakeDocument(doc);
    CSelection s = FloatingRect(doc);
    s.ResizeEdges(3, 0, -3, 0, false);
    QImage canvas(5, 4, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        s.DrawFloating(painter, CGeoPoint(-1, -1));
    }
    auto word = [&](int x, int y) { return uint32_t(canvas.pixel(x, y)) & 0xFFFFFF; };
    // Colour word 0x0000RR shows as red RR.
    EXPECT_EQ(word(1, 1), 0x030000u);
    EXPECT_EQ(word(3, 1), 0x010000u);
    EXPECT_EQ(word(1, 2), 0x000300u);
    EXPECT_EQ(word(0, 0), 0u);
}

TEST(SelectionFloating, EqualDeltasMoveTheShownOutline)
{
    CSelection s;
    s.SetRect(2, 2, 9, 9, CSelection::KindEllipse);
    s.UpdateOutline();
    const CPolyPath before = *s.shownOutline;
    s.ResizeEdges(5, 3, 5, 3, false);
    ASSERT_EQ(s.shownOutline->pointCount(), before.pointCount());
    for (int i = 0; i < before.pointCount(); ++i)
        EXPECT_EQ(s.shownOutline->point(i), before.point(i) + CGeoPoint(5, 3));
}

TEST(SelectionFloating, TransformPreviewTracesTheRotatedCoverage)
{
    ImageBoard doc;
    ASSERT_EQ(doc.Create(30, 30, 24, 0xFFFFFF), 1);
    CSelection s;
    s.SetRect(5, 5, 14, 10, CSelection::KindRect);
    ASSERT_EQ(s.FloatPixels(doc, s.rect, 0), 1);
    s.UpdateOutline();
    s.SetAngle(450, 0, true);
    ASSERT_FALSE(s.preview.isNull());
    ASSERT_TRUE(s.shownOutline);
    EXPECT_EQ(s.shownOutline->scale, 8);
    // Opaque preview pixels are exactly what the shown outline covers.
    CGeoRect b;
    s.GetBoundingRect(b);
    QImage covered = NewMask(s.preview.width(), s.preview.height());
    FillOutline(covered, *s.shownOutline, b.left, b.top);
    for (int y = 0; y < s.preview.height(); ++y)
        for (int x = 0; x < s.preview.width(); ++x)
            ASSERT_EQ(qAlpha(s.preview.pixel(x, y)) != 0, covered.constScanLine(y)[x] != 0) << x << "," << y;
    // The floating pixels themselves are not changed by the preview.
    EXPECT_EQ(s.floating->Width(), 10);
}

} // namespace

// An opaque floating picture is drawn as a plain copy on every move; one
// that a mask cuts keeps its alpha. Either shows the lifted colours.
TEST(SelectionFloating, APreviewIsOpaqueUnlessAMaskCutsIt)
{
    ImageBoard doc;
    MakeDocument(doc, 4, 3);
    const QImage whole = doc.Render().convertToFormat(QImage::Format_RGB32);

    CSelection rect;
    rect.SetRect(1, 0, 2, 1, CSelection::KindRect);
    ASSERT_EQ(rect.FloatPixels(doc, rect.rect, 0), 1);
    ASSERT_TRUE(rect.BuildFloatingPixmap());
    EXPECT_FALSE(rect.preview.hasAlphaChannel());
    EXPECT_EQ(rect.preview.convertToFormat(QImage::Format_RGB32), whole.copy(1, 0, 2, 2));

    CSelection ellipse;
    ellipse.SetRect(0, 0, 3, 2, CSelection::KindEllipse);
    ASSERT_EQ(ellipse.FloatPixels(doc, ellipse.rect, 0), 1);
    ASSERT_TRUE(ellipse.BuildFloatingPixmap());
    ASSERT_TRUE(ellipse.preview.hasAlphaChannel());
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const QRgb p = ellipse.preview.pixel(x, y);
            EXPECT_EQ(qAlpha(p) != 0, ellipse.mask.constScanLine(y)[x] != 0) << x << "," << y;
            if (qAlpha(p)) {
                EXPECT_EQ(p, whole.pixel(x, y)) << x << "," << y;
            }
        }
    }

    // Turned, the corners are cut even without a mask.
    rect.SetAngle(300, 0, true);
    EXPECT_TRUE(rect.preview.hasAlphaChannel());
}
