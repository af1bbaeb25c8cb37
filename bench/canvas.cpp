// The canvas on the offscreen platform: a full repaint of a 1280 by 1024
// viewport over a 4000 by 3000 24-bit image at 25, 100, 400 and 1600 percent,
// and at 25, 100 and 400 with a selection's outline across the view;
// and opening a 12-megapixel GIF and PNG into an image window up to its
// first paint, against Qt's QImageReader::read of the same file alone (and,
// for the PNG and a JPEG of the same photo, the engine's read into a
// document alone).
// Prints the open / read ratios at the end.

#include "bench/bench_support.h"
#include "editor/canvas/canvas.h"
#include "editor/canvas/documentsource.h"
#include "editor/newimagerecord.h"
#include "editor/subview.h"
#include "engine/codecs/qtreader.h"
#include "engine/imageboard.h"
#include "engine/selection.h"
#include "foundation/core/pathutil.h"

#include <QApplication>
#include <QImageReader>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <string>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
const QSize kViewport(1280, 1024);

// Smooth shading with noise: millions of colours, as a photograph has.
uint32_t PhotoColor(int x, int y, std::mt19937& random)
{
    const int noise = int(random() % 9) - 4;
    const double fx = x / double(kWidth), fy = y / double(kHeight);
    const int r = int(128 + 100 * std::sin(fx * 9.0 + fy * 3.0)) + noise;
    const int g = int(128 + 100 * std::sin(fy * 7.0 - fx * 2.0)) - noise;
    const int b = int(128 + 90 * std::cos((fx + fy) * 5.0)) + noise / 2;
    return uint32_t(std::clamp(r, 0, 255)) | uint32_t(std::clamp(g, 0, 255)) << 8
        | uint32_t(std::clamp(b, 0, 255)) << 16;
}

void FillPhoto(ImageBoard& board)
{
    std::mt19937 random(1);
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = board.RowPointer(y);
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t c = PhotoColor(x, y, random);
            row[3 * x] = uint8_t(c >> 16);
            row[3 * x + 1] = uint8_t(c >> 8);
            row[3 * x + 2] = uint8_t(c);
        }
    }
}

// The files, written once: a 24-bit PNG and JPEG of the photo and an 8-bit
// GIF of shaded indexes.
struct Files {
    QTemporaryDir dir;
    QString png;
    QString jpeg;
    QString gif;

    Files()
    {
        png = dir.filePath(QStringLiteral("photo.png"));
        jpeg = dir.filePath(QStringLiteral("photo.jpg"));
        gif = dir.filePath(QStringLiteral("photo.gif"));
        ImageBoard photo;
        photo.Create(kWidth, kHeight, 24);
        FillPhoto(photo);
        photo.SaveFile(png, FileTypePng);
        photo.SaveFile(jpeg, FileTypeJpeg);
        std::vector<PaletteEntry> palette(256);
        for (int i = 0; i < 256; ++i)
            palette[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2 + 60), 0};
        ImageBoard indexed;
        indexed.Create(kWidth, kHeight, 8, 0, 0, StyleDefault, false, 256, palette.data());
        std::mt19937 random(2);
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = indexed.RowPointer(y);
            for (int x = 0; x < kWidth; ++x)
                row[x] = uint8_t((x / 16 + y / 12 + int(random() % 3)) & 0xFF);
        }
        indexed.SaveFile(gif, FileTypeGif);
    }
};

const Files& TheFiles()
{
    static const Files files;
    return files;
}

// The photo in a shown canvas of the benchmark's viewport, at the zoom.
void ShowPhoto(COrvelCmd& canvas, int zoom)
{
    NewImageRecord record;
    record.width = kWidth;
    record.height = kHeight;
    record.colorBits = 24;
    canvas.initDocument(CDocumentSource::blank(&record));
    FillPhoto(*canvas.document());
    canvas.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas.resize(kViewport);
    canvas.show();
    QCoreApplication::processEvents();
    canvas.setZoom(zoom, 0);
}

void RepaintTimes(benchmark::State& state, COrvelCmd& canvas)
{
    QCoreApplication::processEvents();
    for (auto _ : state)
        canvas.viewport()->repaint();
    state.SetItemsProcessed(int64_t(state.iterations()) * kViewport.width() * kViewport.height());
}

void Repaint(benchmark::State& state, int zoom)
{
    COrvelCmd canvas(nullptr);
    ShowPhoto(canvas, zoom);
    // The middle of the picture.
    canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->maximum() / 2);
    canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->maximum() / 2);
    RepaintTimes(state, canvas);
}

// The same with the outline of an ellipse selection of the whole picture
// (traced from its mask) across the view.
void RepaintOutline(benchmark::State& state, int zoom)
{
    COrvelCmd canvas(nullptr);
    ShowPhoto(canvas, zoom);
    CSelection ellipse;
    ellipse.SetRect(0, 0, kWidth - 1, kHeight - 1, CSelection::KindEllipse);
    canvas.selection().Combine(ellipse, 0, kWidth, kHeight);
    canvas.toggleOutline(canvas.selection(), true);
    // The left edge of the picture, half way down, where the outline crosses the view.
    canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->maximum() / 2);
    RepaintTimes(state, canvas);
}

// Opening as File > Open does: an image window reads the file and is shown,
// at the zoom of its first show, and its viewport is painted.
void OpenToFirstPaint(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        COrvelSubView view(nullptr, QStringLiteral("photo"), 0);
        if (!view.loadFile(path)) {
            state.SkipWithError("the file did not open");
            break;
        }
        view.resize(kViewport);
        view.show();
        view.canvas()->viewport()->repaint();
    }
}

void QtRead(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        QImageReader reader(path);
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The engine's read through Qt alone, without the window: what of the open
// is the document's and what the window's first paint.
void ReadIntoDocument(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        ImageBoard document;
        LoadThroughQt(path, document);
        benchmark::DoNotOptimize(document.Pixels());
    }
}

// The checks every road makes before a reader decodes: the walk of the
// file's structure and the bound of its pixels.
void CheckOnly(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        QtImageFile file(path);
        benchmark::DoNotOptimize(file.Check());
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int zoom : {25, 100, 400, 1600}) {
        benchmark::RegisterBenchmark(("repaint/" + std::to_string(zoom)).c_str(), Repaint, zoom)
            ->Unit(benchmark::kMillisecond);
    }
    for (int zoom : {25, 100, 400}) {
        benchmark::RegisterBenchmark(("repaint-outline/" + std::to_string(zoom)).c_str(), RepaintOutline, zoom)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("open/gif", OpenToFirstPaint, TheFiles().gif)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("qtread/gif", QtRead, TheFiles().gif)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("open/png", OpenToFirstPaint, TheFiles().png)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("qtread/png", QtRead, TheFiles().png)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("document/png", ReadIntoDocument, TheFiles().png)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("document/jpeg", ReadIntoDocument, TheFiles().jpeg)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("check/png", CheckOnly, TheFiles().png)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("check/jpeg", CheckOnly, TheFiles().jpeg)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter("Open to first paint / QImageReader::read (goal: at most 1.3):",
                                  {{"gif", "open/gif", "qtread/gif"}, {"png", "open/png", "qtread/png"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
