// The "bi" reader and writer. Records are parsed field by field and every
// plane is checked against the file before anything is allocated: depth,
// sizes, stride and byte count must agree, offsets must point forward inside
// the record, and the bytes must be in the file (on a stream of unknown size
// they are read in pieces as they come). A document is replaced only by a
// file read whole.

#include "engine/codecs/archive.h"
#include "engine/codecs/bi.h"
#include "engine/codecs/codecerrors.h"
#include "engine/imageboard.h"
#include "foundation/core/global.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/textcodec.h"

#include <algorithm>
#include <cstring>

namespace {

struct BiHeader {
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameCount = 0;
    int32_t planeCount = 0;
    uint32_t loopWord = 0;
    uint32_t documentWord = 0;
    QString name;
};

uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
int32_t I32(const uint8_t* p) { return int32_t(U32(p)); }
void PutU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

int ReadHeader(CArchive& archive, BiHeader& header)
{
    uint8_t h[kBiHeaderSize];
    if (!archive.ReadExact(h, kBiHeaderSize))
        return CodecError::CantRead;
    if (U32(h) != kBiMagic)
        return CodecError::NotBi;
    if ((h[6] | h[7] << 8) > kBiNewestVersion)
        return CodecError::BiVersion;
    header.width = I32(h + 8);
    header.height = I32(h + 12);
    header.frameCount = I32(h + 16);
    header.planeCount = I32(h + 20);
    header.loopWord = U32(h + 24);
    header.documentWord = U32(h + 28);
    const char* name = reinterpret_cast<const char*>(h + 64);
    header.name = QString::fromLatin1(name, qsizetype(strnlen(name, 32)));
    if (header.frameCount < 1 || header.frameCount > ImageBoard::kMaxDocumentFrames || header.planeCount < header.frameCount
        || header.planeCount > 2 * header.frameCount)
        return CodecError::CantRead;
    return CodecError::Ok;
}

// Reads n bytes into out. A device that cannot tell its size (a pipe) is
// read a piece at a time, the buffer growing with what arrives, so a stream
// cut short never costs more memory than it delivered.
bool ReadBytes(CArchive& archive, std::vector<uint8_t>& out, int64_t n)
{
    if (archive.BytesLeft() >= 0) {
        out.resize(size_t(n));
        return archive.ReadExact(out.data(), n);
    }
    constexpr int64_t kPiece = int64_t(1) << 20;
    out.clear();
    while (int64_t(out.size()) < n) {
        const int64_t at = int64_t(out.size());
        const int64_t take = std::min(kPiece, n - at);
        if (int64_t(out.capacity()) < at + take)
            out.reserve(size_t(std::min(n, std::max(2 * at, at + take))));
        out.resize(size_t(at + take));
        if (!archive.ReadExact(out.data() + at, take))
            return false;
    }
    return true;
}

// Reads one plane record with its palette and pixels (or only its fields
// with withBuffers false, passing over the buffers).
int ReadPlane(CArchive& archive, PlaneRecord& plane, bool withBuffers)
{
    uint8_t r[kBiRecordHeader];
    if (!archive.ReadExact(r, kBiRecordHeader))
        return CodecError::CantRead;
    const uint32_t recordSize = U32(r + 4);
    const uint8_t* f = r + 8;
    plane.kind = I32(f);
    plane.flags = I32(f + 4);
    plane.style = I32(f + 8);
    plane.bitsPerPixel = I32(f + 12);
    plane.bytesPerPixel = I32(f + 16);
    plane.paletteCount = I32(f + 20);
    plane.width = I32(f + 24);
    plane.height = I32(f + 28);
    plane.stride = I32(f + 32);
    plane.byteCount = I32(f + 36);
    plane.offsetX = I32(f + 40);
    plane.offsetY = I32(f + 44);
    plane.delay = I32(f + 48);
    plane.backgroundColor = U32(f + 52);
    plane.backgroundIndex = U32(f + 56);
    plane.transparentIndex = U32(f + 60);
    const uint32_t paletteOffset = U32(f + 64);
    const uint32_t pixelOffset = U32(f + 68);
    plane.resolution = I32(f + 72);
    plane.disposal = I32(f + 76);
    plane.reserved = I32(f + 80);
    std::memcpy(plane.name.data(), f + 84, size_t(kPlaneNameLength));
    plane.TerminateName();
    if (plane.resolution < 1)
        plane.resolution = g_global.m_resolution;

    const int bits = plane.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return CodecError::CantRead;
    if (plane.bytesPerPixel != std::max(1, bits / 8))
        return CodecError::CantRead;
    if (plane.width < 1 || plane.width > kMaxPlaneSide || plane.height < 1 || plane.height > kMaxPlaneSide)
        return CodecError::CantRead;
    const int64_t stride = PlaneStride(plane.width, bits);
    if (plane.stride != stride || plane.byteCount != stride * plane.height || plane.byteCount > kMaxPlaneBytes)
        return CodecError::CantRead;
    const int maxPalette = bits <= 8 ? 1 << bits : 0;
    if (plane.paletteCount < 0 || plane.paletteCount > maxPalette)
        return CodecError::CantRead;
    const int64_t paletteBytes = 4 * int64_t(plane.paletteCount);
    // Offsets point forward, in order, inside the record.
    if (plane.paletteCount > 0 && paletteOffset < uint32_t(kBiRecordHeader))
        return CodecError::CantRead;
    const int64_t paletteEnd = plane.paletteCount > 0 ? int64_t(paletteOffset) + paletteBytes : kBiRecordHeader;
    if (int64_t(pixelOffset) < paletteEnd || int64_t(pixelOffset) + plane.byteCount > int64_t(recordSize))
        return CodecError::CantRead;
    const int64_t left = archive.BytesLeft();
    if (left >= 0 && left < int64_t(recordSize) - kBiRecordHeader)
        return CodecError::CantRead;

    int64_t at = kBiRecordHeader;
    if (plane.paletteCount > 0) {
        archive.Skip(int64_t(paletteOffset) - at);
        plane.palette.resize(size_t(plane.paletteCount));
        uint8_t* bytes = reinterpret_cast<uint8_t*>(plane.palette.data());
        if (!withBuffers) {
            archive.Skip(paletteBytes);
        } else if (archive.ReadExact(bytes, paletteBytes)) {
            for (PaletteEntry& entry : plane.palette)
                entry.reserved = 0;
        }
        at = paletteEnd;
    }
    archive.Skip(int64_t(pixelOffset) - at);
    if (withBuffers) {
        ReadBytes(archive, plane.pixels, plane.byteCount);
    } else {
        archive.Skip(plane.byteCount);
    }
    archive.Skip(int64_t(recordSize) - (int64_t(pixelOffset) + plane.byteCount));
    return archive.Failed() ? CodecError::CantRead : CodecError::Ok;
}

// An alpha plane is 8 bits deep and has its image plane's size.
bool FitsAsChannel(const PlaneRecord& image, const PlaneRecord& alpha)
{
    return alpha.bitsPerPixel == 8 && alpha.width == image.width && alpha.height == image.height
        && !(alpha.flags & PlaneHasChannel);
}

void WritePlane(CArchive& archive, const PlaneRecord& plane)
{
    const int count = std::clamp(plane.paletteCount, 0, int(plane.palette.size()));
    const int64_t pixelBytes = std::min<int64_t>(plane.byteCount, int64_t(plane.pixels.size()));
    uint8_t r[kBiRecordHeader] = {};
    PutU32(r + 4, uint32_t(kBiRecordHeader + 4 * int64_t(count) + pixelBytes));
    uint8_t* f = r + 8;
    PutU32(f, uint32_t(plane.kind));
    PutU32(f + 4, uint32_t(plane.flags));
    PutU32(f + 8, uint32_t(plane.style));
    PutU32(f + 12, uint32_t(plane.bitsPerPixel));
    PutU32(f + 16, uint32_t(plane.bytesPerPixel));
    PutU32(f + 20, uint32_t(count));
    PutU32(f + 24, uint32_t(plane.width));
    PutU32(f + 28, uint32_t(plane.height));
    PutU32(f + 32, uint32_t(plane.stride));
    PutU32(f + 36, uint32_t(pixelBytes));
    PutU32(f + 40, uint32_t(plane.offsetX));
    PutU32(f + 44, uint32_t(plane.offsetY));
    PutU32(f + 48, uint32_t(plane.delay));
    PutU32(f + 52, plane.backgroundColor);
    PutU32(f + 56, plane.backgroundIndex);
    PutU32(f + 60, plane.transparentIndex);
    PutU32(f + 64, count >= 1 ? uint32_t(kBiRecordHeader) : 0);
    PutU32(f + 68, pixelBytes >= 1 ? uint32_t(kBiRecordHeader + 4 * count) : 0);
    PutU32(f + 72, uint32_t(plane.resolution));
    PutU32(f + 76, uint32_t(plane.disposal));
    PutU32(f + 80, uint32_t(plane.reserved));
    std::memcpy(f + 84, plane.name.data(), size_t(kPlaneNameLength));
    archive.Write(r, kBiRecordHeader);
    for (int i = 0; i < count; ++i) {
        const PaletteEntry& e = plane.palette[size_t(i)];
        const uint8_t entry[4] = {e.blue, e.green, e.red, 0};
        archive.Write(entry, 4);
    }
    archive.Write(plane.pixels.data(), pixelBytes);
}

// Everything a document takes from a file, checked as it takes it: the
// header and every plane record with its pixels, walked as frames (an image
// plane, then its alpha plane when flagged).
int ReadBiPlanes(CArchive& archive, BiHeader& header, std::vector<PlaneRecord>& planes)
{
    if (const int error = ReadHeader(archive, header))
        return error;
    while (int(planes.size()) < header.planeCount) {
        PlaneRecord plane;
        if (const int error = ReadPlane(archive, plane, true))
            return error;
        planes.push_back(std::move(plane));
    }
    int frames = 0;
    for (size_t i = 0; i < planes.size(); ++i) {
        ++frames;
        planes[i].flags &= ~PlaneIsChannel;
        if (planes[i].flags & PlaneHasChannel) {
            if (i + 1 >= planes.size() || !FitsAsChannel(planes[i], planes[i + 1]))
                return CodecError::CantRead;
            planes[i + 1].flags |= PlaneIsChannel;
            ++i;
        }
    }
    if (frames != header.frameCount)
        return CodecError::CantRead;
    // Planes placed further apart than a plane's side make no canvas.
    PlaneExtent canvas;
    for (const PlaneRecord& plane : planes)
        canvas.Add(plane.offsetX, plane.offsetY, plane.width, plane.height);
    return canvas.Fits() ? CodecError::Ok : CodecError::CantRead;
}

// A decoded-image frame of an image plane, taking its pixels.
void FrameFromPlane(FRAMEINFO& frame, PlaneRecord& plane)
{
    frame.transparentIndex = int(plane.transparentIndex);
    frame.backgroundIndex = int(plane.backgroundIndex);
    frame.resolution = plane.resolution;
    frame.left = plane.offsetX;
    frame.top = plane.offsetY;
    frame.header.width = plane.width;
    frame.header.height = plane.height;
    frame.header.bitCount = uint16_t(plane.bitsPerPixel);
    frame.colorBits = plane.bitsPerPixel;
    frame.paletteCount = plane.paletteCount;
    frame.palette.resize(size_t(4 * plane.paletteCount));
    if (plane.paletteCount > 0)
        std::memcpy(frame.palette.data(), plane.palette.data(), frame.palette.size());
    frame.stride = plane.stride;
    frame.byteCount = plane.byteCount;
    frame.pixels = std::move(plane.pixels);
}

} // namespace

