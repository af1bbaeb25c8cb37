#pragma once
// What undo must give back exactly, seen from outside the canvas: every
// plane's geometry, palette, pixels, flags (the shown flag and the mark of
// the plane a frame last had selected aside), kind,
// style, place and frame properties, which frame and channel are current,
// and the pixels of a floating selection. Pixels and palettes are held as
// hashes of their meaningful bytes, so that a look of a large document is
// small; each group has its own hash, so a difference says what differs.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class COrvelCmd;
class ImageBoard;

namespace walk {

struct PlaneLook {
    int width = 0;
    int height = 0;
    int bits = 0;
    int flags = 0;
    int kind = 0;
    int style = 0;
    int paletteCount = 0;
    int offsetX = 0;
    int offsetY = 0;
    int delay = 0;
    int disposal = 0;
    int resolution = 0;
    uint32_t backgroundColor = 0;
    uint32_t backgroundIndex = 0;
    uint32_t transparentIndex = 0;
    std::array<char, 32> name{};
    uint64_t palette = 0;
    uint64_t pixels = 0;

    bool operator==(const PlaneLook&) const = default;
};

struct FloatingLook {
    bool present = false;
    int width = 0;
    int height = 0;
    int bits = 0;
    uint64_t palette = 0;
    uint64_t pixels = 0;

    bool operator==(const FloatingLook&) const = default;
};

struct DocLook {
    int frames = 0;
    int frame = 0;
    int channel = 0;
    int canvasWidth = 0;
    int canvasHeight = 0;
    std::vector<PlaneLook> planes;
    FloatingLook floating;

    bool operator==(const DocLook&) const = default;
    // The document without the floating selection.
    bool SamePlanes(const DocLook& other) const;
};

// The document and floating selection of a canvas as they are now.
DocLook Look(COrvelCmd& canvas);
// The board's planes alone (no floating selection).
DocLook LookAtBoard(ImageBoard& board);
// Each field that differs, "plane 1 pixels", "frame 0 != 2", one per line;
// empty when the two are equal.
std::string Differences(const DocLook& expected, const DocLook& actual);

} // namespace walk
