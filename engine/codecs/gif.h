#pragma once
// The program's own GIF codec: reader, writer and the border-block scan.
// Results are CodecError codes.

#include "engine/codecs/imagefileinfo.h"

#include <QString>

class CArchive;
struct BORDERINFO;

enum GifReadFlag {
    GifHeaderOnly = 0x10,
    GifFirstFrameOnly = 0x100,
    // Every frame is read and checked as a whole read does and keeps its
    // record, but only the first frame keeps its pixels.
    GifFirstPixelsOnly = 0x200,
};

// Files with more frames, or more decoded bytes in all, are refused (22).
constexpr int kMaxGifFrames = 8192;
constexpr int64_t kMaxDecodedBytes = int64_t(1) << 30;

// Reads a whole GIF: every frame must be complete, every LZW code defined and
// every pixel inside its palette. The end of the file after at least one
// frame ends the read as the trailer does. On any error the record is left
// empty.
int ReadGif(CArchive& archive, IMAGEFILEINFO& info, BORDERINFO* border, int flags);
int LoadGif(const QString& path, IMAGEFILEINFO& info, BORDERINFO* border, int flags);

// Finds the border block before the first image: 0 found, -1 an image or
// the trailer came first, 15, 21 or 23 (the file ended before any image).
int ReadBorderInfo(const QString& path, BORDERINFO& border);
int ReadBorderInfo(CArchive& archive, BORDERINFO& border);

// Writes GIF89a; 0, 22, 23 or 25 (no frames, a frame deeper than 8 bits,
// an empty frame, or sizes beyond 65535). Does not check the archive's writes: the caller
// closes it and learns of write failures there.
int WriteGif(CArchive& archive, const IMAGEFILEINFO& info, const BORDERINFO* border, int flags = 0);
