// Hostile files on every road a user takes to a file: the editor's open
// (every frame rendered), the browser's thumbnail and contact sheet, palette
// loading and the border library. Each file is refused or opened, and never
// costs more than its own data can justify: the peak of what the process
// allocates meanwhile stays under 64 MB, and the processor time under a
// second.

#include "support/committed_memory.h"
#include "counting_allocator.h"
#include "opened_frames.h"
#include "engine/codecs/codec_support.h"
#include "engine/codecs/foreign_files.h"
#include "engine/codecs/jpeg_scans.h"
#include "engine/codecs/qt_files.h"

#include "browser/preview.h"
#include "controls/pallist.h"
#include "engine/borderlist.h"
#include "engine/codecs/borderinfo.h"
#include "engine/codecs/codecerrors.h"
#include "foundation/core/pathutil.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <climits>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace codectest;

namespace {

constexpr int64_t kMostBytes = int64_t(64) << 20;
// CPU time, not wall time: a loaded machine does not make it flake.
constexpr double kMostCpuMs = 1000;
// A file the editor and the browser refuse has nothing decoded.
constexpr int64_t kMostRefusedBytes = int64_t(4) << 20;

struct Hostile {
    const char* name;
    QByteArray bytes;
    int frames;         // what the editor and the browser make of it; 0: refused
    int borders = 1;    // GIF: the border library lists it (and refuses to load it)
    // The browser's frames where they differ: it shows a "bi" file's frame 0
    // whenever the header and that frame read whole.
    int shown = -1;
    // Allocated by a refusal: only what a reader allocates before data
    // arrive, which the system commits only as rows do.
    int64_t refusedAllocation = kMostRefusedBytes;
    int Shown() const { return shown >= 0 ? shown : frames; }
};

// Three codes: one pixel of data.
QByteArray FewCodes()
{
    return PackCodes({{4, 3}, {1, 3}, {5, 3}});
}

QByteArray FrameFarLargerThanItsData(int width, int height)
{
    return GifBuilder().Header(2, 2, 2).RawImage(width, height, 0, 2, FewCodes()).Trailer().Data();
}

// The writer's border block, put after the header and global palette of a
// hand-made GIF, so that the border library lists the file and loads it.
QByteArray WithBorderBlock(const QByteArray& gif)
{
    IMAGEFILEINFO one;
    one.kind = 5;
    one.width = one.height = 1;
    one.frames.push_back(MakeFrame(1, 1, 1, 1, {0}));
    one.frameCount = 1;
    BORDERINFO border;
    border.id = 9;
    border.type = kBorderTile;
    const QByteArray written = WriteGifBytes(one, nullptr, &border);
    const qsizetype start = written.indexOf("\x21\xFF\x0BKvenstal");
    qsizetype end = start + 14;
    while (end < written.size() && written[end] != 0)
        end += 1 + uint8_t(written[end]);
    const int globalBytes = (gif[10] & 0x80) ? 3 << ((gif[10] & 7) + 1) : 0;
    QByteArray out = gif;
    out.insert(13 + globalBytes, written.mid(start, end + 1 - start));
    return out;
}

// A JPEG whose frame header claims width x height.
QByteArray JpegClaiming(int width, int height)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    const qsizetype sof = bytes.indexOf("\xFF\xC0");
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width);
    return bytes;
}

// A "bi" file of one 24-bit frame whose header and plane record claim a
// plane of width x height that the file does not hold.
QByteArray BiClaiming(int width, int height)
{
    ImageBoard board;
    board.Create(2, 2, 24);
    QByteArray bytes = WriteBiBytes(board);
    const uint32_t stride = uint32_t((int64_t(width) * 24 + 31) / 32 * 4);
    const uint32_t pixels = stride * uint32_t(height);
    PutU32(bytes, 8, uint32_t(width));
    PutU32(bytes, 12, uint32_t(height));
    const qsizetype record = 96;
    PutU32(bytes, record + 4, 124 + pixels);
    PutU32(bytes, record + 8 + 24, uint32_t(width));
    PutU32(bytes, record + 8 + 28, uint32_t(height));
    PutU32(bytes, record + 8 + 32, stride);
    PutU32(bytes, record + 8 + 36, pixels);
    return bytes;
}

