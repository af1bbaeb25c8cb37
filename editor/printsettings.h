#pragma once
// A page layout shared by image printing and thumbnail sheets: 19 signed
// 32-bit words.

#include <cstdint>

struct PrintSettings {
    enum Word {
        Flags = 0,
        Unit = 1,
        MarginLeft = 2,
        MarginRight = 3,
        MarginTop = 4,
        MarginBottom = 5,
        Zoom = 6,
        Columns = 7,
        Rows = 8,
        CellWidth = 9,
        CellHeight = 10,
        GapX = 11,
        GapY = 12,
        WordCount = 19,
    };
    int32_t words[WordCount] = {};

    int32_t& operator[](int i) { return words[i]; }
    int32_t operator[](int i) const { return words[i]; }
};
