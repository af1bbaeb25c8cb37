#pragma once
// The program's own "bi" format: a whole document, every frame and alpha
// channel with its palette and pixels, little-endian. ImageBoard::ReadBiFile
// and ImageBoard::WriteBiFile read and write documents; LoadBi fills the
// decoded-image records for the palette loaders.

#include "engine/codecs/imagefileinfo.h"

#include <QString>
#include <cstdint>

constexpr uint32_t kBiMagic = 0x42494631;       // the bytes "1FIB"
constexpr uint32_t kBiVersion = 0x00310031;
constexpr uint16_t kBiNewestVersion = 0x4249;   // the word at offset 6
constexpr int kBiHeaderSize = 96;
constexpr int kBiRecordHeader = 124;            // u32 0, record size, 116-byte plane record
constexpr int kBiImageNameBytes = 30;

enum BiLoadFlag {
    BiHeaderOnly = 0x10,
    BiFirstFrameOnly = 0x100,
    // The header and frame 0's image plane, each checked as a document
    // reads it, and nothing after them; frameCount is the header's.
    BiFirstPixelsOnly = 0x200,
};

class CArchive;

// 0, 11, 13, 15 (cut or malformed), 20 (cannot be opened) or 22.
int LoadBi(const QString& path, IMAGEFILEINFO& info, int flags);
int ReadBiInfo(CArchive& archive, IMAGEFILEINFO& info, int flags);