std::vector<Hostile> HostileTable()
{
    const QByteArray farLarger = FrameFarLargerThanItsData(30000, 30000);
    const QByteArray hidden = GifBuilder().Image(0, 0, 2, 2, {3, 2, 1, 0}).Data();
    return {
        {"frame-far-larger.gif", farLarger, 0},
        {"frame-far-larger-84k-after.gif", farLarger + QByteArray(84000, 'x'), 0},
        {"frame-far-larger-400k-after.gif", farLarger + QByteArray(400000, 'x'), 0},
        // GIF content under another name, for Qt's GIF reader, is first
        // bounded by the program's own reader, which refuses it.
        {"frame-far-larger-as.png", farLarger + QByteArray(400000, 'x'), 0},
        // Qt's GIF reader makes its image at the screen's size.
        {"screen-far-larger-as.png", GifBuilder().Header(12040, 8234, 2).Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer().Data(), 0},
        // A tile border of the largest screen is listed; its frame is refused.
        {"largest-frame.gif", GifBuilder().Header(65535, 65535, 2).RawImage(65535, 65535, 0, 2, FewCodes())
             .Trailer().Data(), 0},
        // A PNG cut and filled with ',' (0x2C) under a GIF name: Qt's GIF
        // reader, taken by the name, made 58 M pixels of it (found by fuzzing).
        {"png-bytes-named.gif", QByteArray::fromHex(
             "89504e470d0a1a0a0000000d2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c"
             "2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c2c494844520000000700000005080200000006"
             "f8618f000000097048597300000ec400000ec401952b0e1b00000018494441540899636460f8afc2f0060db130d830600"
             "2ca4501099e08616b5e70600000000049454e44ae426082"), 0, 0},
        {"application-block-size-0.gif", GifBuilder().Header(2, 2, 2)
             .Bytes(QByteArray("\x21\xFF\x00", 3) + char(hidden.size()) + hidden + '\0')
             .Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer().Data(), 1},
        {"huge-sides.png", MakePngHeader(70000, 70000, 2, QByteArray(16, '\0')), 0},
        {"largest-sides.png", MakePngHeader(65535, 65535, 6, QByteArray(16, '\0')), 0},
        {"wide.bmp", BmpClaiming(70000, 1), 0},
        {"huge-sides.bmp", BmpClaiming(100000, 100000), 0},
        {"largest-qt-sides.bmp", BmpClaiming(16384, 16384), 0},
        {"largest-sides.jpg", JpegClaiming(65500, 65500), 0},
        // Arithmetic-coded data bound nothing; the larger allowance does.
        {"arithmetic-16k.jpg", WithArithmeticFrame(JpegClaiming(16384, 16384)), 0},
        {"huge-sides.bi", BiClaiming(65535, 65535), 0},
        {"largest-plane.bi", BiClaiming(16384, 16384), 0},
        // Frames placed further apart than a canvas may be wide.
        {"frames-past-a-side.gif", GifOfPixelsAt({{0, 0}, {65535, 65535}}), 0},
        {"frames-at-the-ends-of-int.bi", BiOfPixelsAt({{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}), 0, 1, 2},
        // How its time grows with its frames: bench_open_frames.
        {"8000-transparent-pixels.gif", GifOfPixelsAt(std::vector<QPoint>(8000), true), 8000},
    };
}

// Files for Qt's readers whose headers claim far more than their data
// describe, or whose structure makes a reader allocate or work for nothing.
std::vector<Hostile> QtReaderTable()
{
    const QByteArray oneRgbPixel = QByteArray("\0\x10\x20\x30", 4);
    const QByteArray padding(16 * 1024, '\0');
    const QByteArray progressive = EncodeJpeg(NoisePicture(64, 64, 1), true);
    const auto cutAndPadded = [&](int side, int bytes) {
        const QByteArray cut = WithJpegSides(progressive, side, side).left(progressive.size() * 2 / 3);
        return cut + QByteArray(bytes - cut.size(), '\0');
    };
    QImage grey(4096, 4096, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    const QByteArray greyJpeg = EncodeJpeg(grey, true);
    QByteArray runs;
    for (int i = 0; i < 8192; ++i)
        runs += QByteArray("\xFF\x01", 2);
    QByteArray xbm;
    for (int i = 0; i < 4096; ++i)
        xbm += "0x00,";
    return {
        {"text-claims-500mb-before-data.png", PngBuilder().Header(1, 1, 8, 2)
             .Claiming("tEXt", 500000000, QByteArray("Comment\0hello", 13)).Rows(oneRgbPixel).End().Data(), 0},
        {"text-claims-2gb-after-data.png", PngBuilder().Header(1, 1, 8, 2).Rows(oneRgbPixel)
             .Claiming("tEXt", 0x7FFFFFFF, QByteArray("Comment\0hello", 13)).End().Data(), 0},
        {"rgb-16k-one-row.png", PngBuilder().Header(16384, 16384, 8, 2).Rows(QByteArray(1 + 3 * 16384, '\0'))
             .Chunk("paDd", padding).End().Data(), 0},
        {"rgba64-8k-padding.png", PngBuilder().Header(8192, 8192, 16, 6).Chunk("IDAT", QByteArray(4200, '\0'))
             .End().Data(), 0},
        {"16k.ppm", Pnm("P6", 16384, 16384, padding), 0},
        {"16k.pgm", Pnm("P5", 16384, 16384, padding), 0},
        {"16k-text.ppm", Pnm("P3", 16384, 16384, QByteArray("0 ").repeated(8192)), 0},
        {"16k.xpm", Xpm(16384, 16384, '"' + QByteArray(20000, 'a')), 0},
        {"16k.xbm", Xbm(16384, 16384, xbm), 0},
        // Qt's XBM reader reads the whole picture when asked whether it can:
        // under any name, before the format is known.
        {"18000-xbm.img", Xbm(18000, 18000, xbm), 0},
        {"16k-bottom-up.bmp", Bmp24(16384, 16384, QByteArray(16500, '\x40')), 0},
        {"16k-top-down.bmp", Bmp24(16384, -16384, QByteArray(16500, '\x40')), 0},
        {"4k-no-pixels.bmp", Bmp24(4096, 4096, QByteArray(12, '\0')), 0},
        {"16k-runs.bmp", BmpRle8(16384, 16384, runs), 0},
        {"4k-ends-at-once.bmp", BmpRle8(4096, 4096, QByteArray("\0\1", 2)), 0},
        {"18000-cut-progressive.jpg", cutAndPadded(18000, 20000), 0},
        {"30000-cut-progressive.jpg", cutAndPadded(30000, 56000), 0},
        {"4k-2000-empty-scans.jpg", WithEmptyScans(WithJpegSides(progressive, 4096, 4096), 2000), 0},
        {"4k-20000-empty-scans.jpg", WithEmptyScans(WithJpegSides(progressive, 4096, 4096), 20000), 0},
        // Whole data for every block, then scans that only cost time.
        {"4k-grey-2000-empty-scans.jpg", WithEmptyScans(greyJpeg, 2000), 0},
        // A DC scan, then 255 scans of the first AC coefficients over the
        // whole band without data: each block of each scan costs the
        // decoder's visit, on every road.
        {"4k-grey-255-first-ac-scans.jpg", GreyJpegOfScans(4096, JpegScan::AcFirst, 255, false, true), 0},
        {"4k-grey-255-arithmetic-first-ac-scans.jpg", GreyJpegOfScans(4096, JpegScan::AcFirst, 255, true), 0},
    };
}

// Formats that Qt's plugins read and the program does not, and hostile
// files that only such a reader, or a gap in the program's own rules, would
// have paid for: each is refused on every road.
std::vector<Hostile> PluginTable()
{
    const QByteArray text500mb = PngBuilder().Header(1, 1, 8, 2)
        .Claiming("tEXt", 500000000, QByteArray("Comment\0hello", 13)).Rows(QByteArray(4, '\0')).End().Data();
    const QByteArray png16000 = PngBuilder().Header(16000, 16000, 1, 0)
        .Rows(QByteArray(int64_t(16000) * 2001, '\0')).End().Data();
    // A PNG's chunks without its signature: the image inside an MNG.
    const auto pngChunks = [](const QByteArray& png) { return png.mid(8); };
    const QByteArray smallPng = PngBuilder().Header(4, 4, 8, 2).Rows(QByteArray(4 * 13, '\0')).End().Data();
    QByteArray loop, endLoop;
    PutChunk(loop, "LOOP", QByteArray("\0\x7F\xFF\xFF\xFF", 5));
    PutChunk(endLoop, "ENDL", QByteArray(1, '\0'));
    std::vector<Hostile> table = {
        {"text-500mb-inside.ico", IcoHolding(text500mb), 0},
        {"text-500mb-inside-ico.png", IcoHolding(text500mb), 0},
        {"text-500mb-inside.icns", IcnsHolding(text500mb), 0},
        {"text-500mb-inside-icns.png", IcnsHolding(text500mb), 0},
        {"16000-png-inside.ico", IcoHolding(png16000), 0},
        {"16000-png-inside.icns", IcnsHolding(png16000), 0},
        {"header-1-image-16384.mng", Mng(1, 1, pngChunks(PngBuilder().Header(16384, 16384, 8, 2)
             .Rows(QByteArray(1 + 3 * 16384, '\0')).End().Data())), 0},
        {"empty-loop-2g.mng", Mng(1, 1, loop + endLoop), 0},
        {"canvas-16384.mng", Mng(16384, 16384, pngChunks(smallPng)) + QByteArray(16600, '\0'), 0},
        {"one-symbol-codes.webp", WebpOfOneSymbolCodes(16383, 16383), 0},
        {"4096.svg", Svg(4096, 4096) + "<!--" + QByteArray(960, ' ') + "-->\n", 0},
        {"64mb-of-spaces.svgz", Gzip(Svg(16, 16).chopped(7) + QByteArray(64 << 20, ' ') + "</svg>\n"), 0},
        {"16384-no-data.tif", Tiff(16384, 16384, 0, 16700), 0},
        {"strips-at-one-stream.tif", Tiff(16384, 16384, 16 * 16384, 22000), 0},
        // Each within libpng's limit for one chunk, together past it.
        {"three-8mb-texts.png", PngOfCompressedTexts(3, 7900000), 0},
        // Refused at its first row: Qt's 1-bit image is allocated first.
        {"8192-1-bit-junk-data.png", PngOfJunkData(8192, 8192, 1, 8200), 0, 1, -1, int64_t(9) << 20},
        {"4096-256-scans.jpg", GreyJpegOfScans(4096, JpegScan::AcRefinement, 255, false), 0},
        {"4096-256-arithmetic-scans.jpg", GreyJpegOfScans(4096, JpegScan::AcRefinement, 255, true), 0},
        {"rle8-ends-at-once-then-padding.bmp", BmpRle8(8192, 8192, QByteArray("\0\1", 2) + QByteArray(527000, '\0')), 0},
        {"second-define-not-height.xbm", "#define a_width 32767\n#define a_x 8192\nstatic char a_bits[] = {\n0x00,", 0},
    };
    for (ForeignFile& file : GenuineForeignFiles())
        table.push_back({file.name, std::move(file.bytes), 0});
    return table;
}

// What one road cost: the peak allocated above what was held before, the
// peak of what the system committed above that (-1 where it cannot be
// told), and the process's CPU time and the wall time taken.
struct Cost {
    int64_t peak = 0;
    int64_t committed = -1;
    double cpuMs = 0;
    double ms = 0;
};

double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Cost Measure(const std::function<void()>& road)
{
    const committed::Peak committed;
    allocation::ResetPeak();
    const int64_t before = allocation::CurrentBytes();
    const double cpu = CpuMs();
    QElapsedTimer timer;
    timer.start();
    road();
    return Cost{allocation::PeakBytes() - before, committed.Rise(), CpuMs() - cpu,
                double(timer.nsecsElapsed()) / 1e6};
}

class HostileFiles : public OpenedFramesTest {
protected:
    QString Write(const Hostile& file)
    {
        const QString path = Path(QLatin1String(file.name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
        return path;
    }
    // A road of the editor or the browser, whose cost for a refused file is
    // held to what refusing it costs.
    void Report(const Hostile& file, const char* road, const Cost& cost)
    {
        Report(file.name, road, cost);
        if (file.frames == 0 && allocation::Counting()) {
            EXPECT_LT(cost.peak, file.refusedAllocation) << file.name << " " << road;
            EXPECT_LT(cost.committed, kMostRefusedBytes) << file.name << " " << road;
        }
    }
    static void Print(const char* file, const char* road, const Cost& cost)
    {
        std::printf("%-36s %-10s %8.1f MB  committed %8.1f MB  cpu %8.1f ms  wall %8.1f ms\n", file, road,
                    double(cost.peak) / (1 << 20), double(cost.committed) / (1 << 20), cost.cpuMs, cost.ms);
    }
    void Report(const char* file, const char* road, const Cost& cost)
    {
        Print(file, road, cost);
        // A sanitizer's runtime counts nothing and multiplies the time: the
        // bounds hold in the plain build.
        if (allocation::Counting()) {
            EXPECT_LT(cost.peak, kMostBytes) << file << " " << road;
            EXPECT_LT(cost.cpuMs, kMostCpuMs) << file << " " << road;
        }
    }
    // What File > Open made of the file, each frame rendered as the window
    // shows it.
    int OpenedAndRendered(const QString& path)
    {
        return OpenedFrames(path, [](ImageBoard& document) {
            for (int f = 0; f < document.FrameCount(); ++f) {
                CGeoRect rect;
                document.RenderFrame(rect, f);
            }
        });
    }
};

} // namespace

TEST_F(HostileFiles, EachIsRefusedOrOpenedWithinItsOwnData)
{
    // Under a sanitizer nothing is counted or timed, but every road still runs for it to watch.
    QWidget widget;
    // Everything a first open, thumbnail and palette make once is made here.
    ImageBoard small;
    small.Create(4, 4, 8);
    const QString warm = Path(QStringLiteral("warm.gif"));
    ASSERT_EQ(small.SaveFile(warm, FileTypeGif), CodecError::Ok);
    OpenedFrames(warm);
    MakeThumbnail(&widget, warm, -1, CGeoSize(96, 96), nullptr);

    std::vector<Hostile> table = HostileTable();
    for (Hostile& file : QtReaderTable())
        table.push_back(std::move(file));
    for (Hostile& file : PluginTable())
        table.push_back(std::move(file));
    for (const Hostile& file : table) {
        const QString path = Write(file);
        int frames = -1;
        const Cost open = Measure([&] { frames = OpenedAndRendered(path); });
        Report(file, "open", open);
        EXPECT_EQ(frames, file.frames) << file.name;

        PreviewInfo info;
        QPixmap thumbnail;
        Report(file, "thumbnail", Measure([&] {
                   thumbnail = MakeThumbnail(&widget, path, -1, CGeoSize(96, 96), &info);
               }));
        EXPECT_EQ(thumbnail.isNull() ? 0 : info.frames, file.Shown()) << file.name;
        // A contact sheet shows a file exactly when the thumbnail does.
        QImage sheet;
        Report(file, "sheet", Measure([&] { sheet = LoadSheetImage(path); }));
        EXPECT_EQ(!sheet.isNull(), file.Shown() > 0) << file.name;
        // Qt's readers, whatever the name, as the preview's fuzzer reads.
        Report(file, "toolkit", Measure([&] { LoadPreviewImage(nullptr, path, nullptr, 0, nullptr); }));

        const int type = FileTypeFromName(path);
        if (type == FileTypeGif || type == FileTypeBmp || type == FileTypeBi) {
            ui().fileNameLists.push_back({path});
            std::vector<PaletteEntry> palette;
            QString chosen;
            Report(file.name, "palette", Measure([&] { AskPaletteFile(&widget, palette, 256, chosen); }));
        }
        if (type == FileTypeGif) {
            const QString base = Path(QStringLiteral("library"));
            QDir(base).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/Border")));
            QFile border(base + QStringLiteral("/Border/") + QLatin1String(file.name));
            ASSERT_TRUE(border.open(QIODevice::WriteOnly));
            border.write(WithBorderBlock(file.bytes));
            border.close();
            CBorderList library;
            Report(file.name, "border", Measure([&] {
                       library.SetBaseDir(base);
                       if (library.GetCount() > 0)
                           library.LoadBorder(0);
                   }));
            EXPECT_EQ(library.GetCount(), file.borders) << file.name;
        }
    }
}

// Memory for a picture is committed as its rows arrive: files whose data
// pass every bound and fail at their first row commit next to nothing,
// whether Qt reads them into the plane's staging memory (true colour) or
// into its own image (1 bit).
TEST_F(HostileFiles, AFileRefusedAtItsFirstRowCommitsNoMemoryForItsPicture)
{
    if (!allocation::Counting())
        GTEST_SKIP() << "memory is not measured under a sanitizer";
    if (!committed::ResetPeak())
        GTEST_SKIP() << "the peak of committed memory cannot be reset here";
    OpenedFrames(Path(QStringLiteral("missing.png")));
    // 8192 rows of 24577 filtered bytes at deflate's best, and a little more.
    const Hostile files[] = {
        {"8192-rgb-junk-data.png", PngBuilder().Header(8192, 8192, 8, 2).Chunk("IDAT", QByteArray(196000, '\x55'))
             .End().Data(), 0},
        {"8192-1-bit-junk-data.png", PngOfJunkData(8192, 8192, 1, 8200), 0},
    };
    for (const Hostile& file : files) {
        const QString path = Write(file);
        int frames = -1;
        const Cost open = Measure([&] { frames = OpenedAndRendered(path); });
        // Allocated, not committed: the staging memory of the true-colour one.
        Print(file.name, "open", open);
        EXPECT_EQ(frames, 0) << file.name;
        EXPECT_GE(open.committed, 0) << file.name;
        EXPECT_LT(open.committed, kMostRefusedBytes) << file.name;
    }
}

// A GIF's comment is the image's name, which the editor's open keeps whole;
// the thumbnail, the contact sheet and the palette read pass over it. What
// the open's time is depends on how the system serves such blocks: the
// figure is bench_gif's ("long-comment").
TEST_F(HostileFiles, AGifCommentCostsTheEditorsOpenAlone)
{
    if (!allocation::Counting())
        GTEST_SKIP() << "memory is not measured under a sanitizer";
    constexpr int kCommentBytes = 16 << 20;
    QByteArray blocks("\x21\xFE", 2);
    blocks.reserve(kCommentBytes / 255 * 256 + 300);
    for (int at = 0; at < kCommentBytes; at += 255) {
        blocks += char(255);
        blocks += QByteArray(255, char('a' + at % 26));
    }
    blocks += '\0';
    const Hostile file{"long-comment.gif", GifBuilder().Header(2, 2, 2).Bytes(blocks).Image(0, 0, 2, 2, {0, 1, 2, 3})
                                              .Trailer().Data(), 1};
    blocks = QByteArray();
    const QString path = Write(file);
    QWidget widget;
    int frames = 0;
    const Cost open = Measure([&] { frames = OpenedAndRendered(path); });
    Print(file.name, "open", open);
    EXPECT_LT(open.peak, kMostBytes);
    EXPECT_EQ(frames, 1);
    ui().fileNameLists.push_back({path});
    std::vector<PaletteEntry> palette;
    QString chosen;
    const std::pair<const char*, std::function<void()>> previews[] = {
        {"thumbnail", [&] { MakeThumbnail(&widget, path, -1, CGeoSize(96, 96), nullptr); }},
        {"sheet", [&] { LoadSheetImage(path); }},
        {"palette", [&] { AskPaletteFile(&widget, palette, 256, chosen); }},
    };
    for (const auto& [road, read] : previews) {
        const Cost cost = Measure(read);
        Report(file, road, cost);
        EXPECT_LT(cost.peak, kCommentBytes / 8) << road;
    }
}
