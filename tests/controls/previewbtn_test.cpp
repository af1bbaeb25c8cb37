/*
 * Exercises the preview pane by sending it mouse presses, moves and releases, then reading back
 * its scroll offset, the scroll signals it emits and the pixels of a grab. Each test picture
 * colours every pixel by its own coordinates, so a single grabbed pixel shows which part of the
 * picture is in view. The fixture puts each pane on one host widget at the same place and size.
 * Tests cover centring, clamped dragging, renderers asked only for newly exposed areas, empty
 * panes, two panes kept in step, the frame, the overlay and tiny sizes, plus one owner-drawn
 * button.
 */
#include "controls/previewbtn.h"
#include "support/mouse_events.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each pixel names its own column and row.
QRgb Mark(int x, int y)
{
    // Red holds the low byte of x and green the low byte of y; blue holds the high bits of x in
    // its low nibble and of y in its high nibble. Colours stay distinct below 4096 in either
    // direction, e.g. (499, 399) gives qRgb(243, 143, 0x11).
    return qRgb(x & 0xFF, y & 0xFF, (x >> 8) | (y >> 8) << 4);
}

QPixmap Picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, Mark(x, y));
    }
    return QPixmap::fromImage(image);
}

// Turns each captured emission into its three arguments, x offset, y offset and pane id, so the
// whole sequence can be compared in one expectation.
std::vector<std::vector<int>> Scrolls(const QSignalSpy& spy)
{
    std::vector<std::vector<int>> out;
    for (const QList<QVariant>& a : spy)
        out.push_back({a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt()});
    return out;
}

// Holds the button from `from` through every point of `path` and releases at the last point, or at
// `from` if `path` is empty.
void Drag(QWidget* w, QPoint from, std::initializer_list<QPoint> path)
{
    testmouse::Press(w, from);
    QPoint last = from;
    for (QPoint p : path) {
        testmouse::Move(w, p);
        last = p;
    }
    testmouse::Release(w, last);
}

// Counts its overlay paints and marks a 2 by 2 magenta square at (5, 5), so a grab shows whether
// the overlay was painted over the picture.
class OverlayPane : public CPreviewBtn {
public:
    using CPreviewBtn::CPreviewBtn;
    int overlays = 0;

protected:
    void DrawOverlay(QPainter& painter) override
    {
        ++overlays;
        painter.fillRect(5, 5, 2, 2, Qt::magenta);
    }
};

} // namespace

// Panes are children of m_host, so the host deletes any that a test leaves alive.
class PreviewPane : public ::testing::Test {
protected:
    // The brightness dialog's pane: 352 by 197, inner 350 by 195.
    CPreviewBtn* Pane(int id = 1090, QSize size = QSize(352, 197))
    {
        auto* pane = new CPreviewBtn(&m_host, id, "preview");
        pane->setGeometry(QRect(QPoint(12, 86), size));
        return pane;
    }
    QWidget m_host;
};

