// The thumbnail browser on a folder of 1000 images (640 x 480 PNG and GIF,
// 4000 x 3000 JPEG, interleaved by name): the time until the first screen of
// thumbnails is drawn, until all are made, the longest single thumbnail and
// the longest time the event loop was held; and one 12-megapixel JPEG
// thumbnail beside QImageReader decoding straight to the box's size.

#include "browser/libfile.h"
#include "browser/preview.h"
#include "engine/imageboard.h"
#include "foundation/core/pathutil.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr int kFiles = 1000;

// A photograph-like picture: soft gradients, a few shapes and grain, so the
// encoders have real work.
QImage Photo(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int r = (x * 255 / width + seed * 37) & 0xFF;
            const int g = (y * 255 / height + seed * 91) & 0xFF;
            const int b = ((x + y) * 128 / (width + height) + 60) & 0xFF;
            row[x] = qRgb(r, g, b);
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 50 + i * 30) % 360, 160, 220));
        painter.drawEllipse(QPoint((i * 397 + seed * 13) % width, (i * 211 + seed * 7) % height), width / 10,
                            height / 8);
    }
    painter.end();
    QRandomGenerator random(uint32_t(seed) + 1);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(random.bounded(17)) - 8;
            const QRgb p = row[x];
            row[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                          std::clamp(qBlue(p) + n, 0, 255));
        }
    }
    return image;
}

QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return bytes;
}

// The folder, made once: one file of each kind, written under many names.
struct Folder {
    QTemporaryDir dir;
    QString jpeg;
    QString png;
    QString gif;
    Folder()
    {
        const QByteArray pngBytes = Encode(Photo(640, 480, 1), "PNG");
        const QByteArray jpgBytes = Encode(Photo(4000, 3000, 2), "JPEG");
        const QString gifPath = dir.path() + QStringLiteral("/one.gif");
        ImageBoard board;
        board.CreateFromQImage(Photo(640, 480, 3).convertToFormat(QImage::Format_Indexed8), true);
        board.SaveFile(gifPath, FileTypeGif);
        QFile gifFile(gifPath);
        gifFile.open(QIODevice::ReadOnly);
        const QByteArray gifBytes = gifFile.readAll();
        gifFile.close();
        QFile::remove(gifPath);
        for (int i = 0; i < kFiles; ++i) {
            static const char* const kinds[] = {"jpg", "png", "gif"};
            const QByteArray& bytes = i % 3 == 0 ? jpgBytes : (i % 3 == 1 ? pngBytes : gifBytes);
            QFile out(dir.path() + QStringLiteral("/img%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(QLatin1String(kinds[i % 3])));
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        }
        jpeg = dir.path() + QStringLiteral("/img0000.jpg");
        png = dir.path() + QStringLiteral("/img0001.png");
        gif = dir.path() + QStringLiteral("/img0002.gif");
    }
};

// This thread's processor time: what a step costs when no other process
// takes the processor away.
qint64 ThreadCpuNanoseconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

// Notes when the viewport was painted.
class PaintWatch : public QObject {
public:
    qint64 lastPaint = -1;
    QElapsedTimer* clock = nullptr;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            lastPaint = clock->nsecsElapsed();
        return false;
    }
};

bool FirstScreenLoaded(const CLibFile& list)
{
    const int height = list.viewport()->height();
    for (int i = 0; i < list.count(); ++i) {
        if (list.cellRect(i).top >= height)
            break;
        if (list.itemAt(i)->kind == CBmpListItem::KindPending)
            return false;
    }
    return true;
}

void BM_FolderOfThousandImages(benchmark::State& state)
{
    Folder& folder = TheFolder();
    double firstScreen = 0, all = 0, longestGap = 0, longestCpuGap = 0, longestStep = 0;
    for (auto _ : state) {
        CLibFile list(nullptr, QStringLiteral("Files"));
        list.resize(290, 430);  // the file list's part of a new browser window
        list.show();
        list.setExtensionFilter(int(state.range(0)));
        list.setSortMode(CBmpList::SortName);
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        PaintWatch watch;
        watch.clock = &clock;
        list.viewport()->installEventFilter(&watch);
        // A heartbeat on the same event loop: the widest gap between its
        // beats is the longest the window could not answer.
        qint64 lastBeat = 0;
        qint64 widest = 0;
        qint64 lastCpu = ThreadCpuNanoseconds();
        qint64 widestCpu = 0;
        QTimer heartbeat;
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            const qint64 cpu = ThreadCpuNanoseconds();
            widest = std::max(widest, now - lastBeat);
            widestCpu = std::max(widestCpu, cpu - lastCpu);
            lastBeat = now;
            lastCpu = cpu;
        });
        clock.start();
        heartbeat.start(0);
        list.setDirectory(folder.dir.path());
        qint64 firstScreenAt = -1;
        qint64 screenLoadedAt = -1;
        while (list.pendingCount() > 0 || list.loaderRunning()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (screenLoadedAt < 0 && FirstScreenLoaded(list))
                screenLoadedAt = clock.nsecsElapsed();
            if (firstScreenAt < 0 && screenLoadedAt >= 0 && watch.lastPaint >= screenLoadedAt)
                firstScreenAt = watch.lastPaint;
        }
        const qint64 allAt = clock.nsecsElapsed();
        heartbeat.stop();
        firstScreen += firstScreenAt / 1e6;
        all += allAt / 1e6;
        longestGap = std::max(longestGap, widest / 1e6);
        longestCpuGap = std::max(longestCpuGap, widestCpu / 1e6);
        longestStep = std::max(longestStep, std::chrono::duration<double, std::milli>(list.longestStep()).count());
        state.SetIterationTime(allAt / 1e9);
    }
    const double n = double(state.iterations());
    state.counters["first_screen_ms"] = firstScreen / n;
    state.counters["all_ms"] = all / n;
    state.counters["longest_loop_hold_ms"] = longestGap;
    state.counters["longest_loop_hold_cpu_ms"] = longestCpuGap;
    state.counters["longest_thumbnail_ms"] = longestStep;
}
BENCHMARK(BM_FolderOfThousandImages)
    ->Arg(CLibFile::ViewSmallPicture)
    ->Arg(CLibFile::ViewBigPicture)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

