// Scanline flood fill. Each row's candidates (matching and not yet painted)
// are worked out once, the first time the fill reaches the row, into one bit
// a pixel; painting a run clears its bits. So every pixel is tested once and
// painted at most once, and the work is proportional to the rows reached.

#include "engine/colormatch.h"
#include "engine/fillkind.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"

#include <QImage>

#include <bit>
#include <memory>
#include <new>
#include <vector>

namespace {

class CandidateRows {
public:
    bool Allocate(int width, int height)
    {
        m_width = width;
        m_words = (width + 63) / 64;
        const int64_t count = int64_t(m_words) * height;
        m_bits.reset(new (std::nothrow) uint64_t[size_t(count)]);
        m_ready.assign(size_t(height), 0);
        return m_bits != nullptr;
    }

    bool Ready(int y) const { return m_ready[size_t(y)] != 0; }
    uint64_t* Row(int y) { return m_bits.get() + int64_t(y) * m_words; }
    void MarkReady(int y) { m_ready[size_t(y)] = 1; }

    bool Test(int y, int x) { return (Row(y)[x >> 6] >> (x & 63)) & 1; }

    // First candidate at or after x, not beyond last; -1 when none.
    int NextSet(int y, int x, int last)
    {
        const uint64_t* row = Row(y);
        int w = x >> 6;
        uint64_t word = row[w] & (~uint64_t(0) << (x & 63));
        const int lastWord = last >> 6;
        while (true) {
            if (word) {
                const int found = (w << 6) + std::countr_zero(word);
                return found <= last ? found : -1;
            }
            if (++w > lastWord)
                return -1;
            word = row[w];
        }
    }

    // Last candidate of the run through x (x itself a candidate).
    int RunEnd(int y, int x)
    {
        const uint64_t* row = Row(y);
        int w = x >> 6;
        uint64_t gaps = ~row[w] & (~uint64_t(0) << (x & 63));
        while (!gaps) {
            if (++w >= m_words)
                return m_width - 1;
            gaps = ~row[w];
        }
        return std::min((w << 6) + std::countr_zero(gaps) - 1, m_width - 1);
    }

    // First candidate of the run through x.
    int RunStart(int y, int x)
    {
        const uint64_t* row = Row(y);
        int w = x >> 6;
        const int shift = 63 - (x & 63);
        uint64_t gaps = (~row[w]) << shift;
        int base = (w << 6) + (x & 63);
        while (!gaps) {
            if (--w < 0)
                return 0;
            gaps = ~row[w];
            base = (w << 6) + 63;
        }
        return base - std::countl_zero(gaps) + 1;
    }

    void Clear(int y, int x1, int x2)
    {
        uint64_t* row = Row(y);
        for (int x = x1; x <= x2;) {
            const int w = x >> 6;
            const int from = x & 63;
            const int to = std::min(63, from + (x2 - x));
            const uint64_t bits = (to == 63 ? ~uint64_t(0) : ((uint64_t(1) << (to + 1)) - 1))
                & (~uint64_t(0) << from);
            row[w] &= ~bits;
            x += to - from + 1;
        }
    }

private:
    std::unique_ptr<uint64_t[]> m_bits;
    std::vector<uint8_t> m_ready;
    int m_width = 0;
    int m_words = 0;
};

struct Seed {
    int x;
    int y;
};

} // namespace

int ImageBoard::FloodFill(const CGeoPoint& seed, uint32_t value, uint32_t pen, int tolerance, CGeoRect& out,
                          QImage* mask)
{
    if (!Pixels() || !IsInside(seed.x, seed.y))
        return 0;
    const PenCode code(pen);
    if (code.UsesBackground())
        value = GetBackgroundIndex();
    const uint32_t seedColor = GetPixelColor(seed.x, seed.y);
    // Compared as pixel values: the fourth byte of a 32-bit pixel counts.
    if (!mask && GetPixel(seed.x, seed.y) == value)
        return 0;

    // A mask fill writes white into a 32-bit image of the board's size; mask
    // pixels beyond the image never take part.
    uint32_t maskSeed = 0;
    if (mask) {
        if (mask->isNull())
            return 0;
        if (mask->format() != QImage::Format_RGB32 && mask->format() != QImage::Format_ARGB32)
            *mask = mask->convertToFormat(QImage::Format_RGB32);
        if (seed.x >= mask->width() || seed.y >= mask->height())
            return 0;
        maskSeed = reinterpret_cast<const QRgb*>(mask->constScanLine(seed.y))[seed.x] & 0xFFFFFF;
    }

    CandidateRows rows;
    if (!rows.Allocate(m_width, m_height))
        return 0;
    const ColorMatcher matcher(*this, seedColor, std::max(ToleranceThreshold(tolerance), 0));
    const int maskWidth = mask ? mask->width() : 0;
    const int maskHeight = mask ? mask->height() : 0;
    auto prepareRow = [&](int y) {
        if (rows.Ready(y))
            return;
        uint64_t* bits = rows.Row(y);
        std::fill(bits, bits + (m_width + 63) / 64, 0);
        matcher.MatchRow(y, 0, m_width - 1, [bits](int x, bool match) {
            bits[x >> 6] |= uint64_t(match) << (x & 63);
        });
        if (mask) {
            const QRgb* maskRow = y < maskHeight ? reinterpret_cast<const QRgb*>(mask->constScanLine(y)) : nullptr;
            for (int x = 0; x < m_width; ++x)
                if (!maskRow || x >= maskWidth || (maskRow[x] & 0xFFFFFF) != maskSeed)
                    bits[x >> 6] &= ~(uint64_t(1) << (x & 63));
        }
        rows.MarkReady(y);
    };

    const int kind = code.Kind();
    const bool toneKind = kind >= BrushBurn && kind <= BrushBlur;
    auto paintRun = [&](int x1, int x2, int y) {
        if (mask) {
            QRgb* maskRow = reinterpret_cast<QRgb*>(mask->scanLine(y));
            std::fill(maskRow + x1, maskRow + x2 + 1, QRgb(0xFFFFFFFF));
        } else if (toneKind) {
            PlotHSpan(x1, x2, y, pen, value);
        } else {
            DrawHSpan(x1, x2, y, value, pen | PenCode::kFillFlag);
        }
    };

    int minX = seed.x, maxX = seed.x, minY = seed.y, maxY = seed.y;
    std::vector<Seed> pending{{seed.x, seed.y}};
    while (!pending.empty()) {
        const Seed s = pending.back();
        pending.pop_back();
        prepareRow(s.y);
        if (!rows.Test(s.y, s.x))
            continue;
        const int x1 = rows.RunStart(s.y, s.x);
        const int x2 = rows.RunEnd(s.y, s.x);
        rows.Clear(s.y, x1, x2);
        paintRun(x1, x2, s.y);
        minX = std::min(minX, x1);
        maxX = std::max(maxX, x2);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
        // Every run of candidates touching this one above and below.
        for (const int y : {s.y - 1, s.y + 1}) {
            if (y < 0 || y >= m_height)
                continue;
            prepareRow(y);
            for (int x = rows.NextSet(y, x1, x2); x >= 0;) {
                pending.push_back({x, y});
                const int end = rows.RunEnd(y, x);
                if (end >= x2)
                    break;
                x = rows.NextSet(y, end + 1, x2);
            }
        }
    }
    out.Set(minX, minY, maxX + 1, maxY + 1);
    return 1;
}
