// Colour model conversion and levels on a 12-megapixel 24-bit image.

#include "bench/bench_support.h"
#include "engine/colordepth.h"
#include "engine/imageboard.h"
#include "engine/random.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// The seeded photo-like picture: millions of distinct colours.
void MakePhoto(ImageBoard& board)
{
    // The board is made at 24 bits so that each row holds three bytes per pixel, the layout
    // bench::FillPhoto writes through the row pointers it is given.
    board.Create(kWidth, kHeight, 24, 0);
    bench::FillPhoto(kWidth, kHeight, 1, [&board](int y) { return board.RowPointer(y); });
}

const ImageBoard& Photo()
{
    static ImageBoard photo;
    // A width of zero means the picture is not made yet, so it is filled on the first call only
    // and the same board is shared after that.
    if (photo.Width() == 0)
        MakePhoto(photo);
    return photo;
}

void SetRate(benchmark::State& state)
{
    // Megapixels per second: the iterations times 12 million pixels, divided by the measured time;
    // 10 iterations in two seconds give 120 MP over 2 s, or 60 MP/s.
    state.counters["MP/s"] = benchmark::Counter(double(state.iterations()) * kWidth * kHeight / 1e6,
                                                benchmark::Counter::kIsRate);
}

void BM_ConvertTo256Dithered(benchmark::State& state)
{
    ImageBoard board;
    for (auto _ : state) {
        // The copy back from the photo is left out of the timing, yet each conversion still starts
        // from the full-colour original.
        state.PauseTiming();
        board.Copy(Photo(), true);
        state.ResumeTiming();
        ConvertColorDepth(board, 256, nullptr, ReduceFloydSteinberg | ReduceBuildPalette);
        benchmark::DoNotOptimize(board.Pixels());
    }
    SetRate(state);
}
BENCHMARK(BM_ConvertTo256Dithered)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Levels(benchmark::State& state)
{
    ImageBoard board;
    board.Copy(Photo(), true);
    const LevelRecord levels{20, 0, 230, 10, 245};
    for (auto _ : state) {
        // Levels works in place on the same board each time, so later iterations adjust pixels
        // that earlier ones already changed.
        Levels(board, ChannelAll, levels);
        benchmark::DoNotOptimize(board.Pixels());
    }
    SetRate(state);
}
BENCHMARK(BM_Levels)->Unit(benchmark::kMillisecond)->UseRealTime();

// The photo reduced to 256 colours without diffusion, made once.
const ImageBoard& PalettePhoto()
{
    static ImageBoard photo;
    if (photo.Width() == 0) {
        photo.Copy(Photo(), true);
        ConvertColorDepth(photo, 256, nullptr, ReduceBuildPalette);
    }
    return photo;
}

void BM_PaletteToTrueColour(benchmark::State& state)
{
    ImageBoard board;
    for (auto _ : state) {
        state.PauseTiming();
        board.Copy(PalettePhoto(), true);
        state.ResumeTiming();
        ConvertColorDepth(board, 0, nullptr, 0);
        benchmark::DoNotOptimize(board.Pixels());
    }
    SetRate(state);
}
BENCHMARK(BM_PaletteToTrueColour)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HistogramOfPaletteImage(benchmark::State& state)
{
    ImageBoard board;
    board.Copy(PalettePhoto(), true);
    int counts[768];
    for (auto _ : state) {
        Histogram(board, counts);
        benchmark::DoNotOptimize(counts);
    }
    SetRate(state);
}
BENCHMARK(BM_HistogramOfPaletteImage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Building the photo before the benchmarks keeps its one-time cost out of the first timed run.
    const ImageBoard& photo = Photo();
    std::printf("photo: %lld distinct colours\n",
                static_cast<long long>(bench::CountColours(kWidth, kHeight, [&photo](int y) { return photo.RowPointer(y); })));
    // Five repetitions are reported as medians unless the command line sets its own.
    return bench::RunWithMedians(argc, argv);
}
