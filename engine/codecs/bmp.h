#pragma once
// BMP reader for taking palettes out of BMP files: uncompressed, RLE8 and
// RLE4 pixels into one FRAMEINFO.

#include "engine/codecs/imagefileinfo.h"

#include <QString>

class CArchive;

// Only the headers and the palette are read: what taking a palette needs,
// at no cost of pixels.
constexpr int BmpPaletteOnly = 1;

// 0, 10 (not a BMP file), 15 (cut or malformed), 19 (compression above 2),
// 20 (cannot be opened) or 22 (sizes beyond the limits).
int ReadBmp(CArchive& archive, IMAGEFILEINFO& info, int flags = 0);
int LoadBmp(const QString& path, IMAGEFILEINFO& info, int flags = 0);
