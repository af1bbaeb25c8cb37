// Peak memory of opening a file into a document, each in a fresh process:
// a 12-megapixel photo-like PNG through Qt, and a 100-frame GIF through the
// GIF reader, the plain way (the decoded image or record and the document
// side by side) and the lean way. Reports the rise of the peak resident set
// over the process before the open, against the raw pixel bytes.
//
//   bench_open_memory                   runs every case (medians of 5)
//   bench_open_memory KIND MODE FILE    one open: prints the rise in bytes
//   bench_open_memory --write DIR       writes the pictures as photo.png,
//                                       photo.jpg and animation.gif

#include "bench/bench_support.h"
#include "bench/child_process.h"
#include "bench/gif_pictures.h"
#include "engine/imageboard.h"
#include "tests/support/committed_memory.h"

#include <QFile>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#if __has_include("engine/codecs/qtreader.h")
#include "engine/codecs/qtreader.h"
#define ORVEL_LEAN_OPEN 1
#endif

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

int OpenOnce(const std::string& kind, const std::string& mode, const QString& path)
{
    ImageBoard board;
    // The peak so far is forgotten, so the peak after the open is the open's.
    const committed::Peak peak;
    bool ok = false;
    if (kind == "png") {
        if (mode == "plain") {
            QImage image;
            ok = image.load(path) && board.CreateFromQImage(image, true);
        } else {
#ifdef ORVEL_LEAN_OPEN
            ok = LoadThroughQt(path, board) == CodecError::Ok;
#endif
        }
    } else {
        IMAGEFILEINFO info;
        ok = LoadGif(path, info, nullptr, 0) == CodecError::Ok;
        if (mode == "plain") {
            ok = ok && board.CreateFromFileInfo(info) == CodecError::Ok;
        } else {
#ifdef ORVEL_LEAN_OPEN
            ok = ok && board.CreateFromFileInfo(std::move(info)) == CodecError::Ok;
#else
            ok = false;
#endif
        }
        FreeImageFileInfo(info);
    }
    const int64_t rise = peak.Rise();
    if (!ok)
        return 1;
    std::printf("%lld\n", static_cast<long long>(rise));
    return 0;
}

// The 12-megapixel photo as PNG (and as JPEG when asked) and the 100-frame GIF.
bool WritePictures(const QString& dir, bool withJpeg)
{
    {
        QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB888);
        bench::FillPhoto(kPhotoWidth, kPhotoHeight, 1, [&photo](int y) { return photo.scanLine(y); });
        // FillPhoto writes blue, green, red; the file's channel order does not matter here.
        if (!photo.save(dir + "/photo.png", "png", 10))
            return false;
        if (withJpeg && !photo.save(dir + "/photo.jpg", "jpg", 90))
            return false;
    }
    QFile file(dir + "/animation.gif");
    return file.open(QIODevice::WriteOnly) && file.write(bench::OrvelEncode(bench::MakeRecord(bench::Animation()))) > 0;
}

int64_t RunOpen(const char* self, const char* kind, const char* mode, const std::string& path)
{
    std::string text;
    return bench::RunChild({self, kind, mode, path}, text) ? std::atoll(text.c_str()) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4)
        return OpenOnce(argv[1], argv[2], QString::fromLocal8Bit(argv[3]));

    if (argc == 3 && std::string(argv[1]) == "--write")
        return WritePictures(QString::fromLocal8Bit(argv[2]), true) ? 0 : 1;

    QTemporaryDir dir;
    if (!WritePictures(dir.path(), false))
        return 1;
    const QString png = dir.filePath("photo.png");
    const QString gif = dir.filePath("animation.gif");
    const double raw[2] = {double(kPhotoWidth) * kPhotoHeight * 3,
                           double(bench::Animation().width) * bench::Animation().height * bench::Animation().frames.size()};
    std::printf("Peak resident memory of an open, over the process before it, medians of 5 fresh processes:\n");
    std::printf("  %-36s %10s %10s %8s\n", "", "raw MB", "peak MB", "ratio");
    const char* kinds[2] = {"png", "gif"};
    const char* labels[2] = {"12-megapixel PNG through Qt", "100-frame GIF (320 x 240)"};
    const std::string paths[2] = {png.toStdString(), gif.toStdString()};
    for (int k = 0; k < 2; ++k)
        for (const char* mode : {"plain", "lean"}) {
            std::vector<double> rises;
            for (int r = 0; r < 5; ++r) {
                const int64_t rise = RunOpen(argv[0], kinds[k], mode, paths[k]);
                if (rise >= 0)
                    rises.push_back(double(rise));
            }
            if (rises.empty()) {
                std::printf("  %-36s (not available)\n", (std::string(labels[k]) + ", " + mode).c_str());
                continue;
            }
            std::sort(rises.begin(), rises.end());
            const double median = rises[rises.size() / 2];
            std::printf("  %-36s %10.1f %10.1f %8.2f\n", (std::string(labels[k]) + ", " + mode).c_str(), raw[k] / 1e6,
                        median / 1e6, median / raw[k]);
        }
    return 0;
}
