// Brush strokes on a 12-megapixel image (dabs per second) and resampling a
// 12-megapixel image by half and by two, beside Qt's smooth scaling.

#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/resample.h"
#include "engine/undostep.h"

#include <QImage>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kStrokeLength = 2000;
constexpr int kMoveLength = 10;

void Stroke(benchmark::State& state, uint32_t pen)
{
    ImageBoard board;
    board.Create(kWidth, kHeight, 24);
    board.PushUndo(4000, UndoPixels);
    for (auto _ : state) {
        CGeoRect dirty;
        // A gentle wave across the image: every step is one dab.
        board.StrokeBegin({1000, 1500}, pen, 0x203040, dirty);
        for (int s = kMoveLength; s <= kStrokeLength; s += kMoveLength) {
            const int y = 1500 + int(200 * std::sin(s / 300.0));
            board.StrokeTo({1000 + s, y}, pen, 0x203040, dirty);
        }
        benchmark::DoNotOptimize(board.Pixels());
    }
    state.SetItemsProcessed(state.iterations() * kStrokeLength);
    state.counters["dabs/s"] = benchmark::Counter(double(state.iterations()) * kStrokeLength,
                                                  benchmark::Counter::kIsRate);
}

void BM_StrokeSoft30(benchmark::State& state)
{
    Stroke(state, PenCode::Make(BrushBrush, 30, 20, EdgeCosine));
}
BENCHMARK(BM_StrokeSoft30)->Unit(benchmark::kMillisecond);

void BM_StrokeTextured60(benchmark::State& state)
{
    Stroke(state, PenCode::Make(BrushBrush, 60, 20, PenCode::kTextureFlag | 3u << 8));
}
BENCHMARK(BM_StrokeTextured60)->Unit(benchmark::kMillisecond);

PlaneBuffer& Source()
{
    static PlaneBuffer source = [] {
        PlaneBuffer p(kWidth, kHeight, 24);
        for (size_t i = 0; i < p.data.size(); ++i)
            p.data[i] = uint8_t(i * 2654435761u >> 24);
        return p;
    }();
    return source;
}

// Scale is the destination size in percent: 50 halves, 200 doubles.
void BM_Resample(benchmark::State& state)
{
    const int percent = int(state.range(0));
    const bool smooth = state.range(1) != 0;
    const PlaneBuffer& src = Source();
    for (auto _ : state) {
        PlaneBuffer dst(kWidth * percent / 100, kHeight * percent / 100, 24);
        ResamplePlane(dst.view, src.view, smooth);
        benchmark::DoNotOptimize(dst.data.data());
    }
    state.SetLabel(std::string(smooth ? "smooth " : "nearest ") + (percent < 100 ? "half" : "double"));
}
BENCHMARK(BM_Resample)->Args({50, 0})->Args({50, 1})->Args({200, 0})->Args({200, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtScaled(benchmark::State& state)
{
    const int percent = int(state.range(0));
    const bool smooth = state.range(1) != 0;
    // Qt spreads smooth scaling over its thread pool; 1 thread compares like with like.
    const bool oneThread = state.range(2) != 0;
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    if (oneThread)
        QThreadPool::globalInstance()->setMaxThreadCount(1);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const PlaneBuffer& src = Source();
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* in = src.view.Row(y);
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
    }
    for (auto _ : state) {
        QImage scaled = image.scaled(kWidth * percent / 100, kHeight * percent / 100,
                                     Qt::IgnoreAspectRatio,
                                     smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    state.SetLabel(std::string(smooth ? "Qt smooth " : "Qt fast ") + (percent < 100 ? "half" : "double")
                   + (oneThread ? ", 1 thread" : ""));
}
BENCHMARK(BM_QtScaled)->Args({50, 0, 0})->Args({50, 1, 0})->Args({50, 1, 1})->Args({200, 0, 0})
    ->Args({200, 1, 0})->Args({200, 1, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
