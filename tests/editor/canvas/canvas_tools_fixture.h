#pragma once
// An image window whose canvas the mouse tools are driven on: a patterned
// document, the tool chosen as the editor state does it, drags and clicks
// sent to the viewport with their buttons held, and a copy of the document
// for the engine to be called on directly.

#include "canvas_fixture.h"

#include "editor/cabinets/cabinetcolor.h"
#include "editor/cabinets/leftboard.h"

#include "editor/newimagerecord.h"
#include "engine/random.h"
#include "foundation/core/global.h"
#include "support/mouse_events.h"

#include <QClipboard>
#include <vector>

class CanvasToolTest : public ImageWindowTest {
protected:
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 40;

    void SetUp() override
    {
        ImageWindowTest::SetUp();
        g_global.LoadCursors();
        QGuiApplication::clipboard()->clear();
        OpenPatternWindow();
        EngineRandom::Shared().Seed(1);
    }
    // An image window on the patterned document, exposed; the canvas of the tests.
    void OpenPatternWindow()
    {
        NewImageRecord record;
        record.width = kWidth;
        record.height = kHeight;
        record.colorBits = 24;
        m_view = m_window->createSubView(CDocumentSource::blank(&record), QString());
        // Large enough for the picture at 400 percent without scroll bars.
        m_view->resize(760, 620);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
        m_canvas = m_view->canvas();
        canvastest::MakePattern(*m_canvas->document(), kWidth, kHeight);
        m_canvas->markAllChanged(false);
    }
    void TearDown() override
    {
        g_global.FreeCursors();
        ImageWindowTest::TearDown();
    }

    ImageBoard& Document() { return *m_canvas->document(); }

    // The colours the colour cabinet holds and hands to the editor state.
    void SetColors(uint32_t fore, uint32_t back = 0xFFFFFF)
    {
        edit().SetForeColor(fore);
        edit().SetBackColor(back);
        m_window->leftBoard()->colorCabinet()->syncWithEditorState(true);
    }

    // The tool made current with its three notices, as the image window hands them on.
    void UseTool(int tool)
    {
        edit().m_drawTool = tool;
        for (int notice = 0; notice < 3; ++notice)
            m_canvas->toolStateChanged(notice, tool);
    }

    void Zoom(int percent)
    {
        m_canvas->setZoom(percent, 0);
        ASSERT_EQ(m_canvas->zoom(), percent);
    }

    // The viewport position that shows image point p.
    QPoint At(const CGeoPoint& p) const { return canvastest::ViewPixel(*m_canvas, p.x, p.y); }
    QWidget* Viewport() const { return m_canvas->viewport(); }

    void Press(const CGeoPoint& p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        testmouse::Send(Viewport(), QEvent::MouseButtonPress, At(p), button, button, mods);
    }
    void MoveTo(const CGeoPoint& p, Qt::MouseButtons held = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        testmouse::Send(Viewport(), QEvent::MouseMove, At(p), Qt::NoButton, held, mods);
    }
    void Release(const CGeoPoint& p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        testmouse::Send(Viewport(), QEvent::MouseButtonRelease, At(p), button, Qt::NoButton, mods);
    }
    void Click(const CGeoPoint& p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        Press(p, button, mods);
        Release(p, button, mods);
    }
    // A right click while the left button is held.
    void RightClickWhileHeld(const CGeoPoint& p)
    {
        testmouse::Send(Viewport(), QEvent::MouseButtonPress, At(p), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        testmouse::Send(Viewport(), QEvent::MouseButtonRelease, At(p), Qt::RightButton, Qt::LeftButton);
    }
    void DoubleClick(const CGeoPoint& p)
    {
        Click(p);
        testmouse::Send(Viewport(), QEvent::MouseButtonDblClick, At(p), Qt::LeftButton, Qt::LeftButton);
        Release(p);
    }
    // Press at the first point, moves through the others, release at the last.
    void Drag(const std::vector<CGeoPoint>& points, Qt::KeyboardModifiers mods = {})
    {
        Press(points.front(), Qt::LeftButton, mods);
        for (size_t i = 1; i < points.size(); ++i)
            MoveTo(points[i], Qt::LeftButton, mods);
        Release(points.back(), Qt::LeftButton, mods);
    }
    void Hover(const CGeoPoint& p, Qt::KeyboardModifiers mods = {}) { MoveTo(p, Qt::NoButton, mods); }

    // A copy of the document as it is now, for the engine to be called on.
    std::unique_ptr<ImageBoard> Copy()
    {
        auto copy = std::make_unique<ImageBoard>();
        EXPECT_EQ(copy->Copy(Document(), true), 1);
        return copy;
    }
    static QImage Pixels(ImageBoard& board) { return canvastest::EngineRender(board); }

    // Equal images, or where they first differ and how many pixels do.
    static ::testing::AssertionResult SameImage(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << "sizes differ";
        int differ = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y) && differ++ == 0)
                    first = QPoint(x, y);
            }
        }
        if (differ == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differ << " pixels differ, first at (" << first.x() << ", "
                                             << first.y() << "): " << std::hex << a.pixel(first) << " against "
                                             << b.pixel(first);
    }

    COrvelSubView* m_view = nullptr;
    COrvelCmd* m_canvas = nullptr;
};
