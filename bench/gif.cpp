// GIF decode and encode, Orvel against giflib (DGifSlurp / EGifSpew) on the
// same files in the same run: a large photo-like image and a 100-frame
// animation, decoded into warm memory and into fresh memory. Prints the time
// ratio Orvel / giflib of each pair's medians at the end. A small picture
// named by a 16 MB comment shows what reading the name costs.

#include "bench/bench_support.h"
#include "bench/gif_pictures.h"

#include <malloc.h>
#include <sys/resource.h>

namespace {

using bench::Animation;
using bench::GiflibEncode;
using bench::Large;
using bench::LongComment;
using bench::MakeRecord;
using bench::OrvelEncode;
using bench::Picture;

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void DecodeWithOrvel(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    IMAGEFILEINFO info;
    if (ReadGif(archive, info, nullptr, 0) != CodecError::Ok)
        std::abort();
    benchmark::DoNotOptimize(info.frames.data());
}

void DecodeWithGiflib(const QByteArray& bytes)
{
    giflibmem::Input input{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, giflibmem::Read, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK)
        std::abort();
    benchmark::DoNotOptimize(gif->SavedImages);
    DGifCloseFile(gif, &error);
}

// Decoding into warm memory: the allocator reuses the pages of the round before.
void Warm(benchmark::State& state, const Picture& picture, void (*decode)(const QByteArray&))
{
    const QByteArray bytes = OrvelEncode(MakeRecord(picture));
    for (auto _ : state)
        decode(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * picture.width * picture.height * int64_t(picture.frames.size()));
}

void OrvelDecode(benchmark::State& state, const Picture& picture)
{
    Warm(state, picture, DecodeWithOrvel);
}

void GiflibDecode(benchmark::State& state, const Picture& picture)
{
    Warm(state, picture, DecodeWithGiflib);
}

void OrvelEncodeBench(benchmark::State& state, const Picture& picture)
{
    const IMAGEFILEINFO info = MakeRecord(picture);
    size_t size = 0;
    for (auto _ : state)
        size = size_t(OrvelEncode(info).size());
    state.counters["bytes"] = double(size);
    state.SetBytesProcessed(int64_t(state.iterations()) * picture.width * picture.height * int64_t(picture.frames.size()));
}

void GiflibEncodeBench(benchmark::State& state, const Picture& picture)
{
    size_t size = 0;
    for (auto _ : state)
        size = GiflibEncode(picture);
    state.counters["bytes"] = double(size);
    state.SetBytesProcessed(int64_t(state.iterations()) * picture.width * picture.height * int64_t(picture.frames.size()));
}


// Decoding into fresh memory: the allocator gives the pages it holds back
// to the system between rounds, so each round touches new pages as opening a
// file in a new process does.
void Cold(benchmark::State& state, const Picture& picture, void (*decode)(const QByteArray&))
{
    const QByteArray bytes = OrvelEncode(MakeRecord(picture));
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const long before = MinorFaults();
        state.ResumeTiming();
        decode(bytes);
        state.PauseTiming();
        faults += MinorFaults() - before;
        state.ResumeTiming();
    }
    state.counters["pages"] = double(faults) / double(state.iterations());
}

void OrvelDecodeCold(benchmark::State& state, const Picture& picture)
{
    Cold(state, picture, DecodeWithOrvel);
}

void GiflibDecodeCold(benchmark::State& state, const Picture& picture)
{
    Cold(state, picture, DecodeWithGiflib);
}

} // namespace

int main(int argc, char** argv)
{
    struct Entry {
        const char* what;
        void (*orvel)(benchmark::State&, const Picture&);
        void (*giflib)(benchmark::State&, const Picture&);
        const Picture& (*picture)();
    };
    const Entry entries[] = {
        {"decode/large", OrvelDecode, GiflibDecode, Large},
        {"decode-cold/large", OrvelDecodeCold, GiflibDecodeCold, Large},
        {"decode/animation", OrvelDecode, GiflibDecode, Animation},
        {"decode-cold/animation", OrvelDecodeCold, GiflibDecodeCold, Animation},
        {"decode/long-comment", OrvelDecode, GiflibDecode, LongComment},
        {"decode-cold/long-comment", OrvelDecodeCold, GiflibDecodeCold, LongComment},
        {"encode/large", OrvelEncodeBench, GiflibEncodeBench, Large},
        {"encode/animation", OrvelEncodeBench, GiflibEncodeBench, Animation},
    };
    std::vector<bench::RatioReporter::Pair> pairs;
    for (const Entry& e : entries) {
        const std::string orvel = std::string("orvel/") + e.what, giflib = std::string("giflib/") + e.what;
        benchmark::RegisterBenchmark(orvel.c_str(), e.orvel, e.picture())->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(giflib.c_str(), e.giflib, e.picture())->Unit(benchmark::kMillisecond)->UseRealTime();
        pairs.push_back({e.what, orvel, giflib});
    }
    bench::RatioReporter reporter("Orvel / giflib time, medians (below 1 is faster than giflib):", pairs);
    return bench::RunWithRatios(argc, argv, reporter);
}