int ImageBoard::ReadBiFile(CArchive& archive)
{
    BiHeader header;
    std::vector<PlaneRecord> planes;
    if (const int error = ReadBiPlanes(archive, header, planes))
        return error;

    Release();
    m_planes = std::move(planes);
    PlanesChangedFrom(0);
    m_frameCount = header.frameCount;
    m_loopWord = header.loopWord;
    m_documentWord = header.documentWord;
    m_imageName = header.name;
    m_workIndex = -1;
    SelectPlane(0, 0, true);
    NormalizeOffsets();
    return CodecError::Ok;
}

int ImageBoard::WriteBiFile(CArchive& archive)
{
    // A file without planes could never be read back.
    if (m_planes.empty() || m_frameCount < 1)
        return CodecError::CantWrite;
    StorePlane();
    uint8_t h[kBiHeaderSize] = {};
    PutU32(h, kBiMagic);
    PutU32(h + 4, kBiVersion);
    PutU32(h + 8, uint32_t(m_canvasWidth));
    PutU32(h + 12, uint32_t(m_canvasHeight));
    PutU32(h + 16, uint32_t(m_frameCount));
    PutU32(h + 20, uint32_t(PlaneCount()));
    PutU32(h + 24, m_loopWord);
    PutU32(h + 28, m_documentWord);
    // The name is local text: cut where a character ends.
    const QByteArray name = LocalPrefix(m_imageName.toLatin1(), kBiImageNameBytes);
    std::memcpy(h + 64, name.constData(), size_t(name.size()));
    archive.Write(h, kBiHeaderSize);
    for (const PlaneRecord& plane : m_planes)
        WritePlane(archive, plane);
    return archive.WriteFailed() ? CodecError::CantWrite : CodecError::Ok;
}

