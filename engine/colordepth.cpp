// Colour model conversion: palettes by popularity, quantising with error
// diffusion, and the conversion of one frame or all frames.

#include "engine/colordepth.h"

#include "engine/colorops.h"
#include "engine/imageboard.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

NearestColorCache::NearestColorCache(int count, const PaletteEntry* palette)
    : m_count(palette ? std::clamp(count, 0, 256) : 0)
    , m_palette(palette)
    , m_blocks(4096)
    , m_cells(4096)
    , m_cellReady(4096, false)
{
}

NearestColorCache::~NearestColorCache() = default;

int NearestColorCache::Find(uint32_t color)
{
    color &= 0x00FFFFFF;
    std::unique_ptr<uint16_t[]>& block = m_blocks[color >> 12];
    if (!block) {
        block = std::make_unique<uint16_t[]>(4096);
        std::fill_n(block.get(), 4096, uint16_t(0xFFFF));
    }
    uint16_t& slot = block[color & 0xFFF];
    if (slot == 0xFFFF)
        slot = uint16_t(Search(color));
    return slot;
}

const std::vector<uint8_t>& NearestColorCache::Candidates(int cell)
{
    std::vector<uint8_t>& list = m_cells[size_t(cell)];
    if (m_cellReady[size_t(cell)])
        return list;
    m_cellReady[size_t(cell)] = true;
    const int low[3] = {(cell >> 8) << 4, ((cell >> 4) & 15) << 4, (cell & 15) << 4};
    auto component = [](const PaletteEntry& e, int c) { return c == 0 ? e.red : c == 1 ? e.green : e.blue; };
    // L1 distances from an entry to the nearest and the farthest colour of
    // the cell. No colour of the cell is farther from its nearest entry than
    // the smallest farthest distance, so entries nearer than that at best
    // are the only candidates (ties included).
    auto nearestDistance = [&](const PaletteEntry& e) {
        int sum = 0;
        for (int c = 0; c < 3; ++c) {
            const int v = component(e, c);
            sum += v < low[c] ? low[c] - v : v > low[c] + 15 ? v - low[c] - 15 : 0;
        }
        return sum;
    };
    auto farthestDistance = [&](const PaletteEntry& e) {
        int sum = 0;
        for (int c = 0; c < 3; ++c) {
            const int v = component(e, c);
            sum += std::max(std::abs(v - low[c]), std::abs(v - low[c] - 15));
        }
        return sum;
    };
    int bound = 1 << 30;
    for (int i = 0; i < m_count; ++i)
        bound = std::min(bound, farthestDistance(m_palette[i]));
    for (int i = 0; i < m_count; ++i)
        if (nearestDistance(m_palette[i]) <= bound)
            list.push_back(uint8_t(i));
    return list;
}