// With the 350 by 195 inside and a 500 by 400 picture, centring gives ((500-350)/2, (400-195)/2) =
// (75, 102), and the offset runs from 0 to (150, 205).
TEST_F(PreviewPane, LargePictureStartsCentredAndDragsToItsLastColumnAndRow)
{
    CPreviewBtn* pane = Pane();
    EXPECT_EQ(pane->cursor().shape(), Qt::PointingHandCursor);
    pane->SetPixmap(Picture(500, 400));
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(75, 102));
    EXPECT_EQ(pane->grab().toImage().pixel(1, 1), Mark(75, 102));

    QSignalSpy spy(pane, &CPreviewBtn::OnPreviewScroll);
    // The picture follows the pointer: moving left and up shows more of the right and bottom.
    Drag(pane, QPoint(200, 100), {QPoint(190, 95), QPoint(190, 95), QPoint(-400, -400), QPoint(-500, -500)});
    // The drag to (190, 95) moves the offset by (10, 5) to (85, 107). The repeated point and the
    // second far point emit nothing, because the offset does not change: it is already clamped at
    // (150, 205).
    EXPECT_EQ(Scrolls(spy), (std::vector<std::vector<int>>{{85, 107, 1090}, {150, 205, 1090}}));
    const QImage shown = pane->grab().toImage();
    // Pixel 350 past the one-pixel frame is picture column 349 + 150 = 499, and row 194 + 205 =
    // 399.
    EXPECT_EQ(shown.pixel(350, 195), Mark(499, 399)) << "the last column and row can be seen";
    EXPECT_EQ(shown.pixel(1, 1), Mark(150, 205));

    spy.clear();
    // Moving 890 right and down would go far below zero, so the offset clamps to (0, 0) and is
    // reported once.
    Drag(pane, QPoint(10, 10), {QPoint(900, 900)});
    EXPECT_EQ(Scrolls(spy), (std::vector<std::vector<int>>{{0, 0, 1090}}));

    // A new picture keeps the place; a drag with the right button does nothing.
    pane->ScrollTo(40, 30);
    pane->SetPixmap(Picture(500, 400));
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(40, 30));
    spy.clear();
    testmouse::Press(pane, QPoint(100, 100), Qt::RightButton);
    testmouse::Move(pane, QPoint(50, 50), Qt::RightButton);
    testmouse::Release(pane, QPoint(50, 50), Qt::RightButton);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(40, 30));
}

// A pane with a renderer: what it asks for and what it shows.
class RenderedPane : public PreviewPane {
protected:
    void SetUp() override
    {
        pane = Pane();
        // Shown, so that resizing reaches the pane at once.
        m_host.show();
        picture = Picture(500, 400).toImage();
        // The renderer records every rectangle the pane asks for and returns that part of the
        // picture, so tests can check both the requests and what is painted.
        pane->SetPicture(CGeoSize(500, 400), [this](const CGeoRect& r) {
            asked.push_back(r.ToQRect());
            return picture.copy(r.ToQRect());
        });
    }
    // The inside of the pane as it is painted.
    QImage Inside() const { return pane->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(1, 1, 350, 195); }
    // CGeoRect is used here as left, top, right, bottom: visibleRect at offset (150, 182) in a 350
    // by 195 inside is (150, 182, 500, 377).
    QImage Expected() const { return picture.copy(pane->visibleRect().ToQRect()); }

    CPreviewBtn* pane = nullptr;
    QImage picture;
    std::vector<QRect> asked;
};

