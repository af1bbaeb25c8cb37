#pragma once
// Shared by the benchmark programs: a photo-like test image, runs that
// report medians by default, and a table of time ratios between pairs of
// benchmarks run side by side.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Fills 24-bit rows (blue, green, red; `row(y)` gives row y) with a seeded
// photo-like picture: soft light and shade from a few waves per channel,
// local texture, and per-pixel sensor grain in each channel, so that a
// 12-megapixel picture holds millions of distinct colours as a photo does.
template <typename RowOf>
void FillPhoto(int width, int height, uint32_t seed, RowOf row)
{
    uint32_t state = seed * 2654435761u + 1;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    // Per channel: waves along x, along y and along the diagonal.
    std::vector<int> across[3], down[3], diagonal[3];
    for (int c = 0; c < 3; ++c) {
        const double fx = 2 + next() % 5, fy = 2 + next() % 5, fd = 5 + next() % 9;
        const double px = next() % 628 / 100.0, py = next() % 628 / 100.0, pd = next() % 628 / 100.0;
        across[c].resize(size_t(width));
        down[c].resize(size_t(height));
        diagonal[c].resize(size_t(width + height));
        for (int x = 0; x < width; ++x)
            across[c][size_t(x)] = int(60 * std::sin(fx * 3.14159 * x / width + px));
        for (int y = 0; y < height; ++y)
            down[c][size_t(y)] = int(50 * std::sin(fy * 3.14159 * y / height + py));
        for (int d = 0; d < width + height; ++d)
            diagonal[c][size_t(d)] = int(25 * std::sin(fd * 3.14159 * d / (width + height) + pd));
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* out = row(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t noise = next();
            for (int c = 0; c < 3; ++c) {
                const int grain = int((noise >> (8 * c)) & 31) - 16;
                const int v = 128 + across[c][size_t(x)] + down[c][size_t(y)] + diagonal[c][size_t(x + y)] + grain;
                out[3 * x + c] = uint8_t(std::clamp(v, 0, 255));
            }
        }
    }
}

// Distinct colours of 24-bit rows.
template <typename RowOf>
int64_t CountColours(int width, int height, RowOf row)
{
    std::vector<uint64_t> seen((1 << 24) / 64);
    int64_t count = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = row(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t v = uint32_t(in[3 * x]) | uint32_t(in[3 * x + 1]) << 8 | uint32_t(in[3 * x + 2]) << 16;
            uint64_t& word = seen[v >> 6];
            const uint64_t bit = uint64_t(1) << (v & 63);
            count += (word & bit) ? 0 : 1;
            word |= bit;
        }
    }
    return count;
}

// Five repetitions reported as their median (and spread) unless the command
// line asks otherwise.
inline std::vector<char*> WithMedianDefaults(int argc, char** argv)
{
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args(argv, argv + argc);
    auto given = [&](const char* flag) {
        return std::any_of(args.begin(), args.end(), [flag](const char* a) { return std::strncmp(a, flag, std::strlen(flag)) == 0; });
    };
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions);
    if (!given("--benchmark_report_aggregates_only") && !given("--benchmark_display_aggregates_only"))
        args.push_back(aggregates);
    args.push_back(nullptr);
    return args;
}

// Runs the registered benchmarks with median defaults.
inline int RunWithMedians(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr)
{
    std::vector<char*> args = WithMedianDefaults(argc, argv);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return 0;
}

// Console output plus, at the end, the ratio of each pair's median times
// (a single run stands for its median when there are no repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Ratio rows: label, numerator benchmark name, denominator benchmark name.
    struct Pair {
        std::string label, numerator, denominator;
    };
    RatioReporter(std::string title, std::vector<Pair> pairs) : m_title(std::move(title)), m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    m_medians[name] = run.GetAdjustedRealTime();
            } else if (!run.error_occurred) {
                m_samples[name].push_back(run.GetAdjustedRealTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median time of a benchmark, or a negative number when it did not run.
    double Median(const std::string& name) const
    {
        if (const auto m = m_medians.find(name); m != m_medians.end())
            return m->second;
        const auto s = m_samples.find(name);
        if (s == m_samples.end() || s->second.empty())
            return -1;
        std::vector<double> v = s->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    void PrintRatios() const
    {
        std::printf("\n%s\n", m_title.c_str());
        for (const Pair& p : m_pairs) {
            const double a = Median(p.numerator), b = Median(p.denominator);
            if (a >= 0 && b > 0)
                std::printf("  %-34s %9.3f / %9.3f = %.2f\n", p.label.c_str(), a, b, a / b);
        }
        std::fflush(stdout);
    }

private:
    std::string m_title;
    std::vector<Pair> m_pairs;
    std::map<std::string, double> m_medians;
    std::map<std::string, std::vector<double>> m_samples;
};

// Runs the registered benchmarks with median defaults and prints the table.
inline int RunWithRatios(int argc, char** argv, RatioReporter& reporter)
{
    const int result = RunWithMedians(argc, argv, &reporter);
    if (result == 0)
        reporter.PrintRatios();
    return result;
}

} // namespace bench
