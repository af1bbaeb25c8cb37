// The work of a JPEG's scans on the three roads a file takes to Qt's
// reader: the editor's open, the browser's thumbnail and the contact sheet
// (all three decode the whole picture). Each kind of scan's processor
// time a block, from a grey picture with many scans of the kind beside the
// same picture with one, Huffman-coded (with end-of-band runs, and without
// data) and arithmetic-coded (without data); then the roads on pictures
// whose scans take all the free steps the checks allow, beside the same
// pictures with a single scan; and where the full-size roads spend their
// time besides. Times are the process's processor time, the toolkit's
// worker threads included.
//
//   bench_jpeg_scans                    every case, medians of 5

#include "bench/bench_support.h"
#include "tests/engine/codecs/jpeg_scans.h"

#include "browser/preview.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/qtreader.h"
#include "engine/imageboard.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <ctime>
#include <functional>
#include <map>

using codectest::GreyJpegOfScans;
using codectest::JpegScan;

namespace {

enum Road { Open, Thumbnail, Sheet };
const char* const kRoads[] = {"open", "thumbnail", "sheet"};
enum Coding { Huffman, HuffmanEmpty, Arithmetic };
const char* const kCodings[] = {"huffman", "huffman-empty", "arithmetic"};
const char* const kKinds[] = {"dc-first", "dc-refinement", "ac-first", "ac-refinement", "sequential"};

// The pictures that give a kind's time a block: 2048 x 2048 grey (8 MB of
// coefficients, which the processor's caches may hold), with 40 scans of
// the kind, which the checks admit for every kind, and for the sequential
// frame's three components within the arithmetic-coded allowance. The
// pictures at the limit give the time on 4096 x 4096 (32 MB).
constexpr int kSide = 2048;
constexpr int kScans = 40;

double CpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The file of the bytes, written once under the name.
QString Written(const QString& name, const std::function<QByteArray()>& bytes)
{
    static std::map<QString, QString> written;
    if (const auto found = written.find(name); found != written.end())
        return found->second;
    const QString path = Folder().filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes());
    return written[name] = path;
}

QString ScansFile(int side, JpegScan kind, int count, Coding coding)
{
    return Written(QStringLiteral("%1-%2-%3-%4.jpg").arg(side).arg(int(kind)).arg(count).arg(int(coding)), [=] {
        return GreyJpegOfScans(side, kind, count, coding == Arithmetic, coding == HuffmanEmpty);
    });
}

// One read of the file on the road; false when the road refused it.
bool Read(Road road, const QString& path)
{
    static QWidget widget;
    switch (road) {
    case Open: {
        ImageBoard board;
        return LoadThroughQt(path, board) == CodecError::Ok;
    }
    case Thumbnail:
        return !MakeThumbnail(&widget, path, -1, CGeoSize(96, 96), nullptr).isNull();
    case Sheet:
        return !LoadSheetImage(path).isNull();
    }
    return false;
}

// Processor time of one read, in nanoseconds; negative when refused.
double ReadNs(Road road, const QString& path)
{
    const double start = CpuNs();
    const bool read = Read(road, path);
    return read ? CpuNs() - start : -1;
}

// The times of a read of each file on the road, one after the other; false
// (the benchmark stopped) when the road refused either.
bool ReadBoth(benchmark::State& state, Road road, const QString& first, const QString& second, double& firstNs,
              double& secondNs)
{
    firstNs = ReadNs(road, first);
    secondNs = ReadNs(road, second);
    if (firstNs >= 0 && secondNs >= 0)
        return true;
    state.SkipWithError("refused");
    return false;
}

// A kind's processor time a block of a scan: the picture with many scans
// of the kind less the picture with one (whose output is decoded alike:
// libjpeg smooths blocks whose AC coefficients never came), over their
// blocks. Each iteration's time is the difference.
void BM_ScanBlock(benchmark::State& state)
{
    const auto kind = JpegScan(state.range(0));
    const auto coding = Coding(state.range(1));
    const auto road = Road(state.range(2));
    const QString one = ScansFile(kSide, kind, 1, coding);
    const QString many = ScansFile(kSide, kind, 1 + kScans, coding);
    const double blocks = double(kSide / 8) * (kSide / 8);
    double perBlock = 0;
    for (auto _ : state) {
        double base = 0, scans = 0;
        if (!ReadBoth(state, road, one, many, base, scans))
            break;
        perBlock += (scans - base) / (kScans * blocks);
        state.SetIterationTime((scans - base) / 1e9);
    }
    state.counters["ns_a_block"] = perBlock / double(std::max<int64_t>(state.iterations(), 1));
    state.SetLabel(std::string(kKinds[state.range(0)]) + " " + kCodings[coding] + " " + kRoads[road]);
}

