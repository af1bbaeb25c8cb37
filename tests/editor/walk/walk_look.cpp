/*
 * Reduces a board, and a canvas's floating selection, to a DocLook of plain fields and 64-bit
 * hashes, and lists the fields on which two looks differ. LookAtBoard stores the working plane
 * back first, then turns each plane record into a PlaneLook; Look adds the floating board.
 * Differences reports each differing field with its expected and actual value, and each differing
 * hash by name alone.
 */
#include "walk_look.h"

#include "editor/canvas/canvas.h"
#include "engine/imageboard.h"
#include "engine/planerecord.h"

#include <QHash>
#include <sstream>

namespace walk {

namespace {

// Masked to size_t so the seed fits qHashBits where size_t is 32 bits.
constexpr size_t kSeed = 0x9E3779B97F4A7C15ull & SIZE_MAX;

uint64_t Mix(uint64_t h, uint64_t v)
{
    // Folds one value into the running hash; the order of values counts, so the same rows in
    // another order hash differently.
    return (h ^ v) * 0x100000001B3ull + (h >> 29);
}

// The bytes that hold pixels, row by row: the padding of each row and the
// unused bits of its last byte are left out.
uint64_t PixelHash(const uint8_t* pixels, int64_t size, int width, int height, int bits, int stride)
{
    // An absent or empty image hashes to 0.
    if (!pixels || width <= 0 || height <= 0 || bits <= 0)
        return 0;
    const int64_t rowBits = int64_t(width) * bits;
    // Bytes of a row that are all pixel, and the bits left over: width 5 at 4 bits is 20 bits, so
    // 2 whole bytes and 4 bits, whose byte is masked with 0xF0 so its low bits, which hold no
    // pixel, are ignored.
    const size_t whole = size_t(rowBits / 8);
    const int rest = int(rowBits % 8);
    uint64_t h = 0;
    for (int y = 0; y < height; ++y) {
        const int64_t start = int64_t(y) * stride;
        // A row that would reach past the buffer ends the hash, which mixes in a fixed marker
        // instead of reading on.
        if (start + int64_t(whole) + (rest ? 1 : 0) > size)
            return Mix(h, 0xBAD);
        const uint8_t* row = pixels + start;
        h = Mix(h, qHashBits(row, whole, kSeed));
        if (rest)
            h = Mix(h, row[whole] & uint8_t(0xFF << (8 - rest)));
    }
    return h;
}

uint64_t PaletteHash(const PaletteEntry* entries, int count)
{
    // No entries or no palette hashes to 0; otherwise every byte of count entries is hashed.
    return count > 0 && entries ? qHashBits(entries, size_t(count) * sizeof(PaletteEntry), kSeed) : 0;
}

PlaneLook LookAtPlane(const PlaneRecord& r)
{
    PlaneLook p;
    p.width = r.width;
    p.height = r.height;
    p.bits = r.bitsPerPixel;
    // Showing and hiding a plane is no undoable change; which plane a frame
    // last had selected shows only in the current frame, whose channel is
    // compared on its own.
    p.flags = r.flags & ~(PlaneShown | PlaneActive);
    p.kind = r.kind;
    p.style = r.style;
    p.paletteCount = r.paletteCount;
    p.offsetX = r.offsetX;
    p.offsetY = r.offsetY;
    p.delay = r.delay;
    p.disposal = r.disposal;
    p.resolution = r.resolution;
    p.backgroundColor = r.backgroundColor;
    p.backgroundIndex = r.backgroundIndex;
    p.transparentIndex = r.transparentIndex;
    p.name = r.name;
    // Hashes no more entries than the vector holds, even if paletteCount says more.
    p.palette = PaletteHash(r.palette.data(), std::min(r.paletteCount, int(r.palette.size())));
    p.pixels = PixelHash(r.pixels.data(), int64_t(r.pixels.size()), r.width, r.height, r.bitsPerPixel, r.stride);
    return p;
}

template <class T>
void Field(std::ostringstream& out, const std::string& what, const T& expected, const T& actual)
{
    // Writes nothing when equal, so Differences is empty exactly when every compared field agrees;
    // T needs both == and <<.
    if (!(expected == actual))
        out << what << ": " << expected << " became " << actual << "\n";
}

void Hash(std::ostringstream& out, const std::string& what, uint64_t expected, uint64_t actual)
{
    if (expected != actual)
        out << what << " differ\n";
}

} // namespace

bool DocLook::SamePlanes(const DocLook& other) const
{
    // Every member but floating.
    return frames == other.frames && frame == other.frame && channel == other.channel
        && canvasWidth == other.canvasWidth && canvasHeight == other.canvasHeight && planes == other.planes;
}

DocLook LookAtBoard(ImageBoard& board)
{
    DocLook d;
    // The working copy's fields go back into its record first.
    board.StorePlane();
    d.frames = board.FrameCount();
    d.frame = board.CurrentFrame();
    d.channel = board.CurrentChannel();
    d.canvasWidth = board.CanvasWidth();
    d.canvasHeight = board.CanvasHeight();
    for (int i = 0; i < board.PlaneCount(); ++i)
        d.planes.push_back(LookAtPlane(*board.Plane(i)));
    return d;
}

DocLook Look(COrvelCmd& canvas)
{
    DocLook d = LookAtBoard(*canvas.document());
    const CSelection& selection = canvas.selection();
    // A fixed selection leaves floating all zero, with present false.
    if (selection.IsFloating()) {
        const ImageBoard& f = *selection.floating;
        d.floating.present = true;
        d.floating.width = f.Width();
        d.floating.height = f.Height();
        d.floating.bits = f.BitsPerPixel();
        d.floating.palette = PaletteHash(f.Palette(), f.PaletteCount());
        d.floating.pixels = PixelHash(f.Pixels(), f.ByteCount(), f.Width(), f.Height(), f.BitsPerPixel(), f.Stride());
    }
    return d;
}

std::string Differences(const DocLook& e, const DocLook& a)
{
    std::ostringstream out;
    Field(out, "frames", e.frames, a.frames);
    Field(out, "current frame", e.frame, a.frame);
    Field(out, "current channel", e.channel, a.channel);
    Field(out, "canvas width", e.canvasWidth, a.canvasWidth);
    Field(out, "canvas height", e.canvasHeight, a.canvasHeight);
    Field(out, "planes", e.planes.size(), a.planes.size());
    // Only the planes both looks have are compared field by field; extra planes show only in the
    // planes count.
    for (size_t i = 0; i < std::min(e.planes.size(), a.planes.size()); ++i) {
        const PlaneLook& p = e.planes[i];
        const PlaneLook& q = a.planes[i];
        const std::string at = "plane " + std::to_string(i) + " ";
        Field(out, at + "width", p.width, q.width);
        Field(out, at + "height", p.height, q.height);
        Field(out, at + "bits", p.bits, q.bits);
        Field(out, at + "flags", p.flags, q.flags);
        Field(out, at + "kind", p.kind, q.kind);
        Field(out, at + "style", p.style, q.style);
        Field(out, at + "palette count", p.paletteCount, q.paletteCount);
        Field(out, at + "offset x", p.offsetX, q.offsetX);
        Field(out, at + "offset y", p.offsetY, q.offsetY);
        Field(out, at + "delay", p.delay, q.delay);
        Field(out, at + "disposal", p.disposal, q.disposal);
        Field(out, at + "resolution", p.resolution, q.resolution);
        Field(out, at + "background colour", p.backgroundColor, q.backgroundColor);
        Field(out, at + "background index", p.backgroundIndex, q.backgroundIndex);
        Field(out, at + "transparent index", p.transparentIndex, q.transparentIndex);
        Field(out, at + "name", std::string(p.name.data()), std::string(q.name.data()));
        Hash(out, at + "palette entries", p.palette, q.palette);
        Hash(out, at + "pixels", p.pixels, q.pixels);
    }
    Field(out, "floating selection", e.floating.present, a.floating.present);
    // The floating fields count only when both sides have a floating selection; otherwise the
    // present line alone tells.
    if (e.floating.present && a.floating.present) {
        Field(out, "floating width", e.floating.width, a.floating.width);
        Field(out, "floating height", e.floating.height, a.floating.height);
        Field(out, "floating bits", e.floating.bits, a.floating.bits);
        Hash(out, "floating palette", e.floating.palette, a.floating.palette);
        Hash(out, "floating pixels", e.floating.pixels, a.floating.pixels);
    }
    return out.str();
}

} // namespace walk
