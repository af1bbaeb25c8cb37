// What the canvas shows of the previews drawn into the picture: the text
// tool's and the placement's pointer previews and a lifted selection are
// drawn in image pixels into the rendered picture, clipped to it, and shown
// enlarged or reduced as the picture is. Near an edge nothing of them reaches
// the grey margin, and at every zoom the view shows exactly what the engine
// then draws, mapped as the picture's pixels are.

#include "canvas_tools_fixture.h"

#include "engine/pencode.h"

#include <QFontDatabase>

namespace {

constexpr int kPageWidth = 160;
constexpr int kPageHeight = 90;
constexpr uint32_t kInk = 0x0000C0;

using canvastest::ShownView;

class CanvasPreviews : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        MakePage();
    }

    // The canvas's document made the page, the pen and colours set.
    void MakePage()
    {
        canvastest::MakePattern(Document(), kPageWidth, kPageHeight);
        m_canvas->refreshAfterResize();
        m_canvas->markAllChanged(false);
        SetColors(kInk);
        edit().SetBrushFlag(int(PenCode::Make(BrushPen, 1)));
        edit().m_fontFlag = 0;
        ASSERT_EQ(edit().GetSoftEdge(), 0);
    }

    // The zoom, with the whole canvas in view.
    void ZoomInView(int percent)
    {
        Zoom(percent);
        QCoreApplication::processEvents();
        CGeoPoint frame;
        Document().GetFrameOffset(frame, -1);
        const CGeoPoint end = m_canvas->imageToView(CGeoPoint(kPageWidth - frame.x, kPageHeight - frame.y));
        ASSERT_EQ(m_canvas->scrollPosition(), QPoint(0, 0));
        ASSERT_LE(end.x, Viewport()->width());
        ASSERT_LE(end.y, Viewport()->height());
    }

    // The pointer brought to p and seen inside by the pointer watcher.
    void PointAt(const CGeoPoint& p)
    {
        Hover(p);
        m_canvas->watchPointer(At(p));
        ASSERT_TRUE(m_canvas->pointerInside());
    }

    // The pointer taken out of the view: the pointer preview goes.
    void PointAway()
    {
        m_canvas->watchPointer(QPoint(-5, -5));
        ASSERT_FALSE(m_canvas->pointerInside());
    }
};

bool Crosses(const CGeoRect& r, int width, int height)
{
    return r.left < 0 || r.top < 0 || r.right > width || r.bottom > height;
}

} // namespace

// The text's pointer preview near each edge, at zooms above, at and below
// 100 percent, shows exactly the glyph pixels the click then draws, mapped as
// the picture is, and nothing where the text leaves the picture.
TEST_F(CanvasPreviews, TheTextPreviewIsTheClicksTextAtEveryZoom)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    const QFont font(QStringLiteral("DejaVu Sans"), 16, QFont::Bold);
    const QString text = QStringLiteral("Wave fly\njig");
    const struct {
        int zoom;
        CGeoPoint at;
    } cases[] = {
        {100, {150, 84}}, {100, {6, 4}},  {400, {150, 84}}, {400, {8, 6}},
        {50, {152, 86}},  {50, {4, 2}},   {33, {150, 84}},  {33, {6, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << "% at " << c.at.x << "," << c.at.y);
        ZoomInView(c.zoom);
        // Chosen again after each undo, whose reset ends the preview.
        UseTool(COrvelCmd::ToolText);
        m_canvas->setTextAndFont(font, text);
        PointAt(c.at);
        const CGeoRect box = m_canvas->overlayRect();
        ASSERT_TRUE(Crosses(box, kPageWidth, kPageHeight));
        const QImage preview = canvastest::Grab(*m_canvas);

        std::unique_ptr<ImageBoard> expected = Copy();
        CGeoRect r = box;
        ASSERT_EQ(expected->DrawText(font, r, text, kInk, PenCode::Make(BrushPen, 1), 0), 1);
        const QImage drawn = Pixels(*expected);
        ASSERT_FALSE(SameImage(drawn, Pixels(Document())));
        EXPECT_TRUE(SameImage(preview, ShownView(*m_canvas, drawn)));

        // The click draws what the preview showed.
        Click(c.at);
        PointAway();
        EXPECT_TRUE(SameImage(Pixels(Document()), drawn));
        EXPECT_TRUE(SameImage(canvastest::Grab(*m_canvas), preview));
        m_canvas->undoLast();
    }
}

