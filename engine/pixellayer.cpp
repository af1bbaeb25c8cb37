// Single pixels and runs of the working plane and of stored planes.

#include "engine/colorops.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/random.h"
#include "engine/resample.h"
#include "engine/texturemap.h"

#include <algorithm>

namespace {

// Blends one byte: transparency d keeps d percent of the old value.
inline uint8_t Mix(int oldValue, int newValue, int d)
{
    return uint8_t((oldValue * d + newValue * (100 - d)) / 100);
}

// Writes a 24- or 32-bit value over the pixel at p, blended with the bytes at
// old (the pixel itself or the pre-stroke copy's) by transparency d; below 1
// the value is written as it is. The alpha byte takes part on 32 bits.
void MixDeepPixel(uint8_t* p, const uint8_t* old, uint32_t value, int d, int bytesPerPixel)
{
    const int bytes[4] = {int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF),
                          int(value >> 24)};
    for (int i = 0; i < bytesPerPixel; ++i)
        p[i] = d < 1 ? uint8_t(bytes[i]) : Mix(old[i], bytes[i], d);
}

// SetPixel on any plane; transparency counts on 8-bit planes of continuous
// tone and on deep planes only.
int WritePixel(const PlaneRows& view, bool continuous, int x, int y, uint32_t value, int transparency)
{
    if (view.IsEmpty() || !view.Contains(x, y))
        return 0;
    const int d = ClampTransparency(transparency);
    const int bits = view.bitsPerPixel;
    if (bits < 8 || d < 1 || (bits == 8 && !continuous)) {
        view.Put(x, y, value);
        return 1;
    }
    uint8_t* p = view.At(x, y);
    if (bits == 8)
        *p = Mix(*p, int(value & 0xFF), d);
    else
        MixDeepPixel(p, p, value, d, view.BytesPerPixel());
    return 1;
}

bool IsPenLike(int kind)
{
    return kind == 0 || kind == BrushPen || kind == 15;
}

// A run of count pixels from (x, y), along the row or down the column. Below
// 8 bits and on 8-bit planes every pixel takes the value; on deeper planes
// the spray and texture kinds choose a transparency per pixel, and above 99
// the pixel stays.
void PaintRun(const PlaneRows& view, int x, int y, int count, bool down, uint32_t value, PenCode code,
              bool fillRun)
{
    const int dx = down ? 0 : 1;
    const int dy = down ? 1 : 0;
    if (view.bitsPerPixel < 8) {
        for (int i = 0; i < count; ++i)
            view.Put(x + i * dx, y + i * dy, value);
        return;
    }
    const int64_t step = down ? view.DownStep() : view.BytesPerPixel();
    uint8_t* p = view.At(x, y);
    if (view.bitsPerPixel == 8) {
        for (int i = 0; i < count; ++i, p += step)
            *p = uint8_t(value);
        return;
    }
    const int kind = code.Kind();
    const int t = code.Transparency();
    EngineRandom& random = EngineRandom::Shared();
    int g = IsPenLike(kind) ? 0 : t;
    for (int i = 0; i < count; ++i, p += step, x += dx, y += dy) {
        if (kind == BrushSpray) {
            const int r = random.Percent();
            if (r < 100 - t)
                g = std::min(r + random.Next20() - 10, 99);
            else
                g = fillRun ? 99 : 120;
        } else if (kind == BrushPastel || kind == BrushCrayon) {
            g = (t + g_textureMap.Sample(x, y)) / 2;
        }
        if (g <= 99)
            MixDeepPixel(p, p, value, g, view.BytesPerPixel());
    }
}

} // namespace

// ---- The working plane ----

uint8_t* ImageBoard::RowPointer(int y)
{
    uint8_t* pixels = Pixels();
    if (!pixels || m_height <= 0)
        return nullptr;
    y = std::clamp(y, 0, m_height - 1);
    return pixels + int64_t(m_height - 1 - y) * m_stride;
}

const uint8_t* ImageBoard::RowPointer(int y) const
{
    return const_cast<ImageBoard*>(this)->RowPointer(y);
}

int ImageBoard::SetPixel(int x, int y, uint32_t value, int transparency)
{
    const PlaneRecord* record = WorkingRecord();
    if (!record || !IsInside(x, y))
        return 0;
    return WritePixel(RowsOf(*record), IsContinuousTone(), x, y, value, transparency);
}

int ImageBoard::SetPixelColor(int x, int y, uint32_t color, int transparency)
{
    if (m_bitsPerPixel <= 8 && !IsContinuousTone())
        color = uint32_t(NearestColor(color, m_paletteCount, Palette()));
    return SetPixel(x, y, color, transparency);
}

uint32_t ImageBoard::GetPixel(int x, int y) const
{
    const PlaneRecord* record = WorkingRecord();
    return record ? RowsOf(*record).Get(x, y) : 0;
}

uint32_t ImageBoard::GetPixelColor(int x, int y) const
{
    const uint32_t value = GetPixel(x, y);
    return m_bitsPerPixel <= 8 ? PaletteColor(value) : value;
}

int ImageBoard::PickPixel(int x, int y, uint32_t& color) const
{
    const uint32_t value = GetPixel(x, y);
    if (m_paletteCount > 0) {
        color = PaletteColor(value);
        return int(value);
    }
    color = value;
    return -1;
}

