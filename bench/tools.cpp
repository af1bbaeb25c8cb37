// The mouse tools on the offscreen platform, each move handled and its
// changed area repainted before the next: a drag of 200 moves with a size-60
// soft brush over a 4000 by 3000 24-bit image at 100 percent (goal: median
// under 4 ms a move), and moving a lifted 2000 by 2000 selection of that
// image at 100 percent (goal: under 8 ms a move), at 25, 50 and 400; a new
// ellipse selection's outline and the polyline's preview line following the
// pointer, at 100 and 400; the placement's pointer picture following it at
// 25, 50 and 400. Prints the median and 90th percentile of the moves at the
// end.

#include "bench_support.h"
#include "editor/canvas/canvas.h"
#include "editor/canvas/documentsource.h"
#include "editor/mainedit.h"
#include "editor/newimagerecord.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <chrono>
#include <cmath>
#include <string>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kMoves = 200;
const QSize kViewport(1280, 1024);

struct MoveTimes {
    std::vector<double> ms;
    double Percentile(double p)
    {
        if (ms.empty())
            return 0;
        std::sort(ms.begin(), ms.end());
        return ms[std::min(ms.size() - 1, size_t(p * double(ms.size())))];
    }
};

std::map<std::string, MoveTimes>& Times()
{
    static std::map<std::string, MoveTimes> times;
    return times;
}

void Send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers mods = {})
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, mods);
    QCoreApplication::sendEvent(w, &e);
}

// A canvas at 100 percent over the middle of a photo-like 4000 by 3000 image.
std::unique_ptr<COrvelCmd> PhotoCanvas()
{
    auto canvas = std::make_unique<COrvelCmd>(nullptr);
    NewImageRecord record;
    record.width = kWidth;
    record.height = kHeight;
    record.colorBits = 24;
    canvas->initDocument(CDocumentSource::blank(&record));
    ImageBoard& board = *canvas->document();
    bench::FillPhoto(kWidth, kHeight, 1, [&](int y) { return board.RowPointer(y); });
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->resize(kViewport);
    canvas->show();
    QCoreApplication::processEvents();
    canvas->setZoom(100, 0);
    canvas->horizontalScrollBar()->setValue(1000);
    canvas->verticalScrollBar()->setValue(1000);
    QCoreApplication::processEvents();
    return canvas;
}