TEST_F(RenderedPane, RendersWhatIsInViewAndOnADragOnlyWhatComesIntoView)
{
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(75, 102));
    EXPECT_EQ(asked, std::vector<QRect>{QRect(75, 102, 350, 195)});
    EXPECT_EQ(Inside(), Expected());

    testmouse::Press(pane, QPoint(200, 100));
    // Sideways, down, diagonally, then further than the pane is wide.
    for (QPoint to : {QPoint(195, 100), QPoint(195, 108), QPoint(205, 97), QPoint(-300, 20), QPoint(-320, 20)}) {
        SCOPED_TRACE(testing::Message() << to.x() << "," << to.y());
        const QRect before = pane->visibleRect().ToQRect();
        asked.clear();
        testmouse::Move(pane, to);
        const QRect after = pane->visibleRect().ToQRect();
        // The asked parts cover exactly what came into view, each once.
        QRegion covered;
        int area = 0;
        for (const QRect& r : asked) {
            EXPECT_FALSE(covered.intersects(r));
            covered += r;
            area += r.width() * r.height();
        }
        // The exposed region is the new view minus the old one. Comparing regions alone would miss
        // a part asked for twice, so the summed areas are compared as well.
        const QRegion exposed = QRegion(after).subtracted(QRegion(before));
        EXPECT_EQ(covered, exposed);
        int exposedArea = 0;
        for (const QRect& r : exposed)
            exposedArea += r.width() * r.height();
        EXPECT_EQ(area, exposedArea);
        EXPECT_EQ(pane->visibleImage(), Expected());
        EXPECT_EQ(Inside(), Expected());
    }
    testmouse::Release(pane, QPoint(-320, 20));
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(150, 182));
    EXPECT_TRUE(asked.empty()) << "the last step hit the limit: nothing new";

    // A new renderer (a changed setting) renders the view again where it is.
    asked.clear();
    picture.invertPixels();
    pane->SetPicture(CGeoSize(500, 400), [this](const CGeoRect& r) {
        asked.push_back(r.ToQRect());
        return picture.copy(r.ToQRect());
    });
    // A new renderer asks for the whole current view again, and the offset (150, 182) is kept.
    EXPECT_EQ(asked, std::vector<QRect>{QRect(150, 182, 350, 195)});
    EXPECT_EQ(Inside(), Expected());

    // A larger pane keeps what it showed and renders only the rest.
    asked.clear();
    pane->resize(400, 197);
    // The inside is now 398 wide, which would reach 548, so the view is cut at the picture's right
    // edge. The offset stays at 150 and nothing new is asked for.
    EXPECT_EQ(pane->visibleRect(), CGeoRect(150, 182, 500, 377)) << "cut to the picture";
    EXPECT_TRUE(asked.empty());
    pane->resize(352, 250);
    EXPECT_EQ(pane->visibleRect(), CGeoRect(150, 182, 500, 400));
    // A 248-high inside would end at 182 + 248 = 430, so it is cut to 400. Only the strip below
    // the old bottom of 377 is new: 400 - 377 = 23 rows.
    EXPECT_EQ(asked, std::vector<QRect>{QRect(150, 377, 350, 23)});
    EXPECT_EQ(pane->visibleImage(), Expected());

    // No renderer: no picture.
    pane->SetPicture(CGeoSize(500, 400), nullptr);
    EXPECT_EQ(pane->imageSize(), CGeoSize(0, 0));
    EXPECT_TRUE(pane->visibleImage().isNull());
    EXPECT_EQ(pane->grab().toImage().pixel(20, 20), qRgb(0x99, 0x99, 0x99));
}

// A 100 by 80 picture fits inside 350 by 195, so it is placed at columns 125 to 224 and rows 57 to
// 136. The offset stays at (0, 0).
TEST_F(PreviewPane, SmallPictureSitsCentredOnGreyAndNeverScrolls)
{
    CPreviewBtn* pane = Pane();
    pane->SetPixmap(Picture(100, 80));
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(0, 0));
    const QImage shown = pane->grab().toImage();
    EXPECT_EQ(shown.pixel(125, 57), Mark(0, 0));
    EXPECT_EQ(shown.pixel(224, 136), Mark(99, 79));
    const QRgb grey = qRgb(0x99, 0x99, 0x99);
    // Each point is the inside's corner or lies one pixel beyond an edge of the placed picture.
    for (QPoint p : {QPoint(1, 1), QPoint(124, 57), QPoint(225, 136), QPoint(125, 56), QPoint(125, 137), QPoint(350, 195)})
        EXPECT_EQ(shown.pixel(p), grey) << p.x() << "," << p.y();

    QSignalSpy spy(pane, &CPreviewBtn::OnPreviewScroll);
    Drag(pane, QPoint(150, 100), {QPoint(10, 10), QPoint(300, 190)});
    pane->ScrollTo(30, 30);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(0, 0));
}

// ScrollTo limits x to 0 to 150 and y to 0 to 205 for a 500 by 400 picture. It never emits
// OnPreviewScroll, which is what lets linked panes call it from each other's signal.
TEST_F(PreviewPane, ScrollToClampsAndEmitsNothing)
{
    CPreviewBtn* pane = Pane();
    QSignalSpy spy(pane, &CPreviewBtn::OnPreviewScroll);
    pane->ScrollTo(10, 10);
    // (-1, -1) is the offset of a pane that has never had a picture. ScrollTo does not change it.
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(-1, -1)) << "no picture yet";
    pane->SetPixmap(Picture(500, 400));
    const struct {
        int x, y;
        CGeoPoint stored;
    } cases[] = {{1000, 1000, {150, 205}}, {-5, 3, {0, 3}}, {149, 204, {149, 204}}, {150, -1, {150, 0}}};
    for (const auto& c : cases) {
        pane->ScrollTo(c.x, c.y);
        EXPECT_EQ(pane->scrollOffset(), c.stored) << c.x << "," << c.y;
    }
    EXPECT_EQ(spy.count(), 0);
    pane->SetPixmap(QPixmap());
    EXPECT_EQ(pane->imageSize(), CGeoSize(0, 0));
    pane->ScrollTo(3, 3);
    // With the picture removed, ScrollTo is ignored and the last clamped offset (150, 0) remains.
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(150, 0));
}

