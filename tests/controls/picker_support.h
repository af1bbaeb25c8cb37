#pragma once
// Driving the colour picker's controls as the user does, and the palettes
// the picker tests use.

#include "controls/minislider.h"

#include <QLineEdit>
#include <QTest>
#include <cstdint>
#include <vector>

// Replaces the slider's edit box text by typing, one key at a time.
inline void TypeInto(CMiniSlider* slider, const QString& text)
{
    QLineEdit* box = slider->editBox();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Palette entries are blue, green, red, 0.
inline std::vector<uint8_t> Entries(std::initializer_list<uint32_t> rgb)
{
    std::vector<uint8_t> out;
    for (uint32_t c : rgb)
        out.insert(out.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
    return out;
}

// The sixteen colours: 0 black, 9 red, 12 blue, 15 white (0xRRGGBB here).
inline std::vector<uint8_t> SixteenColours()
{
    return Entries({0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF});
}

inline std::vector<uint8_t> GreyPalette()
{
    std::vector<uint8_t> out;
    for (int i = 0; i < 256; ++i)
        out.insert(out.end(), {uint8_t(i), uint8_t(i), uint8_t(i), 0});
    return out;
}
