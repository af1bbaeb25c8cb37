// GIF decode and encode, Orvel against giflib (DGifSlurp / EGifSpew) on the
// same files in the same run: a large photo-like image and a 100-frame
// animation. Prints the time ratio Orvel / giflib of each pair at the end.

#include "engine/codecs/archive.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/imagefileinfo.h"
#include "tests/engine/codecs/giflib_memory.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gif_lib.h>
#include <map>
#include <random>
#include <string>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::vector<uint8_t>> frames;   // indexes, top row first
};

// Smooth shading with a little noise, as a photo reduced to 256 colours.
Picture MakePicture(int width, int height, int frames)
{
    std::mt19937 random(1);
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int f = 0; f < frames; ++f) {
        std::vector<uint8_t> indexes(static_cast<size_t>(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                indexes[size_t(y) * size_t(width) + size_t(x)] =
                    uint8_t(((x + 3 * f) * 255 / width + (y * 97 / height)) / 2 + (random() % 5));
        picture.frames.push_back(std::move(indexes));
    }
    return picture;
}

std::vector<uint8_t> Palette()
{
    std::vector<uint8_t> palette;
    for (int i = 0; i < 256; ++i) {
        palette.push_back(uint8_t(i));
        palette.push_back(uint8_t(255 - i));
        palette.push_back(uint8_t(i / 2));
        palette.push_back(0);
    }
    return palette;
}

IMAGEFILEINFO MakeRecord(const Picture& picture)
{
    IMAGEFILEINFO info;
    info.kind = 5;
    info.width = picture.width;
    info.height = picture.height;
    info.globalPalette = Palette();
    info.globalCount = 256;
    info.loopFlags = picture.frames.size() > 1 ? 1 : 0;
    for (const auto& indexes : picture.frames) {
        FRAMEINFO frame;
        frame.header.width = picture.width;
        frame.header.height = picture.height;
        frame.header.bitCount = 8;
        frame.colorBits = 8;
        frame.delay = 4;
        frame.stride = int(FrameStride(picture.width, 8));
        frame.byteCount = int64_t(frame.stride) * picture.height;
        frame.pixels.assign(size_t(frame.byteCount), 0);
        for (int y = 0; y < picture.height; ++y)
            std::memcpy(frame.pixels.data() + int64_t(picture.height - 1 - y) * frame.stride,
                        indexes.data() + size_t(y) * size_t(picture.width), size_t(picture.width));
        info.frames.push_back(std::move(frame));
    }
    info.frameCount = int(info.frames.size());
    return info;
}

QByteArray OrvelEncode(const IMAGEFILEINFO& info)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(&buffer);
    if (WriteGif(archive, info, nullptr) != CodecError::Ok || !archive.Close())
        std::abort();
    return bytes;
}

size_t GiflibEncode(const Picture& picture)
{
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, giflibmem::Write, &error);
    gif->SWidth = picture.width;
    gif->SHeight = picture.height;
    gif->SColorResolution = 8;
    gif->SBackGroundColor = 0;
    GifColorType colours[256];
    const std::vector<uint8_t> palette = Palette();
    for (int i = 0; i < 256; ++i)
        colours[i] = GifColorType{palette[size_t(4 * i + 2)], palette[size_t(4 * i + 1)], palette[size_t(4 * i)]};
    gif->SColorMap = GifMakeMapObject(256, colours);
    for (size_t f = 0; f < picture.frames.size(); ++f) {
        SavedImage* image = GifMakeSavedImage(gif, nullptr);
        image->ImageDesc = GifImageDesc{0, 0, picture.width, picture.height, false, nullptr};
        const size_t size = picture.frames[f].size();
        image->RasterBits = static_cast<GifByteType*>(std::malloc(size));
        std::memcpy(image->RasterBits, picture.frames[f].data(), size);
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 4, NO_TRANSPARENT_COLOR};
        EGifGCBToSavedExtension(&control, gif, int(f));
    }
    if (EGifSpew(gif) != GIF_OK)
        std::abort();
    return out.size();
}

const Picture& Large()
{
    static const Picture picture = MakePicture(2000, 1500, 1);
    return picture;
}

const Picture& Animation()
{
    static const Picture picture = MakePicture(320, 240, 100);
    return picture;
}

void OrvelDecode(benchmark::State& state, const Picture& picture)
{
    const QByteArray bytes = OrvelEncode(MakeRecord(picture));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive archive(&buffer);
        IMAGEFILEINFO info;
        if (ReadGif(archive, info, nullptr, 0) != CodecError::Ok)
            std::abort();
        benchmark::DoNotOptimize(info.frames.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * picture.width * picture.height * int64_t(picture.frames.size()));
}

void GiflibDecode(benchmark::State& state, const Picture& picture)
{
    const QByteArray bytes = OrvelEncode(MakeRecord(picture));
    for (auto _ : state) {
        giflibmem::Input input{&bytes};
        int error = 0;
        GifFileType* gif = DGifOpen(&input, giflibmem::Read, &error);
        if (!gif || DGifSlurp(gif) != GIF_OK)
            std::abort();
        benchmark::DoNotOptimize(gif->SavedImages);
        DGifCloseFile(gif, &error);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * picture.width * picture.height * int64_t(picture.frames.size()));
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

// Keeps each run's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const
    {
        std::printf("\nOrvel / giflib time (below 1 is faster than giflib):\n");
        for (const char* what : {"decode/large", "decode/animation", "encode/large", "encode/animation"}) {
            const auto orvel = m_times.find(std::string("orvel/") + what);
            const auto giflib = m_times.find(std::string("giflib/") + what);
            if (orvel != m_times.end() && giflib != m_times.end() && giflib->second > 0)
                std::printf("  %-18s %.2f\n", what, orvel->second / giflib->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("orvel/decode/large", OrvelDecode, Large())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("giflib/decode/large", GiflibDecode, Large())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("orvel/decode/animation", OrvelDecode, Animation())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("giflib/decode/animation", GiflibDecode, Animation())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("orvel/encode/large", OrvelEncodeBench, Large())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("giflib/encode/large", GiflibEncodeBench, Large())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("orvel/encode/animation", OrvelEncodeBench, Animation())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("giflib/encode/animation", GiflibEncodeBench, Animation())->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
