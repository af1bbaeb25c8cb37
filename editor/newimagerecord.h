#pragma once
// The request for a blank image that the application window keeps and hands
// to a new image window: the defaults of the next new image, as the new-image
// dialog last left them.

#include <cstdint>
#include <vector>

struct NewImageRecord {
    uint16_t delay = 0;               // frame delay, hundredths of a second
    uint16_t resolution = 72;         // dots per inch
    uint32_t backColor = 0xFFFFFF;    // colour word 0x00BBGGRR
    int32_t width = 100;
    int32_t height = 100;
    std::vector<uint8_t> palette;     // 4 bytes an entry: blue, green, red, 0
    uint16_t paletteCount = 0;
    uint16_t colorBits = 0;           // 0 until the first new image, then 1, 4, 8 or 24
};