// Over an animation frame smaller than the canvas, the text's preview stops
// at the frame's edge: the dotted tile around it shows as the click leaves it.
TEST_F(CanvasPreviews, OverASmallerFrameTheTextPreviewLeavesTheTile)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    // A second frame, 50 by 30, at (60, 30) of the canvas.
    ASSERT_EQ(Document().InsertFrame(false, 1, 1, true), 1);
    canvastest::MakePattern(Document(), 50, 30);
    CGeoPoint offset(60, 30);
    Document().SetFrameOffset(offset);
    Document().StorePlane();
    m_canvas->refreshAfterResize();
    for (int zoom : {100, 400, 50}) {
        SCOPED_TRACE(testing::Message() << zoom << "%");
        ZoomInView(zoom);
        const QImage before = canvastest::Grab(*m_canvas);
        UseTool(COrvelCmd::ToolText);
        m_canvas->setTextAndFont(QFont(QStringLiteral("DejaVu Sans"), 14), QStringLiteral("Wave fly"));
        PointAt({44, 26});
        ASSERT_TRUE(Crosses(m_canvas->overlayRect(), 50, 30));
        const QImage preview = canvastest::Grab(*m_canvas);
        Click({44, 26});
        PointAway();
        const QImage drawn = canvastest::Grab(*m_canvas);
        EXPECT_FALSE(SameImage(drawn, before));
        EXPECT_TRUE(SameImage(preview, drawn));
        m_canvas->undoLast();
    }
}

// The picture Edit > Paste places shows at the pointer in the picture only:
// near the edges, at every zoom, the view is the picture with the pasted
// pixels over the box, mapped as the picture is.
TEST_F(CanvasPreviews, ThePlacedPictureShowsInsideThePictureOnly)
{
    QImage picture(23, 17, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(10 * x, 15 * y, 255 - 9 * x));
    QGuiApplication::clipboard()->setPixmap(QPixmap::fromImage(picture));
    m_canvas->startPaste();
    ASSERT_EQ(edit().GetDrawTool(), COrvelCmd::ToolPlacePaste);
    for (int zoom : {100, 400, 50, 33}) {
        for (const CGeoPoint at : {CGeoPoint(155, 85), CGeoPoint(3, 5)}) {
            SCOPED_TRACE(testing::Message() << zoom << "% at " << at.x << "," << at.y);
            ZoomInView(zoom);
            PointAt(at);
            const CGeoRect box = m_canvas->overlayRect();
            ASSERT_EQ(box.Width(), picture.width());
            ASSERT_TRUE(Crosses(box, kPageWidth, kPageHeight));

            QImage placed = Pixels(Document());
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (placed.valid(box.left + x, box.top + y))
                        placed.setPixel(box.left + x, box.top + y, picture.pixel(x, y));
            EXPECT_TRUE(SameImage(canvastest::Grab(*m_canvas), ShownView(*m_canvas, placed)));
        }
    }
}

// A picture of any alpha shows at the pointer as the click then places it:
// a pixel of alpha above 0 opaque in its own colour, one of alpha 0 not at all.
TEST_F(CanvasPreviews, APlacedPictureOfLowAlphaShowsWhatTheClickPaints)
{
    QImage picture(9, 7, QImage::Format_ARGB32);
    const int alphas[] = {0, 1, 10, 255};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(200 - 20 * x, 100 + 10 * y, 50, alphas[(x + 2 * y) % 4]));
    QGuiApplication::clipboard()->setImage(picture);
    for (int zoom : {100, 400}) {
        SCOPED_TRACE(testing::Message() << zoom << "%");
        // The undo of the last round ended that placement.
        m_canvas->startPaste();
        ASSERT_EQ(edit().GetDrawTool(), COrvelCmd::ToolPlacePaste);
        ZoomInView(zoom);
        PointAway();
        const QImage before = canvastest::Grab(*m_canvas);
        PointAt({40, 30});
        const QImage preview = canvastest::Grab(*m_canvas);
        Click({40, 30});
        PointAway();
        const QImage drawn = canvastest::Grab(*m_canvas);
        EXPECT_FALSE(SameImage(drawn, before));
        EXPECT_TRUE(SameImage(preview, drawn));
        m_canvas->undoLast();
    }
}

