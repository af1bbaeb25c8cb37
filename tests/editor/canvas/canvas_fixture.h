#pragma once
// Canvases and image windows on the offscreen platform: documents of known
// pixels, files of every type written from them, and what a canvas shows,
// grabbed from its viewport.

#include "editor/canvas/canvas.h"
#include "editor/canvas/documentsource.h"
#include "editor/newimagerecord.h"
#include "editor/subview.h"
#include "engine/imageboard.h"
#include "../editor_fixture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <vector>

namespace canvastest {

// A 24-bit document whose pixel (x, y) has the colour word Pattern(x, y).
inline uint32_t Pattern(int x, int y)
{
    return uint32_t((x * 37 + y * 11) & 0xFF) | uint32_t((x * 5 + y * 61) & 0xFF) << 8
        | uint32_t((x * 13 ^ y * 7) & 0xFF) << 16;
}

inline void MakePattern(ImageBoard& board, int width, int height)
{
    ASSERT_EQ(board.Create(width, height, 24), 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            board.SetPixel(x, y, Pattern(x, y));
    }
}

// What the viewport shows, painted afresh.
inline QImage Grab(const COrvelCmd& canvas)
{
    return canvas.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the viewport shows of a picture of the current frame's size: each
// view pixel over the frame the image pixel viewToImage maps it to, the
// margin grey elsewhere.
inline QImage ShownView(const COrvelCmd& canvas, const QImage& picture)
{
    const QSize size = canvas.viewport()->size();
    const CGeoPoint first = canvas.imageToView(CGeoPoint(0, 0));
    const CGeoPoint end = canvas.imageToView(CGeoPoint(picture.width(), picture.height()));
    const QRect frame(QPoint(first.x, first.y), QPoint(end.x - 1, end.y - 1));
    QImage view(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QPoint contents = QPoint(x, y) + canvas.scrollPosition();
            if (!frame.contains(contents)) {
                view.setPixel(x, y, COrvelCmd::kMarginColor);
                continue;
            }
            const CGeoPoint i = canvas.viewToImage(CGeoPoint(contents.x(), contents.y()));
            view.setPixel(x, y, picture.pixel(i.x, i.y));
        }
    return view;
}

// What the screen shows of a widget: the pixels painted into its window's
// backing store, which keeps whatever a paint left there until the area is
// painted again.
inline QImage OnScreen(QWidget* widget)
{
    QCoreApplication::processEvents();
    QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    return top->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The viewport pixel that shows image pixel (x, y) first.
inline QPoint ViewPixel(const COrvelCmd& canvas, int x, int y)
{
    const CGeoPoint v = canvas.imageToView(CGeoPoint(x, y));
    return QPoint(v.x, v.y) - canvas.scrollPosition();
}

// Image pixels as the engine renders the current frame.
inline QImage EngineRender(ImageBoard& board)
{
    return board.RenderCurrentFrame().convertToFormat(QImage::Format_RGB32);
}

// A file's bytes; none when it cannot be read.
inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The engine's move of the current frame by (dx, dy), as a reference call
// beside a command that shifts it.
inline std::function<void(ImageBoard&, CSelection&)> ShiftedBy(int dx, int dy)
{
    return [dx, dy](ImageBoard& b, CSelection&) {
        CGeoPoint p;
        b.GetFrameOffset(p, -1);
        p.x += dx;
        p.y += dy;
        b.SetFrameOffset(p);
    };
}

// The engine's stroke of the selection's outline in whole pixels, as a
// reference call beside the stroke command.
inline void StrokeOutline(ImageBoard& board, const CSelection& selection, uint32_t pen, uint32_t value)
{
    CPolyPath path;
    selection.GetOutline(path);
    std::vector<CGeoPoint> points;
    for (int i = 0; i < path.pointCount(); ++i)
        points.emplace_back(path.point(i).x / path.scale, path.point(i).y / path.scale);
    const int count = int(points.size());
    CGeoRect out;
    board.DrawPolyPolyline(points.data(), &count, 1, pen, value, out);
}

// A canvas of its own at a fixed viewport size (no scroll bars), shown.
inline void ShowCanvas(COrvelCmd& canvas, const QSize& viewport)
{
    canvas.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas.resize(viewport);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
}

} // namespace canvastest

// The application window, a temporary folder for files, and image windows.
class ImageWindowTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_window = std::make_unique<COrvelMainWindow>();
    }
    void TearDown() override
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorTest::TearDown();
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Closes an image window and lets it go at once.
    static void Close(COrvelSubView* view)
    {
        view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Activates the window and waits for its activation events (the platform
    // may report it active before they are delivered).
    static void Activate(QWidget* w)
    {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    }
    ScriptedUiServices& ui() { return m_scripted.ui; }

    // The image window the application window opened last, or none.
    COrvelSubView* LastView() const
    {
        const QList<COrvelViewBase*> views = m_window->views();
        return views.isEmpty() ? nullptr : qobject_cast<COrvelSubView*>(views.last());
    }
    // Opens through the application window; the new window, exposed, or none.
    COrvelSubView* Open(const QString& path)
    {
        const qsizetype before = m_window->views().size();
        m_window->openFile(path);
        if (m_window->views().size() == before)
            return nullptr;
        COrvelSubView* view = LastView();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        return view;
    }
    // A new white 24-bit image in a window of its own, exposed.
    COrvelSubView* NewBlankWindow(int width, int height)
    {
        NewImageRecord record;
        record.width = width;
        record.height = height;
        record.colorBits = 24;
        COrvelSubView* view = m_window->createSubView(CDocumentSource::blank(&record), QString());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        return view;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<COrvelMainWindow> m_window;
};