int NearestColorCache::Search(uint32_t color)
{
    if (m_count == 0)
        return 0;
    const int red = ColorWordRed(color);
    const int green = ColorWordGreen(color);
    const int blue = ColorWordBlue(color);
    int best = 0;
    int bestDistance = 1 << 30;
    // In index order with a strict comparison: ties go to the lower index.
    for (uint8_t index : Candidates((red >> 4) << 8 | (green >> 4) << 4 | blue >> 4)) {
        const PaletteEntry& e = m_palette[index];
        const int distance = std::abs(red - e.red) + std::abs(green - e.green) + std::abs(blue - e.blue);
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

int ReadRowColors(const ImageBoard& board, uint32_t* out, int y)
{
    const uint8_t* row = board.RowPointer(y);
    if (!row || !out)
        return 0;
    const int width = board.Width();
    switch (board.BitsPerPixel()) {
    case 24:
    case 32: {
        const int step = board.BytesPerPixel();
        for (int x = 0; x < width; ++x, row += step)
            out[x] = MakeColorWord(row[2], row[1], row[0]);
        return 1;
    }
    default: {
        if (!ReadRowIndexes(board, out, y))
            return 0;
        const PaletteEntry* palette = board.Palette();
        const uint32_t count = uint32_t(std::max(board.PaletteCount(), 0));
        // An index beyond the palette has no colour: it reads as 0.
        for (int x = 0; x < width; ++x)
            out[x] = palette && out[x] < count ? palette[out[x]].Color() : 0;
        return 1;
    }
    }
}

int ReadRowIndexes(const ImageBoard& board, uint32_t* out, int y)
{
    const uint8_t* row = board.RowPointer(y);
    if (!row || !out)
        return 0;
    const int width = board.Width();
    switch (board.BitsPerPixel()) {
    case 1:
        for (int x = 0; x < width; ++x)
            out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        return 1;
    case 4:
        for (int x = 0; x < width; ++x)
            out[x] = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
        return 1;
    case 8:
        for (int x = 0; x < width; ++x)
            out[x] = row[x];
        return 1;
    default:
        return 0;
    }
}

namespace {

constexpr int kBinCount = 32768;

int BinOf(uint32_t color, int mask)
{
    return ((ColorWordRed(color) & mask) >> 3) << 10 | ((ColorWordGreen(color) & mask) >> 3) << 5
        | (ColorWordBlue(color) & mask) >> 3;
}

// Counts the colours of the working plane into the bins.
void CountColors(const ImageBoard& board, int mask, std::vector<uint32_t>& bins)
{
    std::vector<uint32_t> row(static_cast<size_t>(std::max(board.Width(), 0)));
    for (int y = 0; y < board.Height(); ++y) {
        ReadRowColors(board, row.data(), y);
        for (uint32_t color : row) {
            uint32_t& count = bins[size_t(BinOf(color, mask))];
            if (count != UINT32_MAX)
                ++count;
        }
    }
}

std::vector<PaletteEntry> GreyRamp(int count)
{
    std::vector<PaletteEntry> ramp(size_t(std::max(count, 1)));
    for (int i = 0; i < count; ++i) {
        const uint8_t level = uint8_t(count > 1 ? i * 255 / (count - 1) : 0);
        ramp[size_t(i)] = {level, level, level, 0};
    }
    return ramp;
}

// The index of a colour on a grey ramp of count entries: levels 0..255
// spread over the ramp.
int GreyIndex(uint32_t color, int count)
{
    return Luminance(color) * (count - 1) / 255;
}

// The colour of the plane's transparent index: an entry of a palette plane,
// the word itself on a deeper one.
uint32_t TransparentColor(const ImageBoard& board)
{
    return board.PaletteCount() > 0 ? board.PaletteColor(board.TransparentIndex()) : board.TransparentIndex();
}

int OneFrame(ImageBoard& board, int count, const PaletteEntry* palette, int flags, bool shared);

} // namespace

int BuildPalette(ImageBoard& board, int count, PaletteEntry* out, int& flags)
{
    const ImageBoard::KeepShown keep(board);
    if (!out || count < 1 || board.PlaneCount() == 0)
        return 0;
    const int mask = count < 17 ? 0xE0 : count > 128 ? 0xF1 : 0xF0;
    std::vector<uint32_t> bins(kBinCount, 0);
    // Palette planes count their colours, not their indexes.
    if ((flags & ReduceSharedPalette) && board.FrameCount() > 1) {
        const int frame = board.CurrentFrame();
        const int channel = board.CurrentChannel();
        board.StorePlane();
        for (int f = 0; f < board.FrameCount(); ++f) {
            board.SelectPlane(f, 0, true);
            CountColors(board, mask, bins);
            if (board.HasChannel(f))
                flags |= ReduceTransparentLast;
        }
        board.SelectPlane(frame, channel, true);
    } else {
        CountColors(board, mask, bins);
        if (board.HasChannel(board.CurrentFrame()))
            flags |= ReduceTransparentLast;
    }
    const int wanted = (flags & ReduceTransparentLast) ? count - 1 : count;
    int filled = 0;
    while (filled < wanted) {
        const auto best = std::max_element(bins.begin(), bins.end());
        if (*best == 0)
            break;
        const int bin = int(best - bins.begin());
        out[filled++] = {uint8_t((bin & 31) << 3 | 4), uint8_t(((bin >> 5) & 31) << 3 | 4),
                         uint8_t((bin >> 10) << 3 | 4), 0};
        *best = 0;
    }
    if (flags & ReduceTransparentLast)
        out[filled++] = PaletteEntry::FromColor(board.TransparentIndex());
    return filled;
}

int Quantize(ImageBoard& board, int count, const PaletteEntry* palette, int flags)
{
    if (count > 256 || count < 1 || board.Width() <= 0 || board.Height() <= 0)
        return 0;
    const bool grey = (flags & ReduceGrey) != 0;
    std::vector<PaletteEntry> ramp;
    if (grey) {
        ramp = GreyRamp(count);
        palette = ramp.data();
    }
    if (!palette)
        return 0;
    const int bits = count == 2 ? 1 : count <= 16 ? 4 : 8;
    const int width = board.Width();
    const int height = board.Height();

    // The source colours, read before the plane is re-created.
    ImageBoard source;
    if (!source.Copy(board, true))
        return 0;
    if (!board.Create(width, height, bits, 0, 0, StyleDefault))
        return 0;
    board.Fill(0);
    std::fill_n(board.Palette(), board.PaletteCount(), PaletteEntry{});
    board.SetPalette(count, palette);

    const int mapped = (flags & ReduceTransparentLast) ? count - 1 : count;
    NearestColorCache nearest(mapped, palette);
    const bool floyd = (flags & ReduceFloydSteinberg) != 0;
    const bool burkes = !floyd && (flags & ReduceBurkes) != 0;
    // Two rows of red, green, blue components with two pixels of margin on
    // each side, where shares for neighbours outside the row are dropped.
    const size_t rowSize = size_t(width + 4) * 3;
    std::vector<uint8_t> current(rowSize);
    std::vector<uint8_t> next(rowSize);
    std::vector<uint32_t> colors(static_cast<size_t>(width));
    auto load = [&](std::vector<uint8_t>& row, int y) {
        ReadRowColors(source, colors.data(), y);
        uint8_t* p = row.data() + 6;
        for (uint32_t color : colors) {
            *p++ = uint8_t(ColorWordRed(color));
            *p++ = uint8_t(ColorWordGreen(color));
            *p++ = uint8_t(ColorWordBlue(color));
        }
    };
    load(current, 0);
    for (int y = 0; y < height; ++y) {
        load(next, std::min(y + 1, height - 1));
        uint8_t* out = board.RowPointer(y);
        uint8_t* r = current.data() + 6;
        uint8_t* n = next.data() + 6;
        for (int x = 0; x < width; ++x, r += 3, n += 3) {
            const uint32_t color = MakeColorWord(r[0], r[1], r[2]);
            int index;
            if (grey) {
                index = GreyIndex(color, count);
            } else {
                index = nearest.Find(color);
                const PaletteEntry& entry = palette[index];
                const int error[3] = {r[0] - entry.red, r[1] - entry.green, r[2] - entry.blue};
                if ((error[0] | error[1] | error[2]) != 0) {
                    // Each share is truncated toward zero; each sum is clamped.
                    auto spread = [&error](uint8_t* target, int k, int d) {
                        for (int c = 0; c < 3; ++c)
                            target[c] = uint8_t(std::clamp(target[c] + error[c] * k / d, 0, 255));
                    };
                    if (floyd) {
                        spread(r + 3, 7, 16);
                        spread(n - 3, 3, 16);
                        spread(n, 5, 16);
                        spread(n + 3, 1, 16);
                    } else if (burkes) {
                        spread(r + 3, 8, 32);
                        spread(r + 6, 4, 32);
                        spread(n - 6, 2, 32);
                        spread(n - 3, 4, 32);
                        spread(n, 8, 32);
                        spread(n + 3, 4, 32);
                        spread(n + 6, 2, 32);
                    }
                }
            }
            if (index == 0)
                continue;
            if (bits == 1)
                out[x >> 3] |= uint8_t(0x80 >> (x & 7));
            else if (bits == 4)
                out[x >> 1] |= uint8_t((x & 1) ? index & 0x0F : (index & 0x0F) << 4);
            else
                out[x] = uint8_t(index);
        }
        current.swap(next);
    }
    board.StorePlane();
    return 1;
}

namespace {

int ToTrueColor(ImageBoard& board)
{
    ImageBoard source;
    if (!source.Copy(board, true))
        return 0;
    const uint32_t transparent = TransparentColor(source);
    if (!board.Create(board.Width(), board.Height(), 24, 0xFFFFFF, 0, StyleDefault))
        return 0;
    std::vector<uint32_t> row(static_cast<size_t>(board.Width()));
    for (int y = 0; y < board.Height(); ++y) {
        ReadRowColors(source, row.data(), y);
        uint8_t* out = board.RowPointer(y);
        for (uint32_t color : row) {
            *out++ = uint8_t(ColorWordBlue(color));
            *out++ = uint8_t(ColorWordGreen(color));
            *out++ = uint8_t(ColorWordRed(color));
        }
    }
    board.SetTransparentIndex(transparent);
    board.SetBackground(0xFFFFFF, 0xFFFFFF);
    board.SetStyle(board.Style() | StyleContinuousTone);
    board.StorePlane();
    return 1;
}

int ToGrey(ImageBoard& board)
{
    ImageBoard source;
    if (!source.Copy(board, true))
        return 0;
    // The transparent colour's pixels turn grey: so does its index.
    const uint32_t transparent = uint32_t(GreyIndex(TransparentColor(source), 256));
    if (!board.Create(board.Width(), board.Height(), 8, 0xFFFFFF, 0, StyleDefault))
        return 0;
    board.SetGreyPalette();
    std::vector<uint32_t> row(static_cast<size_t>(board.Width()));
    for (int y = 0; y < board.Height(); ++y) {
        ReadRowColors(source, row.data(), y);
        uint8_t* out = board.RowPointer(y);
        for (uint32_t color : row)
            *out++ = uint8_t(Luminance(color));
    }
    board.SetTransparentIndex(transparent);
    board.StorePlane();
    return 1;
}

int OneFrame(ImageBoard& board, int count, const PaletteEntry* palette, int flags, bool shared)
{
    const int frame = board.CurrentFrame();
    const int channel = board.CurrentChannel();
    // Colour models belong to the image plane, never to the alpha channel.
    board.StorePlane();
    board.SelectPlane(frame, 0, true);
    // More colours than a palette holds, with no palette to build, is
    // refused before the plane changes.
    const bool builds = !(flags & ReduceGrey) && (!palette || (flags & ReduceBuildPalette));
    int result = 1;
    if (count > 256 && !builds) {
        result = 0;
    } else if (count == board.PaletteCount()) {
        if (flags & ReduceGrey)
            result = ToGrey(board);
        else if (palette)
            board.SetPalette(count, palette);
    } else {
        if (board.PaletteCount() > 0 && count > 0)
            result = ToTrueColor(board);
        if (result && count < 1) {
            if (board.PaletteCount() > 0)
                result = ToTrueColor(board);
        } else if (result && board.BitsPerPixel() > 8) {
            std::array<PaletteEntry, 256> built{};
            // A shared palette carries its own transparent entry.
            const int sharedTransparent = shared ? (flags & ReduceTransparentLast) : 0;
            flags &= ~ReduceTransparentLast;
            // Grey maps onto a ramp of Quantize's own.
            const bool grey = (flags & ReduceGrey) != 0;
            const bool build = !grey && (!palette || ((flags & ReduceBuildPalette) && !shared));
            if (build) {
                count = BuildPalette(board, std::min(count, 256), built.data(), flags);
                palette = built.data();
            } else if (shared && !grey) {
                flags |= sharedTransparent;
            } else if (board.HasChannel(frame)) {
                flags |= ReduceTransparentLast;
            }
            const uint32_t background = board.BackgroundColor();
            const uint32_t transparent = board.TransparentIndex();
            result = Quantize(board, count, palette, flags);
            if (result) {
                const PaletteEntry* entries = board.Palette();
                const int entryCount = std::min(count, board.PaletteCount());
                // The transparent colour goes where its pixels went: on the
                // ramp by its grey level, otherwise to its nearest entry.
                if (flags & ReduceTransparentLast)
                    board.SetTransparentIndex(uint32_t(grey ? GreyIndex(transparent, count)
                                                            : NearestColor(transparent, entryCount, entries)));
                // The background keeps its colour; its index follows.
                board.SetBackground(background, uint32_t(NearestColor(background, entryCount, entries)));
                if (grey)
                    board.SetStyle(board.Style() | StyleContinuousTone);
                else
                    board.SetStyle(board.Style() & ~StyleContinuousTone);
            }
        }
    }
    board.StorePlane();
    board.SelectPlane(frame, channel, true);
    return result;
}

} // namespace

bool ColorDepthChanges(const ImageBoard& board, int count, const PaletteEntry* palette, int flags)
{
    const bool all = (flags & ReduceAllFrames) != 0;
    // A palette built from all frames may hold fewer entries than asked for.
    if ((flags & ReduceGrey) || (all && (flags & ReduceBuildPalette) && (flags & ReduceSharedPalette)))
        return true;
    for (int f = 0; f < board.FrameCount(); ++f) {
        const bool current = f == board.CurrentFrame();
        if (!all && !current)
            continue;
        const bool working = current && !board.IsChannelPlane(-1, -1);
        const int plane = board.PlaneIndex(f, 0);
        const int entries = working ? board.PaletteCount() : board.GetPaletteCount(plane);
        if (count < 1 ? entries > 0 : entries != count)
            return true;
        // A frame of the count takes the palette given in place of its own.
        const PaletteEntry* own = working ? board.Palette() : board.GetPalette(plane);
        if (palette && count > 0 && (!own || !std::equal(palette, palette + count, own)))
            return true;
    }
    return false;
}

namespace {

// Whether the frame's image plane is kept whole, to be put back when memory
// runs out later: a conversion of every frame changes each (a depth, a grey
// ramp or the palette given) before the next frame's, and one of a palette
// to another count changes it to true colour first. A conversion in one
// step makes its plane anew only once it has the memory.
bool KeepsFrameWhole(const ImageBoard& board, int frame, int count, bool withPalette, int flags)
{
    const int entries = board.GetPaletteCount(board.PlaneIndex(frame, 0));
    if (!(flags & ReduceAllFrames))
        return entries > 0 && count > 0 && count != entries;
    if ((flags & ReduceBuildPalette) && (flags & ReduceSharedPalette) && count > 0)
        return true;
    if (count == entries)
        return withPalette || (flags & ReduceGrey) != 0;
    return count > 0 || entries > 0;
}

int ConvertFrames(ImageBoard& board, int count, const PaletteEntry* palette, int flags)
{
    if (!(flags & ReduceAllFrames))
        return OneFrame(board, count, palette, flags, false);
    const int frame = board.CurrentFrame();
    const int channel = board.CurrentChannel();
    std::array<PaletteEntry, 256> shared{};
    bool isShared = false;
    if ((flags & ReduceBuildPalette) && (flags & ReduceSharedPalette) && count > 0) {
        int sharedFlags = ReduceSharedPalette;
        count = BuildPalette(board, std::min(count, 256), shared.data(), sharedFlags);
        flags |= sharedFlags & ReduceTransparentLast;
        palette = shared.data();
        isShared = true;
    }
    int result = 1;
    for (int f = 0; f < board.FrameCount(); ++f) {
        board.StorePlane();
        board.SelectPlane(f, 0, true);
        if (!OneFrame(board, count, palette, flags & ~ReduceAllFrames, isShared))
            result = 0;
    }
    board.StorePlane();
    board.SelectPlane(frame, channel, true);
    return result;
}

} // namespace

int ConvertColorDepth(ImageBoard& board, int count, const PaletteEntry* palette, int flags, int)
{
    const ImageBoard::KeepShown keep(board);
    if (board.PlaneCount() == 0)
        return 0;
    flags &= ~ReduceTransparentLast;
    // What a later step or frame could leave changed is kept first: memory
    // that runs out there puts every frame back as it was.
    board.StorePlane();
    std::vector<int> whole;
    for (int f = 0; f < board.FrameCount(); ++f) {
        if (((flags & ReduceAllFrames) || f == board.CurrentFrame())
            && KeepsFrameWhole(board, f, count, palette != nullptr, flags))
            whole.push_back(board.PlaneIndex(f, 0));
    }
    ImageBoard::KeptPlanes kept;
    if (!board.KeepPlanes(whole, kept))
        return 0;
    const int done = ConvertFrames(board, count, palette, flags);
    if (!done)
        board.PutBackPlanes(kept);
    return done;
}
