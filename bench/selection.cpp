// Select wizard plus outline tracing on a noisy 12-megapixel image: the
// colour-similar mask of a seed, then the selection traces its outline.
// Reports megapixels per second.

#include "engine/imageboard.h"
#include "engine/imageprime.h"
#include "engine/polypath.h"
#include "engine/random.h"
#include "engine/selection.h"
#include "engine/tracing.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Smooth colour bands with per-pixel noise on top, so the similar-colour
// mask is a field of ragged regions with holes and islands.
const ImageBoard& NoisyImage()
{
    static ImageBoard* board = [] {
        auto* b = new ImageBoard;
        b->Create(kWidth, kHeight, 24, 0xFFFFFF);
        EngineRandom random(1);
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = b->RowPointer(y);
            for (int x = 0; x < kWidth; ++x) {
                const int base = (x / 7 + y / 5) % 200;
                const int noise = random.Scaled(56);
                row[3 * x] = uint8_t(base + noise);
                row[3 * x + 1] = uint8_t(base / 2 + noise);
                row[3 * x + 2] = uint8_t(base + noise / 2);
            }
        }
        return b;
    }();
    return *board;
}

QImage SimilarMask(const ImageBoard& board, int tolerance)
{
    QImage mask(kWidth, kHeight, QImage::Format_Grayscale8);
    mask.fill(255);
    board.MagicWand(CGeoPoint(kWidth / 2, kHeight / 2), mask, CGeoRect(0, 0, kWidth, kHeight), tolerance);
    mask.invertPixels();
    return mask;
}

void SetMegapixelsPerSecond(benchmark::State& state)
{
    state.counters["MP/s"] = benchmark::Counter(double(kWidth) * kHeight / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void BM_MagicWandMask(benchmark::State& state)
{
    const ImageBoard& board = NoisyImage();
    for (auto _ : state) {
        QImage mask = SimilarMask(board, int(state.range(0)));
        benchmark::DoNotOptimize(mask.constBits());
    }
    SetMegapixelsPerSecond(state);
}
BENCHMARK(BM_MagicWandMask)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_TraceMask(benchmark::State& state)
{
    const QImage mask = SimilarMask(NoisyImage(), int(state.range(0)));
    int64_t points = 0;
    for (auto _ : state) {
        CImagePrime buffer;
        buffer.CreateFromImage(mask, true, 24);
        CPolyPath path;
        TraceMask(path, buffer, kWidth, kHeight);
        points = path.pointCount();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = double(points);
    SetMegapixelsPerSecond(state);
}
BENCHMARK(BM_TraceMask)->Arg(15)->Unit(benchmark::kMillisecond);

// The whole select wizard step: the similar mask becomes a mask selection,
// which traces its outline and cuts the mask to the traced bounds.
void BM_MagicWandSelection(benchmark::State& state)
{
    const ImageBoard& board = NoisyImage();
    for (auto _ : state) {
        CSelection selection;
        selection.SetMask(SimilarMask(board, int(state.range(0))), CGeoRect(0, 0, kWidth, kHeight));
        benchmark::DoNotOptimize(selection.outline.pointCount());
    }
    SetMegapixelsPerSecond(state);
}
BENCHMARK(BM_MagicWandSelection)->Arg(15)->Unit(benchmark::kMillisecond);

// Inverting a selection of the whole image re-traces every region.
void BM_InvertSelection(benchmark::State& state)
{
    CSelection start;
    start.SetMask(SimilarMask(NoisyImage(), 15), CGeoRect(0, 0, kWidth, kHeight));
    for (auto _ : state) {
        CSelection selection(start);
        selection.Invert(kWidth, kHeight);
        benchmark::DoNotOptimize(selection.outline.pointCount());
    }
    SetMegapixelsPerSecond(state);
}
BENCHMARK(BM_InvertSelection)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