// A pane whose picture was taken away (the JPEG dialog's compressed pane
// after a setting change) still moves: a drag brings it to (0, 0) and says
// so, once. Only before its first picture is a drag nothing, so that the
// first picture is still centred.
TEST_F(PreviewPane, ADragWithoutAPictureGoesToTheStartOnceItWasPlaced)
{
    // Three ways to leave the pane empty: a null pixmap, a missing renderer, and a zero-size
    // picture.
    const std::function<void(CPreviewBtn*)> clears[] = {
        [](CPreviewBtn* pane) { pane->SetPixmap(QPixmap()); },
        [](CPreviewBtn* pane) { pane->SetPicture(CGeoSize(500, 400), nullptr); },
        [](CPreviewBtn* pane) { pane->SetPicture(CGeoSize(0, 0), [](const CGeoRect&) { return QImage(); }); },
    };
    for (size_t i = 0; i < std::size(clears); ++i) {
        SCOPED_TRACE(i);
        CPreviewBtn* pane = Pane();
        QSignalSpy spy(pane, &CPreviewBtn::OnPreviewScroll);
        clears[i](pane);
        Drag(pane, QPoint(200, 100), {QPoint(150, 60), QPoint(250, 150)});
        EXPECT_EQ(pane->scrollOffset(), CGeoPoint(-1, -1)) << "not placed before its first picture";
        EXPECT_EQ(spy.count(), 0);
        pane->SetPixmap(Picture(500, 400));
        EXPECT_EQ(pane->scrollOffset(), CGeoPoint(75, 102));

        clears[i](pane);
        EXPECT_EQ(pane->scrollOffset(), CGeoPoint(75, 102)) << "clearing alone moves nothing";
        // Two moves, but only one report of (0, 0), because the second move does not change the
        // offset.
        Drag(pane, QPoint(200, 100), {QPoint(201, 100), QPoint(150, 60)});
        EXPECT_EQ(Scrolls(spy), (std::vector<std::vector<int>>{{0, 0, 1090}}));
        EXPECT_EQ(pane->scrollOffset(), CGeoPoint(0, 0));
        EXPECT_EQ(pane->grab().toImage().pixel(175, 98), qRgb(0x99, 0x99, 0x99));
        // The next picture keeps the place it was dragged to.
        pane->SetPixmap(Picture(500, 400));
        EXPECT_EQ(pane->scrollOffset(), CGeoPoint(0, 0));
        EXPECT_EQ(pane->grab().toImage().pixel(1, 1), Mark(0, 0));
        delete pane;
    }

    // Two panes in step: a drag on the empty one brings the other to (0, 0).
    CPreviewBtn* original = Pane(1090);
    CPreviewBtn* preview = Pane(1091);
    original->SetPixmap(Picture(500, 400));
    preview->SetPixmap(Picture(500, 400));
    // Only the preview reports to the original here, so the empty preview's drag alone brings the
    // original to the start.
    QObject::connect(preview, &CPreviewBtn::OnPreviewScroll, original, [original](int x, int y, int) { original->ScrollTo(x, y); });
    preview->SetPixmap(QPixmap());
    Drag(preview, QPoint(100, 100), {QPoint(90, 90)});
    EXPECT_EQ(original->scrollOffset(), CGeoPoint(0, 0));
}