void BM_Jpeg12MpThumbnail(benchmark::State& state)
{
    const QString file = TheFolder().jpeg;
    QWidget widget;
    const CGeoSize box(int(state.range(0)), int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeThumbnail(&widget, file, -1, box, nullptr));
}
BENCHMARK(BM_Jpeg12MpThumbnail)->Arg(48)->Arg(96)->Arg(180)->Unit(benchmark::kMillisecond);

// The yardstick: Qt's reader decoding straight to the fitted size.
void BM_Jpeg12MpReaderScaled(benchmark::State& state)
{
    const QString file = TheFolder().jpeg;
    const CGeoSize box(int(state.range(0)), int(state.range(0)));
    for (auto _ : state) {
        QImageReader reader(file);
        const QSize size = reader.size();
        const ThumbnailFit fit = FitThumbnail(size.width(), size.height(), box);
        reader.setScaledSize(QSize(fit.size.cx, fit.size.cy));
        benchmark::DoNotOptimize(reader.read());
    }
}
BENCHMARK(BM_Jpeg12MpReaderScaled)->Arg(48)->Arg(96)->Arg(180)->Unit(benchmark::kMillisecond);

// The two small kinds of the folder, each made into a 96-pixel thumbnail.
void BM_Thumbnail640x480(benchmark::State& state)
{
    const QString file = state.range(0) == 0 ? TheFolder().png : TheFolder().gif;
    QWidget widget;
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeThumbnail(&widget, file, -1, CGeoSize(96, 96), nullptr));
    state.SetLabel(state.range(0) == 0 ? "PNG" : "GIF");
}
BENCHMARK(BM_Thumbnail640x480)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
