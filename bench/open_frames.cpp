// Opening animations into an image window as File > Open does, then every
// frame rendered: GIFs of 2,000, 4,000 and 8,000 one-pixel transparent
// frames (an image plane and an alpha plane each), whose cost should grow
// with the frame count and no faster, and the 100-frame 320 x 240 animation.
// Prints the time of each count over the time of the 2,000 frames at the end
// (linear: 2 and 4).

#include "bench/bench_support.h"
#include "bench/gif_pictures.h"
#include "editor/canvas/canvas.h"
#include "editor/subview.h"
#include "engine/imageboard.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <string>

namespace {

// count 1 x 1 frames at (0, 0), each showing its transparent index.
IMAGEFILEINFO OnePixelFrames(int count)
{
    IMAGEFILEINFO info;
    info.kind = 5;
    info.width = info.height = 1;
    info.globalPalette = {0, 0, 0, 0, 255, 255, 255, 0};
    info.globalCount = 2;
    for (int i = 0; i < count; ++i) {
        FRAMEINFO frame;
        frame.header.width = frame.header.height = 1;
        frame.header.bitCount = 1;
        frame.colorBits = 1;
        frame.flags = FrameTransparent;
        frame.transparentIndex = 0;
        frame.delay = 2;
        frame.stride = int(FrameStride(1, 1));
        frame.byteCount = frame.stride;
        frame.pixels.assign(size_t(frame.byteCount), 0);
        info.frames.push_back(std::move(frame));
    }
    info.frameCount = count;
    return info;
}

QString WriteFile(const QTemporaryDir& dir, const std::string& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromStdString(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

void OpenAndRenderEveryFrame(benchmark::State& state, const QString& path)
{
    int frames = 0;
    for (auto _ : state) {
        COrvelSubView view(nullptr, QStringLiteral("frames"), 0);
        if (!view.loadFile(path)) {
            state.SkipWithError("the file did not open");
            break;
        }
        ImageBoard& document = *view.canvas()->document();
        frames = document.FrameCount();
        for (int f = 0; f < frames; ++f) {
            CGeoRect rect;
            const QImage image = document.RenderFrame(rect, f);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.counters["frames"] = frames;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::vector<bench::RatioReporter::Pair> pairs;
    for (int count : {2000, 4000, 8000}) {
        const std::string name = "open/one-pixel-frames/" + std::to_string(count);
        const QString path = WriteFile(dir, std::to_string(count) + ".gif", bench::OrvelEncode(OnePixelFrames(count)));
        benchmark::RegisterBenchmark(name.c_str(), OpenAndRenderEveryFrame, path)->Unit(benchmark::kMillisecond);
        if (count > 2000)
            pairs.push_back({std::to_string(count) + " / 2000 frames", name, "open/one-pixel-frames/2000"});
    }
    const QString animation = WriteFile(dir, "animation.gif", bench::OrvelEncode(bench::MakeRecord(bench::Animation())));
    benchmark::RegisterBenchmark("open/animation-100x320x240", OpenAndRenderEveryFrame, animation)
        ->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter("Open and render time over that of 2,000 frames (linear: 2 and 4):", pairs);
    return bench::RunWithRatios(argc, argv, reporter);
}
