// Single pixels and runs of the working plane and of stored planes.

#include "engine/colorops.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/random.h"
#include "engine/texturemap.h"

#include <algorithm>

namespace {

// The geometry a pixel access needs, for the working plane or a record.
struct PlaneView {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    int bits = 0;
    int bytesPerPixel = 0;
    bool continuous = false;

    bool Valid() const { return pixels && width > 0 && height > 0; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint8_t* Row(int y) const { return pixels + int64_t(height - 1 - y) * stride; }
    uint8_t* At(int x, int y) const
    {
        return Row(y) + (bits < 8 ? int64_t(x) * bits / 8 : int64_t(x) * bytesPerPixel);
    }
};

PlaneView ViewOf(PlaneRecord& record)
{
    PlaneView view;
    const bool known = record.bitsPerPixel == 1 || record.bitsPerPixel == 4
        || record.bitsPerPixel == 8 || record.bitsPerPixel == 24 || record.bitsPerPixel == 32;
    const int64_t needed = int64_t(record.stride) * record.height;
    if (!known || record.pixels.empty() || record.width <= 0 || record.height <= 0
        || needed > int64_t(record.pixels.size())
        || PlaneStride(record.width, record.bitsPerPixel) > record.stride)
        return view;
    view.pixels = record.pixels.data();
    view.width = record.width;
    view.height = record.height;
    view.stride = record.stride;
    view.bits = record.bitsPerPixel;
    view.bytesPerPixel = std::max(1, record.bitsPerPixel / 8);
    view.continuous = (record.style & StyleContinuousTone) != 0;
    return view;
}

uint32_t ReadPixel(const PlaneView& view, int x, int y)
{
    x = std::clamp(x, 0, view.width - 1);
    y = std::clamp(y, 0, view.height - 1);
    const uint8_t* p = view.At(x, y);
    switch (view.bits) {
    case 1:
        return (*p >> (7 - (x & 7))) & 1;
    case 4:
        return (x & 1) ? (*p & 0x0F) : (*p >> 4);
    case 8:
        return *p;
    case 24:
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    case 32:
        return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    default:
        return 0;
    }
}

// Blends one byte: transparency d keeps d percent of the old value.
inline uint8_t Mix(int oldValue, int newValue, int d)
{
    return uint8_t((oldValue * d + newValue * (100 - d)) / 100);
}

int WritePixel(const PlaneView& view, int x, int y, uint32_t value, int transparency)
{
    if (!view.Valid() || !view.Inside(x, y))
        return 0;
    const int d = ClampTransparency(transparency);
    uint8_t* p = view.At(x, y);
    switch (view.bits) {
    case 1: {
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        *p = (value & 1) ? uint8_t(*p | bit) : uint8_t(*p & ~bit);
        break;
    }
    case 4:
        if (x & 1)
            *p = uint8_t((*p & 0xF0) | (value & 0x0F));
        else
            *p = uint8_t((*p & 0x0F) | (value & 0x0F) << 4);
        break;
    case 8:
        *p = view.continuous && d > 0 ? uint8_t((int(value & 0xFF) * (100 - d) + *p * d) / 100)
                                      : uint8_t(value);
        break;
    case 24:
    case 32: {
        const int bytes[4] = {int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF),
                              int(value >> 24)};
        for (int i = 0; i < view.bytesPerPixel; ++i)
            p[i] = d < 1 ? uint8_t(bytes[i]) : Mix(p[i], bytes[i], d);
        break;
    }
    default:
        return 0;
    }
    return 1;
}

bool IsPenLike(int kind)
{
    return kind == 0 || kind == BrushPen || kind == 15;
}

// A run of 24- or 32-bit pixels from (x, y) in steps of (dx, dy), starting at
// byte p and moving step bytes a pixel. The spray and texture kinds choose a
// transparency per pixel; above 99 the pixel stays.
void PaintDeepRun(const PlaneView& view, uint8_t* p, int64_t step, int count, int x, int y, int dx,
                  int dy, uint32_t value, PenCode code, bool fillRun)
{
    const int kind = code.Kind();
    const int t = code.Transparency();
    const int bytes[4] = {int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF),
                          int(value >> 24)};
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
        if (g > 99)
            continue;
        for (int b = 0; b < view.bytesPerPixel; ++b)
            p[b] = g < 1 ? uint8_t(bytes[b]) : Mix(p[b], bytes[b], g);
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
    PlaneRecord* record = WorkingRecord();
    if (!record || !IsInside(x, y))
        return 0;
    PlaneView view = ViewOf(*record);
    view.continuous = IsContinuousTone();
    return WritePixel(view, x, y, value, transparency);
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
    if (!record)
        return 0;
    const PlaneView view = ViewOf(const_cast<PlaneRecord&>(*record));
    return view.Valid() ? ReadPixel(view, x, y) : 0;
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

uint32_t ImageBoard::GetOriginalPixel(int x, int y) const
{
    const uint8_t* original = GetOriginalPixels();
    const PlaneRecord* record = WorkingRecord();
    if (!original || !record)
        return GetPixel(x, y);
    PlaneView view = ViewOf(const_cast<PlaneRecord&>(*record));
    if (!view.Valid())
        return 0;
    // Same geometry as the working plane (GetOriginalPixels checks it).
    view.pixels = const_cast<uint8_t*>(original);
    return ReadPixel(view, x, y);
}

int ImageBoard::BlendWithOriginal(int x, int y, uint32_t value, int transparency)
{
    const uint8_t* original = GetOriginalPixels();
    if (!original || !IsInside(x, y))
        return 0;
    if (m_bitsPerPixel < 8 && !IsContinuousTone())
        return 0;
    PlaneRecord* record = WorkingRecord();
    PlaneView view = ViewOf(*record);
    if (!view.Valid())
        return 0;
    const int d = ClampTransparency(transparency);
    uint8_t* p = view.At(x, y);
    const uint8_t* o = original + (p - view.pixels);
    if (m_bitsPerPixel == 8) {
        *p = IsContinuousTone() && d > 0 ? uint8_t((int(value & 0xFF) * (100 - d) + *o * d) / 100)
                                         : uint8_t(value);
        return 1;
    }
    if (m_bitsPerPixel < 8 || d < 1)
        return SetPixel(x, y, value, 0);
    const int bytes[4] = {int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF),
                          int(value >> 24)};
    for (int i = 0; i < view.bytesPerPixel; ++i)
        p[i] = Mix(o[i], bytes[i], d);
    return 1;
}

