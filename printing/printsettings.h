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
        // Device fields, filled from the printer before every use.
        DpiY = 13,
        DpiX = 14,
        PageWidth = 15,
        PageHeight = 16,
        PaperWidth = 17,
        PaperHeight = 18,
        WordCount = 19,
    };
    // Bits of Flags besides the placement bits of FitFlag (foundation/core/units.h).
    static constexpr int32_t FlagActualSize = 0x1000;  // physical size times Zoom instead of fitting the margins
    static constexpr int32_t FlagPrintNames = 0x10000; // the file name under each thumbnail
    int32_t words[WordCount] = {};

    int32_t& operator[](int i) { return words[i]; }
    int32_t operator[](int i) const { return words[i]; }
    bool operator==(const PrintSettings&) const = default;
};
