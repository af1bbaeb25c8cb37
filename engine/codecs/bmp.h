#pragma once
// BMP reader for taking palettes out of BMP files: uncompressed, RLE8 and
// RLE4 pixels into one FRAMEINFO.

#include "engine/codecs/imagefileinfo.h"

#include <QString>

class CArchive;

// 0, 10 (not a BMP file), 15 (cut or malformed), 19 (compression above 2),
// 20 (cannot be opened) or 22 (sizes beyond the limits).
int ReadBmp(CArchive& archive, IMAGEFILEINFO& info);
int LoadBmp(const QString& path, IMAGEFILEINFO& info, int flags = 0);
