// The thumbnail browser on a folder of 1000 images, interleaved by name:
// every twentieth a 4000 x 3000 PNG, GIF or "bi" file, the others 4000 x 3000
// JPEGs and 640 x 480 PNG, GIF and "bi" files. It reports the time the
// listing takes, the time until the first screen of thumbnails is drawn and
// until all are made, the longest time the event loop was held while they
// were made (between two beats of a timer on it, in wall-clock and in the
// thread's processor time, and by one loader tick); and one 12-megapixel
// JPEG thumbnail beside QImageReader decoding straight to the box's size.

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
#include <unistd.h>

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

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A file of the engine's own writers ("bi" keeps 24 bits, GIF a palette).
QByteArray EngineFile(const QImage& image, int type, const QString& scratch)
{
    ImageBoard board;
    board.CreateFromQImage(type == FileTypeGif ? image.convertToFormat(QImage::Format_Indexed8) : image, true);
    board.SaveFile(scratch, type);
    const QByteArray bytes = ReadAll(scratch);
    QFile::remove(scratch);
    return bytes;
}

// The folder, made once: one file of each kind, written once and linked
// under many names (hard links, so the folder takes little disk and every
// name is a plain file).
struct Folder {
    QTemporaryDir dir;
    QString jpeg;
    QString png;
    QString gif;
    Folder()
    {
        const QString scratch = dir.path() + QStringLiteral("/scratch");
        const QImage large = Photo(4000, 3000, 4);
        struct Kind {
            const char* extension;
            QByteArray bytes;
            QString first;
        } kinds[] = {
            {"jpg", Encode(Photo(4000, 3000, 2), "JPEG"), {}},
            {"png", Encode(Photo(640, 480, 1), "PNG"), {}},
            {"gif", EngineFile(Photo(640, 480, 3), FileTypeGif, scratch), {}},
            {"bi", EngineFile(Photo(640, 480, 5), FileTypeBi, scratch), {}},
            {"png", Encode(large, "PNG"), {}},
            {"gif", EngineFile(large, FileTypeGif, scratch), {}},
            {"bi", EngineFile(large, FileTypeBi, scratch), {}},
        };
        for (int i = 0; i < kFiles; ++i) {
            const int k = i % 20 == 0 ? 4 + (i / 20) % 3 : i % 4;
            Kind& kind = kinds[k];
            const QString name =
                dir.path() + QStringLiteral("/img%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(QLatin1String(kind.extension));
            if (kind.first.isEmpty()) {
                QFile out(name);
                out.open(QIODevice::WriteOnly);
                out.write(kind.bytes);
                kind.first = name;
            } else {
                ::link(QFile::encodeName(kind.first).constData(), QFile::encodeName(name).constData());
            }
        }
        jpeg = kinds[0].first;
        png = kinds[1].first;
        gif = kinds[2].first;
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
    double scan = 0, firstScreen = 0, all = 0, longestGap = 0, longestCpuGap = 0, longestTick = 0;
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
        // A heartbeat on the same event loop, every millisecond: the widest
        // gap between its beats is the longest the window could not answer.
        // Between events the thread sleeps, as a window's would, and leaves
        // the processors to the workers.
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
        heartbeat.setTimerType(Qt::PreciseTimer);
        heartbeat.start(1);
        // The listing itself is one step of its own, timed apart; the
        // heartbeat times what follows it.
        list.setDirectory(folder.dir.path());
        lastBeat = clock.nsecsElapsed();
        lastCpu = ThreadCpuNanoseconds();
        scan = std::max(scan, lastBeat / 1e6);
        qint64 firstScreenAt = -1;
        qint64 screenLoadedAt = -1;
        while (list.pendingCount() > 0 || list.loaderRunning()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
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
        longestTick = std::max(longestTick, std::chrono::duration<double, std::milli>(list.longestTick()).count());
        state.SetIterationTime(allAt / 1e9);
    }
    const double n = double(state.iterations());
    state.counters["scan_ms"] = scan;
    state.counters["first_screen_ms"] = firstScreen / n;
    state.counters["all_ms"] = all / n;
    state.counters["longest_loop_hold_ms"] = longestGap;
    state.counters["longest_loop_hold_cpu_ms"] = longestCpuGap;
    state.counters["longest_tick_ms"] = longestTick;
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
