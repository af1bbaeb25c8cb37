// One preview update of the brightness, levels and tone-curve dialogs on a
// 4000 x 3000 true-colour document: the step that runs on every slider move
// and curve drag, and one drag step of the preview pane, so they must keep up
// with the pointer. The dialogs' opening (with the levels histogram of the
// whole document) is measured apart: it runs once per opening.

#include "controls/graphctrl.h"
#include "controls/previewbtn.h"
#include "dialogs/dlgbright.h"
#include "dialogs/dlgcolorgraph.h"
#include "dialogs/dlglevel.h"
#include "engine/imageboard.h"
#include "foundation/core/settings.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

ImageBoard& Document()
{
    static ImageBoard board;
    if (board.Width() == 0) {
        board.Create(kWidth, kHeight, 24);
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = board.RowPointer(y);
            for (int x = 0; x < kWidth; ++x, row += 3) {
                row[0] = uint8_t(x * 7 + y);
                row[1] = uint8_t(y * 3 ^ x);
                row[2] = uint8_t((x + y) / 16);
            }
        }
    }
    return board;
}

void BM_BrightnessPreview(benchmark::State& state)
{
    CDlgBright dialog;
    dialog.image = &Document();
    dialog.InitDialog();
    int value = 0;
    for (auto _ : state) {
        value = (value + 7) % 100;
        dialog.OnSelectSliderValue(value, CDlgBright::kBrightnessSlider);
    }
}
BENCHMARK(BM_BrightnessPreview)->Unit(benchmark::kMillisecond);

void BM_LevelsPreview(benchmark::State& state)
{
    CDlgLevel dialog;
    dialog.image = &Document();
    dialog.InitDialog();
    int value = 0;
    for (auto _ : state) {
        value = (value + 7) % 100;
        dialog.OnSelectSliderValue(value | 1 << 16, CDlgLevel::kInputSlider);
    }
}
BENCHMARK(BM_LevelsPreview)->Unit(benchmark::kMillisecond);

void BM_ToneCurvePreview(benchmark::State& state)
{
    CDlgColorGraph dialog;
    dialog.image = &Document();
    dialog.InitDialog();
    dialog.OnSelchangeGraphcombo(ToneCurve::KindSine);
    int value = 45;
    for (auto _ : state) {
        value = value >= 700 ? 45 : value + 13;
        dialog.OnSelectSliderValue(value, CDlgColorGraph::kParameterSlider);
    }
}
BENCHMARK(BM_ToneCurvePreview)->Unit(benchmark::kMillisecond);

// The B-spline with all 32 control points: the longest curve to build and map.
void BM_ToneCurveSplineDrag(benchmark::State& state)
{
    CDlgColorGraph dialog;
    dialog.image = &Document();
    dialog.InitDialog();
    ToneCurve& curve = dialog.curve->Curve();
    for (int i = 0; i < ToneCurve::kMaxControlPoints; ++i)
        curve.InsertPoint(i, CGeoPoint(i * 8, i % 2 ? 220 : 30));
    dialog.OnSelchangeGraphcombo(ToneCurve::KindBSpline);
    int y = 0;
    for (auto _ : state) {
        y = (y + 17) % 256;
        curve.SetControlPoint(16, CGeoPoint(128, y));
        curve.BuildCurve();
        dialog.OnChangeGraph(3, y << 16 | 128);
    }
}
BENCHMARK(BM_ToneCurveSplineDrag)->Unit(benchmark::kMillisecond);

// Drag steps of the pane, after one change of a setting, that alternate
// left and up, right and down, so that each brings a new strip of the
// picture into view.
template <class Dialog, class Change>
void DragSteps(benchmark::State& state, Change change)
{
    Dialog dialog;
    dialog.image = &Document();
    dialog.InitDialog();
    change(dialog);
    CPreviewBtn* pane = dialog.Preview();
    auto send = [pane](QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent e(type, QPointF(at), pane->mapToGlobal(QPointF(at)), button, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pane, &e);
    };
    const QPoint centre(pane->width() / 2, pane->height() / 2);
    send(QEvent::MouseButtonPress, centre, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const QPoint to = centre + (step++ % 2 ? QPoint(0, 0) : QPoint(-9, -6));
        send(QEvent::MouseMove, to, Qt::NoButton);
    }
    send(QEvent::MouseButtonRelease, centre, Qt::LeftButton);
}

void BM_BrightnessDragStep(benchmark::State& state)
{
    DragSteps<CDlgBright>(state, [](CDlgBright& d) { d.OnSelectSliderValue(40, CDlgBright::kBrightnessSlider); });
}
BENCHMARK(BM_BrightnessDragStep)->Unit(benchmark::kMillisecond);

void BM_LevelsDragStep(benchmark::State& state)
{
    DragSteps<CDlgLevel>(state, [](CDlgLevel& d) { d.OnSelectSliderValue(60 | 1 << 16, CDlgLevel::kInputSlider); });
}
BENCHMARK(BM_LevelsDragStep)->Unit(benchmark::kMillisecond);

void BM_ToneCurveDragStep(benchmark::State& state)
{
    DragSteps<CDlgColorGraph>(state, [](CDlgColorGraph& d) { d.OnSelchangeGraphcombo(ToneCurve::KindSine); });
}
BENCHMARK(BM_ToneCurveDragStep)->Unit(benchmark::kMillisecond);

void BM_LevelsOpening(benchmark::State& state)
{
    for (auto _ : state) {
        CDlgLevel dialog;
        dialog.image = &Document();
        dialog.InitDialog();
    }
}
BENCHMARK(BM_LevelsOpening)->Unit(benchmark::kMillisecond);

void BM_BrightnessOpening(benchmark::State& state)
{
    for (auto _ : state) {
        CDlgBright dialog;
        dialog.image = &Document();
        dialog.InitDialog();
    }
}
BENCHMARK(BM_BrightnessOpening)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The dialogs read their remembered values; an empty table gives the defaults.
    CreateGlobalSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyGlobalSettings();
    return 0;
}
