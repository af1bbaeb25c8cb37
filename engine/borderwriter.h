#pragma once
// Writes a border GIF: the pictures as frames with their own palettes and the
// border description in the program's own application block. The border
// generator in tools/ and the tests make their files with it.

#include "engine/codecs/borderinfo.h"

#include <QImage>
#include <QString>
#include <vector>

struct BorderPicture {
    // Indexed8 with its colour table; the table's entries are the palette.
    QImage image;
    int left = 0;
    int top = 0;
    // Palette index shown as transparent, or -1.
    int transparentIndex = -1;
};

// The codec's result: 0 when the file was written completely.
int WriteBorderGif(const QString& path, const BORDERINFO& border, const std::vector<BorderPicture>& pictures,
                   int screenWidth, int screenHeight);