// One move handled and painted, timed.
double TimedMove(COrvelCmd& canvas, QPoint pos, Qt::KeyboardModifiers mods = {},
                 Qt::MouseButtons held = Qt::LeftButton)
{
    const auto start = std::chrono::steady_clock::now();
    Send(canvas.viewport(), QEvent::MouseMove, pos, Qt::NoButton, held, mods);
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A wavy path across the view: 200 moves of about 5 pixels.
QPoint PathPoint(int i)
{
    return QPoint(150 + i * 5, 500 + int(200 * std::sin(i / 12.0)));
}

// The moves along the path, each timed into times; the mean in seconds.
double TimedPath(COrvelCmd& canvas, MoveTimes& times, Qt::MouseButtons held = Qt::LeftButton)
{
    double total = 0;
    for (int i = 1; i <= kMoves; ++i) {
        const double ms = TimedMove(canvas, PathPoint(i), {}, held);
        times.ms.push_back(ms);
        total += ms;
    }
    return total / 1000 / kMoves;
}

void BrushDrag(benchmark::State& state)
{
    g_mainEdit->m_drawTool = COrvelCmd::ToolBrush;
    g_mainEdit->SetBrushFlag(int(PenCode::Make(BrushBrush, 60, 0, EdgeCosine)));
    std::unique_ptr<COrvelCmd> canvas = PhotoCanvas();
    MoveTimes& times = Times()["brush drag"];
    for (auto _ : state) {
        Send(canvas->viewport(), QEvent::MouseButtonPress, PathPoint(0), Qt::LeftButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        state.SetIterationTime(TimedPath(*canvas, times));
        Send(canvas->viewport(), QEvent::MouseButtonRelease, PathPoint(kMoves), Qt::LeftButton, Qt::NoButton);
        if (!canvas->isModified()) {
            state.SkipWithError("the drag painted nothing");
            break;
        }
        canvas->undoLast();
        QCoreApplication::processEvents();
    }
}

void MoveLiftedSelection(benchmark::State& state, int zoom)
{
    g_mainEdit->m_drawTool = COrvelCmd::ToolSelectRect;
    std::unique_ptr<COrvelCmd> canvas = PhotoCanvas();
    // The selection (1000, 1000) to (2999, 2999) lies under the view's
    // top-left corner, or in the middle of a whole picture at 25 percent.
    canvas->setZoom(zoom, 0);
    const CGeoPoint corner = canvas->imageToView(CGeoPoint(1000, 1000));
    canvas->horizontalScrollBar()->setValue(corner.x);
    canvas->verticalScrollBar()->setValue(corner.y);
    QCoreApplication::processEvents();
    canvas->selection().SetRect(1000, 1000, 2999, 2999, CSelection::KindRect);
    canvas->toggleOutline(canvas->selection(), true);
    const QPoint grab(400, 400);
    Send(canvas->viewport(), QEvent::MouseMove, grab, Qt::NoButton, Qt::NoButton);
    Send(canvas->viewport(), QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::processEvents();
    if (!canvas->selection().IsFloating()) {
        state.SkipWithError("the selection was not lifted");
        return;
    }
    MoveTimes& times = Times()["lifted selection " + std::to_string(zoom) + "%"];
    int step = 0;
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i < kMoves; ++i, ++step) {
            // Back and forth, so that it stays in view.
            const int phase = step % 200;
            const int dx = phase < 100 ? phase * 3 : (200 - phase) * 3;
            const double ms = TimedMove(*canvas, grab + QPoint(dx, dx / 2), Qt::ControlModifier);
            times.ms.push_back(ms);
            total += ms;
        }
        state.SetIterationTime(total / 1000 / kMoves);
    }
    Send(canvas->viewport(), QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
}

// A new ellipse selection dragged out from the view's top-left part: its
// exclusive-or outline follows each move.
void DragEllipseSelection(benchmark::State& state, int zoom)
{
    g_mainEdit->m_drawTool = COrvelCmd::ToolSelectEllipse;
    std::unique_ptr<COrvelCmd> canvas = PhotoCanvas();
    canvas->setZoom(zoom, 0);
    QCoreApplication::processEvents();
    const QPoint press(100, 100);
    MoveTimes& times = Times()["ellipse selection " + std::to_string(zoom) + "%"];
    for (auto _ : state) {
        Send(canvas->viewport(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        state.SetIterationTime(TimedPath(*canvas, times));
        Send(canvas->viewport(), QEvent::MouseButtonRelease, PathPoint(kMoves), Qt::LeftButton, Qt::NoButton);
        Send(canvas->viewport(), QEvent::MouseButtonPress, press, Qt::RightButton, Qt::RightButton);
        Send(canvas->viewport(), QEvent::MouseButtonRelease, press, Qt::RightButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }
}

// The polyline's preview line following the pointer from its first point.
void HoverPolyline(benchmark::State& state, int zoom)
{
    g_mainEdit->m_drawTool = COrvelCmd::ToolPolyline;
    g_mainEdit->SetBrushFlag(int(PenCode::Make(BrushPen, 1)));
    std::unique_ptr<COrvelCmd> canvas = PhotoCanvas();
    canvas->setZoom(zoom, 0);
    QCoreApplication::processEvents();
    const QPoint first(100, 100);
    Send(canvas->viewport(), QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
    Send(canvas->viewport(), QEvent::MouseButtonRelease, first, Qt::LeftButton, Qt::NoButton);
    MoveTimes& times = Times()["polyline preview " + std::to_string(zoom) + "%"];
    for (auto _ : state) {
        state.SetIterationTime(TimedPath(*canvas, times, Qt::NoButton));
    }
}

// The placement's pointer picture (Edit > Paste of a 300 by 200 picture)
// following the pointer with no button held.
void HoverPlacement(benchmark::State& state, int zoom)
{
    std::unique_ptr<COrvelCmd> canvas = PhotoCanvas();
    QImage picture(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y, 255 - x % 256));
    QGuiApplication::clipboard()->setImage(picture);
    // The notices of the tool chosen, as the cabinet sends them.
    g_mainEdit->m_drawTool = COrvelCmd::ToolPlacePaste;
    canvas->toolStateChanged(1, COrvelCmd::ToolPlacePaste);
    canvas->toolStateChanged(2, COrvelCmd::ToolPlacePaste);
    if (!g_mainEdit->m_placement) {
        state.SkipWithError("the placement took no picture");
        return;
    }
    // The path over the picture from (1000, 1000) on, or over the whole
    // picture in the middle of the view at 25 percent.
    canvas->setZoom(zoom, 0);
    const CGeoPoint corner = canvas->imageToView(CGeoPoint(1000, 1000));
    canvas->horizontalScrollBar()->setValue(corner.x);
    canvas->verticalScrollBar()->setValue(corner.y);
    QCoreApplication::processEvents();
    MoveTimes& times = Times()["placement preview " + std::to_string(zoom) + "%"];
    for (auto _ : state)
        state.SetIterationTime(TimedPath(*canvas, times, Qt::NoButton));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CMainEdit edit;
    g_mainEdit = &edit;
    benchmark::RegisterBenchmark("move/brush-60-soft", BrushDrag)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    for (int zoom : {100, 25, 50, 400}) {
        benchmark::RegisterBenchmark(("move/lifted-2000x2000/" + std::to_string(zoom)).c_str(), MoveLiftedSelection,
                                     zoom)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    for (int zoom : {25, 50, 400}) {
        benchmark::RegisterBenchmark(("move/placement-preview/" + std::to_string(zoom)).c_str(), HoverPlacement, zoom)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    for (int zoom : {100, 400}) {
        benchmark::RegisterBenchmark(("move/ellipse-selection/" + std::to_string(zoom)).c_str(),
                                     DragEllipseSelection, zoom)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("move/polyline-preview/" + std::to_string(zoom)).c_str(), HoverPolyline, zoom)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nPer move, handling and repaint (goals: brush median under 4 ms, lifted selection at 100%% under 8 ms):\n");
    for (auto& [name, times] : Times())
        std::printf("  %-23s median %.2f ms, 90th percentile %.2f ms, %zu moves\n", name.c_str(),
                    times.Percentile(0.5), times.Percentile(0.9), times.ms.size());
    benchmark::Shutdown();
    g_mainEdit = nullptr;
    return 0;
}