// Kind, coding and road; kinds up to the last one given.
void Args(benchmark::internal::Benchmark* b, JpegScan last)
{
    for (int kind = 0; kind <= int(last); ++kind)
        for (int coding = Huffman; coding <= Arithmetic; ++coding) {
            // Huffman-coded DC scans have a bit a block: no form without data.
            if (coding == HuffmanEmpty && kind != int(JpegScan::AcFirst) && kind != int(JpegScan::AcRefinement))
                continue;
            for (int road = Open; road <= Sheet; ++road)
                b->Args({kind, coding, road});
        }
}
void ScanBlockArgs(benchmark::internal::Benchmark* b) { Args(b, JpegScan::Sequential); }
// A sequential frame's scans are not among them: its pictures have three
// components, which at 4096 x 4096 are past the arithmetic-coded allowance.
void AtTheLimitArgs(benchmark::internal::Benchmark* b) { Args(b, JpegScan::AcRefinement); }
BENCHMARK(BM_ScanBlock)->Apply(ScanBlockArgs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The most scans of the kind that the checks admit on a 4096 x 4096 grey
// picture after its first DC scan (the most a file may have in all: 256).
int MostAdmitted(JpegScan kind, Coding coding)
{
    int low = 0, high = 255;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        QtImageFile file(ScansFile(4096, kind, middle, coding));
        if (file.Check() == CodecError::Ok)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// Each road on a 4096 x 4096 grey picture with as many scans of the kind as
// the checks admit, and what they cost beyond the same picture with one
// (beyond_ms: the free steps' time and what the data paid for; ns_a_block:
// that over the other scans' blocks).
void BM_AtTheLimit(benchmark::State& state)
{
    const auto kind = JpegScan(state.range(0));
    const auto coding = Coding(state.range(1));
    const auto road = Road(state.range(2));
    const int scans = MostAdmitted(kind, coding);
    const QString one = ScansFile(4096, kind, 1, coding);
    const QString most = ScansFile(4096, kind, scans, coding);
    double beyond = 0;
    for (auto _ : state) {
        double base = 0, all = 0;
        if (!ReadBoth(state, road, one, most, base, all))
            break;
        beyond += (all - base) / 1e6;
        state.SetIterationTime(all / 1e9);
    }
    state.counters["scans"] = scans;
    state.counters["bytes"] = double(QFile(most).size());
    state.counters["beyond_ms"] = beyond / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["ns_a_block"] = state.counters["beyond_ms"] * 1e6 / (double(scans - 1) * 512 * 512);
    state.SetLabel(std::string(kKinds[state.range(0)]) + " " + kCodings[coding] + " " + kRoads[road]);
}
BENCHMARK(BM_AtTheLimit)->Apply(AtTheLimitArgs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Where the full-size roads spend their time on a 4096 x 4096 grey picture
// of one DC scan, arithmetic-coded (no data): Qt's reader decoding it
// (read_ms), the sheet's 32-bit pixmap made of the grey image and the
// image taken back (pixmap_ms, image_ms), and the editor's whole open
// (open_ms, its own decode included). None of it depends on the scans.
void BM_FullSizeStages(benchmark::State& state)
{
    const QString path = ScansFile(4096, JpegScan::AcFirst, 0, Arithmetic);
    double read = 0, pixmap = 0, image = 0, open = 0;
    for (auto _ : state) {
        const double start = CpuNs();
        QtImageFile file(path);
        const QImage decoded = file.Check() == CodecError::Ok ? file.Reader().read() : QImage();
        const double decodedAt = CpuNs();
        const QPixmap sheet = QPixmap::fromImage(decoded);
        const double pixmapAt = CpuNs();
        benchmark::DoNotOptimize(sheet.toImage());
        const double imageAt = CpuNs();
        ImageBoard board;
        LoadThroughQt(path, board);
        const double openAt = CpuNs();
        read += decodedAt - start;
        pixmap += pixmapAt - decodedAt;
        image += imageAt - pixmapAt;
        open += openAt - imageAt;
        state.SetIterationTime((openAt - start) / 1e9);
    }
    const double n = double(std::max<int64_t>(state.iterations(), 1)) * 1e6;
    state.counters["read_ms"] = read / n;
    state.counters["pixmap_ms"] = pixmap / n;
    state.counters["image_ms"] = image / n;
    state.counters["open_ms"] = open / n;
}
BENCHMARK(BM_FullSizeStages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The decoder's warnings about the scans, once a file.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg=false"));
    return bench::RunWithMedians(argc, argv);
}
