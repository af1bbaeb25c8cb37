// Brush strokes on a 12-megapixel image (dabs per second) and resampling a
// 12-megapixel photo-like image, beside Qt's scaling in the same run.

#include "bench/bench_support.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/resample.h"
#include "engine/undostep.h"

#include <QImage>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <climits>
#include <cmath>
#include <malloc.h>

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

// Resampling the photo by half, by two and by factors that are not whole,
// beside Qt's QImage::scaled of the same mode on one thread.

const PlaneBuffer& Source()
{
    static const PlaneBuffer source = [] {
        PlaneBuffer p(kWidth, kHeight, 24);
        bench::FillPhoto(kWidth, kHeight, 1, [&p](int y) { return p.view.Row(y); });
        return p;
    }();
    return source;
}

const QImage& QtSource()
{
    static const QImage image = [] {
        QImage out(kWidth, kHeight, QImage::Format_RGB32);
        const PlaneBuffer& src = Source();
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* in = src.view.Row(y);
            QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                row[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
        }
        return out;
    }();
    return image;
}

struct Scale {
    const char* name;
    int percent;
};
constexpr Scale kScales[] = {{"half", 50}, {"double", 200}, {"75%", 75}, {"130%", 130}};

// The destination is made once: only the resampling is timed.
void OrvelResample(benchmark::State& state, int percent, bool smooth)
{
    const PlaneBuffer& src = Source();
    PlaneBuffer dst(kWidth * percent / 100, kHeight * percent / 100, 24);
    for (auto _ : state) {
        ResamplePlane(dst.view, src.view, smooth);
        benchmark::DoNotOptimize(dst.data.data());
        benchmark::ClobberMemory();
    }
    state.counters["colours"] = double(bench::CountColours(kWidth, kHeight, [&src](int y) { return src.view.Row(y); }));
}

void OrvelScaleRect(benchmark::State& state, int percent, bool smooth)
{
    const PlaneBuffer& src = Source();
    PlaneBuffer dst(kWidth * percent / 100, kHeight * percent / 100, 24);
    for (auto _ : state) {
        ScaleRect(dst.view, src.view, CGeoRect(0, 0, kWidth, kHeight), CGeoRect(0, 0, dst.view.width, dst.view.height),
                  smooth);
        benchmark::DoNotOptimize(dst.data.data());
        benchmark::ClobberMemory();
    }
}

// Qt allocates its result every call; the allocator keeps freed memory (see
// main), so after the first round no fresh pages are counted either.
void QtScaled(benchmark::State& state, int percent, bool smooth, bool oneThread)
{
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    if (oneThread)
        QThreadPool::globalInstance()->setMaxThreadCount(1);
    const QImage& image = QtSource();
    for (auto _ : state) {
        QImage scaled = image.scaled(kWidth * percent / 100, kHeight * percent / 100, Qt::IgnoreAspectRatio,
                                     smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
}

} // namespace

int main(int argc, char** argv)
{
    // Large blocks come from the heap and stay there when freed, so a
    // result allocated every round (Qt's) is not charged for fresh pages.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    std::vector<bench::RatioReporter::Pair> pairs;
    for (const Scale& scale : kScales)
        for (bool smooth : {false, true}) {
            const std::string mode = std::string(scale.name) + (smooth ? " smooth" : " nearest");
            const std::string orvel = "resample/" + mode, scaleRect = "scalerect/" + mode, qt = "qt-1-thread/" + mode;
            for (benchmark::internal::Benchmark* b :
                 {benchmark::RegisterBenchmark(orvel.c_str(), OrvelResample, scale.percent, smooth),
                  benchmark::RegisterBenchmark(scaleRect.c_str(), OrvelScaleRect, scale.percent, smooth),
                  benchmark::RegisterBenchmark(qt.c_str(), QtScaled, scale.percent, smooth, true),
                  benchmark::RegisterBenchmark(("qt-threads/" + mode).c_str(), QtScaled, scale.percent, smooth, false)})
                b->Unit(benchmark::kMillisecond)->UseRealTime();
            pairs.push_back({"resample " + mode, orvel, qt});
            pairs.push_back({"ScaleRect " + mode, scaleRect, qt});
        }
    bench::RatioReporter reporter("Orvel / Qt QImage::scaled on one thread (below 1 is faster than Qt):", pairs);
    return bench::RunWithRatios(argc, argv, reporter);
}