// ---- Runs ----

int ImageBoard::DrawHSpan(int x1, int x2, int y, uint32_t value, uint32_t pen)
{
    if (y < 0 || y >= m_height || x1 > x2 || x2 < 0 || x1 >= m_width)
        return 0;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, m_width - 1);
    PlaneRecord* record = WorkingRecord();
    if (!record)
        return 0;
    const PlaneView view = ViewOf(*record);
    if (!view.Valid())
        return 0;
    if (m_bitsPerPixel < 8) {
        for (int x = x1; x <= x2; ++x)
            SetPixel(x, y, value, 0);
        return 1;
    }
    uint8_t* p = view.At(x1, y);
    if (m_bitsPerPixel == 8) {
        std::fill(p, p + (x2 - x1 + 1), uint8_t(value));
        return 1;
    }
    const PenCode code(pen);
    PaintDeepRun(view, p, view.bytesPerPixel, x2 - x1 + 1, x1, y, 1, 0, value, code, code.FromFill());
    return 1;
}

int ImageBoard::DrawVSpan(int x, int y1, int y2, uint32_t value, uint32_t pen)
{
    if (x < 0 || x >= m_width || y1 > y2 || y2 < 0 || y1 >= m_height)
        return 0;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, m_height - 1);
    PlaneRecord* record = WorkingRecord();
    if (!record)
        return 0;
    const PlaneView view = ViewOf(*record);
    if (!view.Valid())
        return 0;
    if (m_bitsPerPixel < 8) {
        for (int y = y1; y <= y2; ++y)
            SetPixel(x, y, value, 0);
        return 1;
    }
    // Rows are stored bottom-up: going down the column walks back one stride.
    uint8_t* p = view.At(x, y1);
    if (m_bitsPerPixel == 8) {
        for (int y = y1; y <= y2; ++y, p -= view.stride)
            *p = uint8_t(value);
        return 1;
    }
    PaintDeepRun(view, p, -int64_t(view.stride), y2 - y1 + 1, x, y1, 0, 1, value, PenCode(pen), false);
    return 1;
}

// ---- Stored planes ----

uint8_t* ImageBoard::PlanePixelPointer(int plane, int x, int y)
{
    PlaneRecord* record = MutablePlane(plane);
    if (!record)
        return nullptr;
    const PlaneView view = ViewOf(*record);
    if (!view.Valid())
        return nullptr;
    return view.At(std::clamp(x, 0, view.width - 1), std::clamp(y, 0, view.height - 1));
}

uint32_t ImageBoard::GetPlanePixel(int plane, int x, int y) const
{
    const PlaneRecord* record = Plane(plane);
    if (!record)
        return 0;
    const PlaneView view = ViewOf(const_cast<PlaneRecord&>(*record));
    return view.Valid() ? ReadPixel(view, x, y) : 0;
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
    PlaneRecord* record = MutablePlane(plane);
    if (!record)
        return 0;
    PlaneView view = ViewOf(*record);
    // The working plane's style may be newer than its record's.
    if (plane == m_workIndex)
        view.continuous = IsContinuousTone();
    return WritePixel(view, x, y, value, transparency);
}