int LoadBi(const QString& path, IMAGEFILEINFO& info, int flags)
{
    info = IMAGEFILEINFO();
    CArchive archive(path);
    if (!archive.Open(QIODevice::ReadOnly))
        return CodecError::CantOpen;
    return ReadBiInfo(archive, info, flags);
}

int ReadBiInfo(CArchive& archive, IMAGEFILEINFO& info, int flags)
{
    info = IMAGEFILEINFO();
    BiHeader header;
    if (const int error = ReadHeader(archive, header))
        return error;
    // For frame 0's pixels nothing after its image plane is read: a file
    // that holds fewer frames than it declares still has its first one.
    const int frames = (flags & (BiFirstFrameOnly | BiFirstPixelsOnly)) ? 1 : header.frameCount;
    info.kind = FileTypeBi;
    info.width = header.width;
    info.height = header.height;
    info.frameCount = (flags & BiFirstPixelsOnly) ? header.frameCount : frames;
    info.framesToUse = frames;
    if (flags & BiHeaderOnly)
        return CodecError::Ok;
    info.frameCapacity = frames;
    info.frames.resize(size_t(frames));
    for (int i = 0; i < frames; ++i) {
        PlaneRecord plane;
        if (const int error = ReadPlane(archive, plane, true)) {
            info = IMAGEFILEINFO();
            return error;
        }
        FrameFromPlane(info.frames[size_t(i)], plane);
        if ((plane.flags & PlaneHasChannel) && i + 1 < frames) {
            PlaneRecord alpha;
            if (const int error = ReadPlane(archive, alpha, false)) {
                info = IMAGEFILEINFO();
                return error;
            }
        }
    }
    return CodecError::Ok;
}
