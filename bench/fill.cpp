// Flood fill of a 4000 x 4000 maze (megapixels painted per second), and the
// select wizard's colour mask of a noisy 12-megapixel image (megapixels
// examined per second). Medians of five repetitions by default.

#include "bench/bench_support.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/random.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// A serpentine maze: corridors three rows high between walls that each have
// one gap at alternating ends, and teeth on every fourth column hanging into
// the corridor from the wall below, so the fill turns back at every wall and
// splits into many short runs.
void MakeMaze(ImageBoard& board, int side)
{
    board.Create(side, side, 24, 0xFFFFFF);
    for (int y = 3; y < side; y += 4) {
        const int gap = (y / 4) % 2 == 0 ? side - 1 : 0;
        board.DrawHSpan(0, side - 1, y, 0, PenCode::Make(BrushPen));
        board.SetPixel(gap, y, 0xFFFFFF);
        for (int x = 3; x < side - 1; x += 4)
            board.SetPixel(x, y - 1, 0);
    }
}

// Pixels of the board holding the value.
int64_t CountValue(ImageBoard& board, uint32_t value)
{
    int64_t count = 0;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            count += board.GetPixel(x, y) == value ? 1 : 0;
    return count;
}

void BM_FloodFillMaze(benchmark::State& state)
{
    const int side = 4000;
    ImageBoard board;
    MakeMaze(board, side);
    // The rate counts the pixels a fill paints (the corridors), not the walls.
    const int64_t corridors = CountValue(board, 0xFFFFFF);
    int64_t pixels = 0;
    uint32_t colour = 0x0000FF;
    for (auto _ : state) {
        CGeoRect out;
        colour ^= 0x00FF00;
        if (!board.FloodFill({0, 0}, colour, PenCode::Make(BrushPen), 0, out) || out.Width() != side || out.Height() != side) {
            state.SkipWithError("the maze was not filled");
            break;
        }
        pixels += corridors;
    }
    state.counters["filled MP"] = double(corridors) / 1e6;
    state.counters["MP/s"] = benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloodFillMaze)->Unit(benchmark::kMillisecond);

void BM_SelectWizardNoisy12MP(benchmark::State& state)
{
    const int w = 4000;
    const int h = 3000;
    ImageBoard board;
    board.Create(w, h, 24, 0x808080);
    EngineRandom random(1);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = board.RowPointer(y);
        for (int i = 0; i < w * 3; ++i)
            row[i] = uint8_t(96 + random.Scaled(64));
    }
    QImage mask(w, h, QImage::Format_RGB32);
    int64_t pixels = 0;
    for (auto _ : state) {
        mask.fill(Qt::white);
        benchmark::DoNotOptimize(board.MagicWand({w / 2, h / 2}, mask, CGeoRect(0, 0, w, h), 10));
        pixels += int64_t(w) * h;
    }
    state.counters["MP/s"] = benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SelectWizardNoisy12MP)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunWithMedians(argc, argv);
}