// A lifted selection dragged past the picture's edge shows over the picture
// only, exactly as the engine then puts it down; the part of the view it
// would cover in the margin stays grey, also when that part is painted alone.
TEST_F(CanvasPreviews, ALiftedSelectionDraggedPastTheEdgeShowsOverThePictureOnly)
{
    const struct {
        const char* name;
        int tool;
        int angle;
    } shapes[] = {
        {"rectangle", COrvelCmd::ToolSelectRect, 0},
        {"ellipse", COrvelCmd::ToolSelectEllipse, 0},
        {"turned rectangle", COrvelCmd::ToolSelectRect, 300},
    };
    for (int zoom : {100, 400, 50}) {
        for (const auto& s : shapes) {
            SCOPED_TRACE(testing::Message() << s.name << " at " << zoom << "%");
            ZoomInView(zoom);
            const int steps = Document().UndoCount();
            UseTool(s.tool);
            Drag({{100, 50}, {139, 79}});
            ASSERT_TRUE(m_canvas->hasSelection());
            Hover({120, 60});
            Press({120, 60}, Qt::LeftButton, Qt::ControlModifier);
            ASSERT_TRUE(m_canvas->selection().IsFloating());
            if (s.angle)
                m_canvas->selection().SetAngle(s.angle, 0, true);
            MoveTo({150, 76}, Qt::LeftButton, Qt::ControlModifier);
            Release({150, 76}, Qt::LeftButton, Qt::ControlModifier);
            CGeoRect b;
            m_canvas->selection().GetBoundingRect(b);
            b.Normalize();
            ASSERT_TRUE(Crosses(b, kPageWidth, kPageHeight));
            m_canvas->toggleOutline(m_canvas->selection(), false);
            QCoreApplication::processEvents();
            const QImage lifted = canvastest::Grab(*m_canvas);

            // The floating pixels' view area beyond the picture, painted alone.
            const CGeoRect v = m_canvas->imageToView(b);
            const CGeoPoint end = m_canvas->imageToView(CGeoPoint(kPageWidth, kPageHeight));
            const QRect beyond = QRect(QPoint(end.x, v.top + 2), QPoint(v.right - 3, v.bottom - 3))
                                     .translated(-m_canvas->scrollPosition())
                               & Viewport()->rect();
            ASSERT_FALSE(beyond.isEmpty());
            // Painted after as much of the picture, so that nothing left of
            // that can pass for the margin.
            Viewport()->grab(QRect(At({0, 0}), beyond.size()));
            const QImage alone = Viewport()->grab(beyond).toImage().convertToFormat(QImage::Format_RGB32);
            QImage grey(beyond.size(), QImage::Format_RGB32);
            grey.fill(COrvelCmd::kMarginColor);
            EXPECT_TRUE(SameImage(alone, grey));

            m_canvas->anchorSelection(false);
            EXPECT_TRUE(SameImage(lifted, ShownView(*m_canvas, Pixels(Document()))));
            while (Document().UndoCount() > steps)
                m_canvas->undoLast();
            QCoreApplication::processEvents();
        }
    }
}

// A lifted selection shows its own pixels and nothing of the pointer picture
// a text or placement tool showed before: at 300 percent, an ellipse's
// see-through corners show the picture under them, as after a plain tool,
// lifted by a click or a drag, once turned, and once the text tool is chosen
// over it and an arrow key moves it.
TEST_F(CanvasPreviews, ALiftedSelectionShowsNoPointerPictureOfAnEarlierTool)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    using Cmd = COrvelCmd;
    QImage placed(40, 30, QImage::Format_RGB32);
    placed.fill(qRgb(250, 20, 200));
    enum class Then { Nothing, Turn, ToolAndArrow };
    const struct {
        int earlier;
        bool dragged;
        Then then;
    } cases[] = {
        {Cmd::ToolText, true, Then::Nothing},
        {Cmd::ToolPlacePaste, true, Then::Nothing},
        {Cmd::ToolPlacePaste, false, Then::Nothing},
        {Cmd::ToolText, true, Then::Turn},
        {Cmd::ToolPlacePaste, true, Then::Turn},
        {Cmd::ToolBrush, true, Then::ToolAndArrow},
    };
    // What the screen and a fresh paint show; for ToolAndArrow, the tool
    // chosen over the lifted pixels before an arrow key moves them.
    const auto lifted = [&](int earlier, bool dragged, Then then, int over) {
        m_window->closeChild(m_view, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenPatternWindow();
        MakePage();
        QGuiApplication::clipboard()->setImage(placed);
        m_canvas->setTextAndFont(QFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold), QStringLiteral("Wave"));
        ZoomInView(300);
        UseTool(earlier);
        PointAt({60, 40});
        UseTool(Cmd::ToolSelectEllipse);
        Drag({{40, 25}, {90, 60}});
        Hover({65, 42});
        const CGeoPoint end = dragged ? CGeoPoint(70, 45) : CGeoPoint(65, 42);
        Press({65, 42}, Qt::LeftButton, Qt::ControlModifier);
        MoveTo(end, Qt::LeftButton, Qt::ControlModifier);
        Release(end, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_TRUE(m_canvas->hasFloatingSelection());
        if (then == Then::Turn)
            m_canvas->rotate10();
        if (then == Then::ToolAndArrow) {
            UseTool(over);
            PointAt(end);
            QTest::keyClick(m_canvas, Qt::Key_Right);
        }
        m_canvas->toggleOutline(m_canvas->selection(), false);
        return std::pair(canvastest::OnScreen(Viewport()), canvastest::Grab(*m_canvas));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "earlier tool " << c.earlier << (c.dragged ? ", dragged" : ", clicked")
                                        << ", then " << int(c.then));
        const auto plain = lifted(Cmd::ToolBrush, c.dragged, c.then, Cmd::ToolBrush);
        const auto shown = lifted(c.earlier, c.dragged, c.then, Cmd::ToolText);
        EXPECT_TRUE(SameImage(shown.first, plain.first)) << "on the screen";
        EXPECT_TRUE(SameImage(shown.second, plain.second)) << "painted afresh";
    }
}