uint32_t ImageBoard::PaletteColor(uint32_t index) const
{
    index &= 0xFF;
    const PaletteEntry* palette = Palette();
    if (!palette || int(index) >= m_paletteCount)
        return 0;
    return palette[index].Color();
}

PlaneRows ImageBoard::OriginalRows() const
{
    const PlaneRecord* record = WorkingRecord();
    PlaneRows view = record ? RowsOf(*record) : PlaneRows();
    // Same geometry as the working plane (GetOriginalPixels checks it).
    if (const uint8_t* original = GetOriginalPixels(); original && !view.IsEmpty())
        view.bits = const_cast<uint8_t*>(original);
    return view;
}

uint32_t ImageBoard::GetOriginalPixel(int x, int y) const
{
    return OriginalRows().Get(x, y);
}

int ImageBoard::BlendWithOriginal(int x, int y, uint32_t value, int transparency)
{
    const uint8_t* original = GetOriginalPixels();
    if (!original || !IsInside(x, y))
        return 0;
    if (m_bitsPerPixel < 8 && !IsContinuousTone())
        return 0;
    const PlaneRecord* record = WorkingRecord();
    const PlaneRows view = record ? RowsOf(*record) : PlaneRows();
    if (view.IsEmpty())
        return 0;
    const int d = ClampTransparency(transparency);
    uint8_t* p = view.At(x, y);
    const uint8_t* o = original + (p - view.bits);
    if (m_bitsPerPixel == 8) {
        *p = IsContinuousTone() && d > 0 ? Mix(*o, int(value & 0xFF), d) : uint8_t(value);
        return 1;
    }
    if (m_bitsPerPixel < 8 || d < 1)
        return SetPixel(x, y, value, 0);
    MixDeepPixel(p, o, value, d, view.BytesPerPixel());
    return 1;
}

// Deep planes take the word's colour bytes (the top byte is alpha on 32
// bits and not kept on 24); an 8-bit plane of continuous tone takes the
// low byte as its level; a palette plane takes the value as an index, and
// one past its entries would leave pixels of no colour of it.
bool ImageBoard::PixelValueFits(uint32_t value) const
{
    if (m_bitsPerPixel >= 24)
        return true;
    if (m_bitsPerPixel == 8 && IsContinuousTone())
        value &= 0xFF;
    return value < (1u << m_bitsPerPixel) && (m_paletteCount <= 0 || value < uint32_t(m_paletteCount));
}

// ---- Runs ----

int ImageBoard::DrawHSpan(int x1, int x2, int y, uint32_t value, uint32_t pen)
{
    if (y < 0 || y >= m_height || x1 > x2 || x2 < 0 || x1 >= m_width)
        return 0;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, m_width - 1);
    return DrawRun(x1, y, x2 - x1 + 1, false, value, pen);
}

int ImageBoard::DrawVSpan(int x, int y1, int y2, uint32_t value, uint32_t pen)
{
    if (x < 0 || x >= m_width || y1 > y2 || y2 < 0 || y1 >= m_height)
        return 0;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, m_height - 1);
    return DrawRun(x, y1, y2 - y1 + 1, true, value, pen);
}

int ImageBoard::DrawRun(int x, int y, int count, bool down, uint32_t value, uint32_t pen)
{
    const PlaneRecord* record = WorkingRecord();
    const PlaneRows view = record ? RowsOf(*record) : PlaneRows();
    if (view.IsEmpty())
        return 0;
    const PenCode code(pen);
    // Only row runs of the flood fill blend spray into every pixel.
    PaintRun(view, x, y, count, down, value, code, !down && code.FromFill());
    return 1;
}

// ---- Stored planes ----

uint8_t* ImageBoard::PlanePixelPointer(int plane, int x, int y)
{
    const PlaneRecord* record = MutablePlane(plane);
    const PlaneRows view = record ? RowsOf(*record) : PlaneRows();
    if (view.IsEmpty())
        return nullptr;
    return view.At(std::clamp(x, 0, view.width - 1), std::clamp(y, 0, view.height - 1));
}

uint32_t ImageBoard::GetPlanePixel(int plane, int x, int y) const
{
    const PlaneRecord* record = Plane(plane);
    return record ? RowsOf(*record).Get(x, y) : 0;
}

uint32_t ImageBoard::GetPlanePixelColor(int plane, int x, int y) const
{
    const PlaneRecord* record = Plane(plane);
    if (!record)
        return 0;
    const uint32_t value = GetPlanePixel(plane, x, y);
    if (record->bytesPerPixel > 2)
        return value;
    // An index beyond the palette reads entry 0.
    const uint32_t index = value < uint32_t(record->paletteCount) ? value : 0;
    return record->PaletteColor(index);
}

int ImageBoard::SetPlanePixel(int plane, int x, int y, uint32_t value, int transparency)
{
    const PlaneRecord* record = MutablePlane(plane);
    if (!record)
        return 0;
    // The working plane's style may be newer than its record's.
    const bool continuous =
        plane == m_workIndex ? IsContinuousTone() : (record->style & StyleContinuousTone) != 0;
    return WritePixel(RowsOf(*record), continuous, x, y, value, transparency);
}

uint32_t ImageBoard::SamplePlaneBilinear(int plane, int x, int y) const
{
    const PlaneRecord* record = Plane(plane);
    const PlaneRows view = record ? RowsOf(*record) : PlaneRows();
    return view.IsEmpty() ? 0 : SampleBilinear(view, x, y);
}
