// Opening a GIF in a fresh process, as the program does: the time and the
// fresh memory pages of decoding the 2000 x 1500 picture from a file, Orvel
// against giflib, each in its own new process, alternating. Prints medians.
//
//   bench_gif_fresh [runs]            runs the comparison (default 21 each)
//   bench_gif_fresh orvel|giflib FILE one decode, printing microseconds and pages

#include "bench/child_process.h"
#include "bench/gif_pictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>

namespace {

// Measures the time and fresh memory pages of decoding one GIF file in a new process, Orvel
// against giflib. main writes the large picture to a temporary file and, for each run, starts this
// program again as a child once for each decoder, alternating, through RunDecode. A child gets two
// arguments and goes to DecodeOnce, which decodes the file once and prints its microseconds and
// minor faults on one line. The parent parses that line, also times the whole child process, and
// prints the median of each measure and the Orvel / giflib ratios.
long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

int DecodeOnce(const std::string& who, const char* path)
{
    // Both readings are taken before the decoder opens the file, so the printed figures cover
    // opening, reading and closing it as well as decoding.
    const long faults = MinorFaults();
    const auto start = std::chrono::steady_clock::now();
    if (who == "orvel") {
        IMAGEFILEINFO info;
        if (LoadGif(QString::fromLocal8Bit(path), info, nullptr, 0) != CodecError::Ok)
            return 1;
    } else {
        int error = 0;
        GifFileType* gif = DGifOpenFileName(path, &error);
        if (!gif || DGifSlurp(gif) != GIF_OK)
            return 1;
        DGifCloseFile(gif, &error);
    }
    const auto end = std::chrono::steady_clock::now();
    // RunDecode parses this exact "micros pages" line with sscanf, so a change to either side must
    // match the other.
    std::printf("%lld %ld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(end - start).count()),
                MinorFaults() - faults);
    return 0;
}

struct Sample {
    double decodeMs = 0;
    double pages = 0;
    double processMs = 0;
};

bool RunDecode(const char* self, const char* who, const std::string& path, Sample& sample)
{
    const auto start = std::chrono::steady_clock::now();
    std::string text;
    const bool ok = bench::RunChild({self, who, path}, text);
    // Taken whether or not the child succeeded; it includes starting the process, loading
    // libraries and exiting.
    sample.processMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    long long micros = 0;
    long pages = 0;
    // A failed child or a line without both numbers makes main stop with an error.
    if (!ok || std::sscanf(text.c_str(), "%lld %ld", &micros, &pages) != 2)
        return false;
    sample.decodeMs = double(micros) / 1000;
    sample.pages = double(pages);
    return true;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // The vector is taken by value, so sorting leaves the caller's samples in order; with 21 runs
    // this is v[10], with 4 it is the mean of v[1] and v[2].
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly two arguments means this process is a child started by RunDecode.
    if (argc == 3)
        return DecodeOnce(argv[1], argv[2]);
    // A non-numeric or zero count gives 0 from atoi and is raised to 1.
    const int runs = argc == 2 ? std::max(1, std::atoi(argv[1])) : 21;
    QTemporaryDir dir;
    const QString path = dir.filePath("large.gif");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bench::OrvelEncode(bench::MakeRecord(bench::Large()))) <= 0)
        return 1;
    file.close();
    const std::string name = path.toStdString();
    std::vector<double> decode[2], pages[2], process[2];
    const char* who[2] = {"orvel", "giflib"};
    // Each run does Orvel then giflib, so changes in the machine's state over time fall on both
    // alike.
    for (int r = 0; r < runs; ++r)
        for (int k = 0; k < 2; ++k) {
            Sample s;
            if (!RunDecode(argv[0], who[k], name, s)) {
                std::fprintf(stderr, "%s failed\n", who[k]);
                return 1;
            }
            decode[k].push_back(s.decodeMs);
            pages[k].push_back(s.pages);
            process[k].push_back(s.processMs);
        }
    std::printf("Decoding a 2000 x 1500 GIF file in a fresh process, medians of %d runs each:\n", runs);
    std::printf("  %-8s %12s %12s %16s\n", "", "decode ms", "fresh pages", "whole process ms");
    for (int k = 0; k < 2; ++k)
        std::printf("  %-8s %12.2f %12.0f %16.2f\n", who[k], Median(decode[k]), Median(pages[k]), Median(process[k]));
    // Ratios of the medians, not medians of per-run ratios.
    std::printf("  Orvel / giflib decode time: %.2f; whole process: %.2f\n", Median(decode[0]) / Median(decode[1]),
                Median(process[0]) / Median(process[1]));
    return 0;
}