TEST_F(PreviewPane, TwoPanesFollowingEachOtherStayAlignedWithoutLooping)
{
    CPreviewBtn* original = Pane(1090, QSize(162, 140));
    CPreviewBtn* preview = Pane(1091, QSize(162, 140));
    original->SetPixmap(Picture(300, 250));
    preview->SetPixmap(Picture(300, 250));
    // Each pane follows the other's signal. The loop ends because ScrollTo does not emit, as the
    // counts below show.
    QObject::connect(original, &CPreviewBtn::OnPreviewScroll, preview, [preview](int x, int y, int) { preview->ScrollTo(x, y); });
    QObject::connect(preview, &CPreviewBtn::OnPreviewScroll, original, [original](int x, int y, int) { original->ScrollTo(x, y); });
    QSignalSpy fromOriginal(original, &CPreviewBtn::OnPreviewScroll);
    QSignalSpy fromPreview(preview, &CPreviewBtn::OnPreviewScroll);

    Drag(original, QPoint(80, 70), {QPoint(60, 50), QPoint(30, 40)});
    EXPECT_EQ(fromOriginal.count(), 2);
    EXPECT_EQ(fromPreview.count(), 0);
    EXPECT_EQ(preview->scrollOffset(), original->scrollOffset());
    Drag(preview, QPoint(80, 70), {QPoint(120, 100)});
    EXPECT_EQ(fromPreview.count(), 1);
    EXPECT_EQ(fromOriginal.count(), 2);
    EXPECT_EQ(preview->scrollOffset(), original->scrollOffset());
    EXPECT_EQ(original->grab().toImage().pixel(1, 1), preview->grab().toImage().pixel(1, 1));
}

TEST_F(PreviewPane, FrameIsSunkenAndTheOverlayIsDrawnLast)
{
    auto* pane = new OverlayPane(&m_host, 7);
    pane->setGeometry(0, 0, 60, 40);
    QImage shown = pane->grab().toImage();
    EXPECT_EQ(shown.pixel(20, 20), qRgb(0x99, 0x99, 0x99)) << "grey before the first picture";
    pane->SetPixmap(Picture(100, 100));
    shown = pane->grab().toImage();
    // At least two paints: one for each grab, the first made before any picture.
    EXPECT_GE(pane->overlays, 2);
    EXPECT_EQ(shown.pixel(5, 5), QColor(Qt::magenta).rgb());
    // The left edge uses the Dark colour and the right edge the Light colour, which gives the
    // sunken look.
    EXPECT_EQ(shown.pixel(0, 20), QColor(pane->palette().color(QPalette::Dark)).rgb());
    EXPECT_EQ(shown.pixel(59, 20), QColor(pane->palette().color(QPalette::Light)).rgb());
}

TEST_F(PreviewPane, TinyPanesPaintAndDragWithoutHarm)
{
    // Sizes include zero and frames with no room inside. The only checks are that painting and
    // dragging finish and that x stays within the 20-pixel picture.
    for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(2, 2), QSize(3, 50)}) {
        CPreviewBtn* pane = Pane(1, size);
        pane->SetPixmap(Picture(20, 20));
        Drag(pane, QPoint(0, 0), {QPoint(-30, -30), QPoint(30, 30)});
        EXPECT_GE(pane->scrollOffset().x, 0);
        EXPECT_LE(pane->scrollOffset().x, 20);
        pane->grab();
        delete pane;
    }
}

TEST(OwnerDrawPane, HandsItsPaintToTheOwner)
{
    QWidget host;
    auto* pane = new COwnerDrawBtn(&host, 1015, "Preview");
    pane->setGeometry(0, 0, 40, 30);
    QSignalSpy spy(pane, &COwnerDrawBtn::onDrawButton);
    // The handler paints blue only when the id 1015 is passed, so the colour at (3, 3) also checks
    // the id argument.
    QObject::connect(pane, &COwnerDrawBtn::onDrawButton, pane, [](QPainter* painter, int id) {
        painter->fillRect(0, 0, 10, 10, id == 1015 ? Qt::blue : Qt::red);
    });
    const QImage shown = pane->grab().toImage();
    EXPECT_GE(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 1015);
    EXPECT_EQ(shown.pixel(3, 3), QColor(Qt::blue).rgb());
    EXPECT_EQ(shown.pixel(20, 20), pane->palette().color(QPalette::Window).rgb()) << "erased to the background";
}
