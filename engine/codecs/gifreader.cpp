// GIF reader. Each image's data sub-blocks are measured first, since their
// size bounds what the image can decode to, then decoded by LZW as they are
// read again, straight into the frame's bottom-up rows.

#include "engine/codecs/archive.h"
#include "engine/codecs/borderinfo.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/rowkernels.h"
#include "foundation/core/pathutil.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int kMaxCodes = 4096;
// A code of b bits stands for a string shorter than 2^b, and 2^b / b grows
// with b: no bit of data yields more than kMaxCodes / 12 pixels.
constexpr int64_t kMaxPixelsPerDataByte = 8 * kMaxCodes / 12 + 1;

// Reads data sub-blocks up to the terminator: keeps at most `keep` bytes in
// out (bytes or text, grown a block at a time) and passes over the rest;
// bytes (when given) counts them all. False where the file ends first; out
// then holds what came.
template <class Bytes>
bool ReadSubBlocks(CArchive& archive, Bytes& out, size_t keep, int64_t* bytes = nullptr)
{
    for (;;) {
        const int size = archive.ReadByte();
        if (size < 0)
            return false;
        if (size == 0)
            return true;
        if (bytes)
            *bytes += size;
        const size_t kept = size_t(out.size());
        const size_t take = std::min(size_t(size), keep - std::min(keep, kept));
        out.resize(kept + take);
        const int64_t got = archive.Read(out.data() + kept, int64_t(take));
        if (got != int64_t(take)) {
            out.resize(kept + size_t(std::max<int64_t>(got, 0)));
            return false;
        }
        if (archive.Skip(int64_t(size - take)) != int64_t(size - take))
            return false;
    }
}

// Passes over data sub-blocks up to the terminator, counting their bytes.
bool MeasureSubBlocks(CArchive& archive, int64_t& bytes)
{
    std::vector<uint8_t> none;
    bytes = 0;
    return ReadSubBlocks(archive, none, 0, &bytes);
}

bool SkipSubBlocks(CArchive& archive)
{
    int64_t bytes = 0;
    return MeasureSubBlocks(archive, bytes);
}

bool ReadPalette(CArchive& archive, int count, std::vector<uint8_t>& palette)
{
    uint8_t rgb[256 * 3];
    if (!archive.ReadExact(rgb, 3 * count))
        return false;
    palette.assign(size_t(4 * count), 0);
    for (int i = 0; i < count; ++i) {
        palette[size_t(4 * i)] = rgb[3 * i + 2];
        palette[size_t(4 * i + 1)] = rgb[3 * i + 1];
        palette[size_t(4 * i + 2)] = rgb[3 * i];
    }
    return true;
}

struct PendingControl {
    bool present = false;
    uint16_t flags = 0;
    int delay = 0;
    int transparentIndex = 0;
};

// The bytes of an image's data sub-blocks a block at a time: read from the
// archive as the decoder asks for them, or from a buffer gathered first.
class DataBlocks {
public:
    explicit DataBlocks(CArchive& archive) : m_archive(&archive) {}
    DataBlocks(const uint8_t* data, size_t size) : m_memory(data), m_size(int64_t(size)) {}

    // The next block; false at the terminator or where the file ends.
    bool Next(const uint8_t*& begin, const uint8_t*& end)
    {
        if (m_done)
            return false;
        if (!m_archive) {
            m_done = true;
            begin = m_memory;
            end = m_memory + m_size;
            return m_size > 0;
        }
        const int size = m_archive->ReadByte();
        if (size > 0 && m_archive->ReadExact(m_block, size)) {
            begin = m_block;
            end = m_block + size;
            return true;
        }
        m_done = true;
        m_cut = size != 0;
        return false;
    }
    // Passes over what the decoder left, up to the terminator.
    void Finish()
    {
        const uint8_t* begin;
        const uint8_t* end;
        while (Next(begin, end)) {
        }
    }
    bool Cut() const { return m_cut; }

private:
    CArchive* m_archive = nullptr;
    const uint8_t* m_memory = nullptr;
    int64_t m_size = 0;
    bool m_done = false;
    bool m_cut = false;
    uint8_t m_block[255];
};

// The frame's rows in the order the data fills them (interlaced or not),
// stored bottom-up; packed frames are filled one index a byte and packed as
// each row completes. A frame not kept is decoded into one scratch row.
class FrameRows {
public:
    FrameRows(FRAMEINFO& frame, bool interlaced, std::vector<uint8_t>& scratch, bool keep)
        : m_frame(frame), m_interlaced(interlaced), m_packed(keep && frame.BitCount() < 8)
    {
        if (m_packed || !keep) {
            scratch.resize(size_t(frame.Width()));
            m_scratch = scratch.data();
        }
    }
    int Width() const { return m_frame.Width(); }
    uint8_t* Current() const
    {
        return m_scratch ? m_scratch : m_frame.pixels.data() + int64_t(m_frame.Height() - 1 - m_y) * m_frame.stride;
    }
    // Ends the current row; false when it was the last.
    bool Next()
    {
        if (m_packed)
            PackRow(m_frame.pixels.data() + int64_t(m_frame.Height() - 1 - m_y) * m_frame.stride, m_scratch,
                    m_frame.Width(), m_frame.BitCount());
        if (++m_done == m_frame.Height())
            return false;
        static constexpr int kPassStart[4] = {0, 4, 2, 1};
        static constexpr int kPassStep[4] = {8, 8, 4, 2};
        if (!m_interlaced) {
            ++m_y;
            return true;
        }
        m_y += kPassStep[m_pass];
        while (m_y >= m_frame.Height() && m_pass < 3) {
            ++m_pass;
            m_y = kPassStart[m_pass];
        }
        return true;
    }

private:
    FRAMEINFO& m_frame;
    bool m_interlaced;
    bool m_packed;
    uint8_t* m_scratch = nullptr;
    int m_y = 0;
    int m_pass = 0;
    int m_done = 0;
};

class LzwDecoder {
public:
    // Decodes into the rows up to the end code or the end of the data;
    // returns the pixels produced (at most need) or -1 for a bad code. Codes
    // after the last row still build the table and are checked, their pixels
    // dropped. used gathers every index written: each one is the first index
    // of some string written, so those suffice.
    int64_t Decode(DataBlocks& data, int minCodeSize, FrameRows& rows, int64_t need, unsigned& used)
    {
        const int clear = 1 << minCodeSize;
        const int end = clear + 1;
        for (int i = 0; i < clear; ++i) {
            m_suffix[i] = uint8_t(i);
            m_first[i] = uint8_t(i);
            m_length[i] = 1;
        }
        int codeSize = minCodeSize + 1;
        int mask = (1 << codeSize) - 1;
        int nextFree = clear + 2;
        int previous = -1;
        uint64_t bits = 0;
        int bitCount = 0;
        const uint8_t* in = nullptr;
        const uint8_t* inEnd = nullptr;
        const int width = rows.Width();
        uint8_t* row = rows.Current();
        int x = 0;
        int64_t pos = 0;
        bool full = false;
        for (;;) {
            while (bitCount < codeSize) {
                if (in == inEnd && !data.Next(in, inEnd))
                    return std::min(pos, need);
                bits |= uint64_t(*in++) << bitCount;
                bitCount += 8;
            }
            const int code = int(bits & uint64_t(mask));
            bits >>= codeSize;
            bitCount -= codeSize;
            if (code == clear) {
                codeSize = minCodeSize + 1;
                mask = (1 << codeSize) - 1;
                nextFree = clear + 2;
                previous = -1;
                continue;
            }
            if (code == end)
                break;
            if (code > nextFree || (code == nextFree && previous < 0))
                return -1;
            if (previous >= 0 && nextFree < kMaxCodes) {
                m_prefix[nextFree] = uint16_t(previous);
                m_first[nextFree] = m_first[previous];
                m_suffix[nextFree] = code == nextFree ? m_first[previous] : m_first[code];
                m_length[nextFree] = uint16_t(m_length[previous] + 1);
                ++nextFree;
                if (nextFree > mask && codeSize < 12) {
                    ++codeSize;
                    mask = (1 << codeSize) - 1;
                }
            }
            previous = code;
            if (full)
                continue;
            const int length = m_length[code];
            // A string that ends inside the row is written there backwards;
            // one that reaches the row's end goes through the string buffer.
            const bool inRow = length < width - x;
            uint8_t* p = (inRow ? row + x : m_string) + length - 1;
            int c = code;
            while (c >= clear) {
                *p-- = m_suffix[c];
                c = m_prefix[c];
            }
            *p = uint8_t(c);
            used |= unsigned(c);
            pos += length;
            if (inRow) {
                x += length;
                continue;
            }
            const uint8_t* s = m_string;
            for (int left = length; left > 0;) {
                const int take = std::min(left, width - x);
                std::memcpy(row + x, s, size_t(take));
                s += take;
                left -= take;
                x += take;
                if (x == width) {
                    if (!rows.Next()) {
                        full = true;
                        break;
                    }
                    row = rows.Current();
                    x = 0;
                }
            }
        }
        return std::min(pos, need);
    }

private:
    uint16_t m_prefix[kMaxCodes] = {};
    uint8_t m_suffix[kMaxCodes] = {};
    uint8_t m_first[kMaxCodes] = {};
    uint16_t m_length[kMaxCodes] = {};
    uint8_t m_string[kMaxCodes] = {};
};

class GifReader {
public:
    GifReader(CArchive& archive, IMAGEFILEINFO& info, BORDERINFO* border, int flags)
        : m_archive(archive), m_info(info), m_border(border), m_flags(flags) {}
    int Read();

private:
    int ReadImage(FRAMEINFO& frame, bool keepPixels);
    int ReadExtension();

    CArchive& m_archive;
    IMAGEFILEINFO& m_info;
    BORDERINFO* m_border;
    int m_flags;
    int m_globalBits = 0;
    int m_versionDigit = 0;
    int64_t m_decodedBytes = 0;
    PendingControl m_control;
    std::unique_ptr<LzwDecoder> m_lzw;
    std::vector<uint8_t> m_data;        // gathered data, where the archive cannot go back
    std::vector<uint8_t> m_rowIndexes;  // one row of a packed frame
};

int GifReader::Read()
{
    uint8_t header[13];
    if (!m_archive.ReadExact(header, 13))
        return CodecError::CantRead;
    if (std::memcmp(header, "GIF", 3) != 0)
        return CodecError::NotGif;
    m_versionDigit = header[4] - '0';
    const uint8_t packed = header[10];
    m_globalBits = (packed & 7) + 1;
    m_info.kind = FileTypeGif;
    m_info.width = header[6] | header[7] << 8;
    m_info.height = header[8] | header[9] << 8;
    if (packed & 0x80) {
        if (!ReadPalette(m_archive, 1 << m_globalBits, m_info.globalPalette))
            return CodecError::CantRead;
        m_info.globalCount = 1 << m_globalBits;
    }
    if (m_flags & GifHeaderOnly) {
        m_info.globalPalette.clear();
        m_info.framesToUse = 1;
        return CodecError::Ok;
    }

    m_lzw = std::make_unique<LzwDecoder>();
    for (;;) {
        const int introducer = m_archive.ReadByte();
        // Many files end after their last whole frame without the trailer.
        if (introducer < 0) {
            if (m_info.frames.empty())
                return CodecError::CantRead;
            break;
        }
        if (introducer == 0x3B)
            break;
        if (introducer == 0x21) {
            // Only the end of the file cuts an extension short.
            if (ReadExtension() != CodecError::Ok) {
                if (m_info.frames.empty())
                    return CodecError::CantRead;
                break;
            }
            continue;
        }
        // Stray bytes between blocks (padding some writers leave) are passed over.
        if (introducer != 0x2C)
            continue;
        if (int(m_info.frames.size()) >= kMaxGifFrames)
            return CodecError::NoMemory;
        FRAMEINFO frame;
        frame.resolution = 72;
        const bool keepPixels = !(m_flags & GifFirstPixelsOnly) || m_info.frames.empty();
        if (const int error = ReadImage(frame, keepPixels)) {
            if (error == CodecError::GifDecode)
                qWarning("Gif decoding error");
            return error;
        }
        // A Graphic Control Extension belongs to the next image only.
        if (m_control.present) {
            frame.flags = m_control.flags;
            frame.delay = m_control.delay;
            frame.transparentIndex = m_control.transparentIndex;
        }
        m_control = PendingControl();
        m_info.frames.push_back(std::move(frame));
        if (m_flags & GifFirstFrameOnly)
            break;
    }
    m_info.frameCount = int(m_info.frames.size());
    m_info.frameCapacity = m_info.frameCount;
    if (m_info.frameCount == 0) {
        m_info.globalPalette.clear();
        m_info.globalCount = 0;
    }
    m_info.framesToUse = (m_flags & GifFirstFrameOnly) ? 1 : m_info.frameCount;
    return CodecError::Ok;
}

int GifReader::ReadExtension()
{
    if (m_versionDigit <= 8)
        m_info.versionDigit = m_versionDigit;
    const int label = m_archive.ReadByte();
    if (label < 0)
        return CodecError::CantRead;
    std::vector<uint8_t> data;
    switch (label) {
    case 0xF9: {
        if (!ReadSubBlocks(m_archive, data, 4))
            return CodecError::CantRead;
        if (data.size() == 4) {
            m_control.present = true;
            m_control.flags = data[0];
            m_control.delay = data[1] | data[2] << 8;
            m_control.transparentIndex = data[3];
        }
        return CodecError::Ok;
    }
    case 0xFE:
        // The comment is the image's name, which only the editor keeps.
        if (m_flags & (GifFirstFrameOnly | GifFirstPixelsOnly))
            return SkipSubBlocks(m_archive) ? CodecError::Ok : CodecError::CantRead;
        // Read straight into the text, which gives back what it did not fill.
        m_info.comment.clear();
        if (!ReadSubBlocks(m_archive, m_info.comment, size_t(-1))) {
            m_info.comment.clear();
            return CodecError::CantRead;
        }
        m_info.comment.squeeze();
        return CodecError::Ok;
    case 0x01:
        // Plain text takes the pending control block with it.
        m_control = PendingControl();
        return SkipSubBlocks(m_archive) ? CodecError::Ok : CodecError::CantRead;
    case 0xFF: {
        const int size = m_archive.ReadByte();
        if (size < 0)
            return CodecError::CantRead;
        uint8_t id[255];
        if (!m_archive.ReadExact(id, size))
            return CodecError::CantRead;
        if (size == 11 && std::memcmp(id, "Kvenstal", 8) == 0) {
            // A description the file cuts short counts as far as it came.
            const bool whole = ReadSubBlocks(m_archive, data, 256);
            if (!data.empty() && m_border)
                DecodeBorderBlock(reinterpret_cast<const char*>(data.data()), int(data.size()), *m_border);
            return whole ? CodecError::Ok : CodecError::CantRead;
        }
        if (size == 11 && std::memcmp(id, "NETSCAPE2.0", 11) == 0) {
            if (!ReadSubBlocks(m_archive, data, 3))
                return CodecError::CantRead;
            if (data.size() == 3 && (data[0] & 7) == 1) {
                m_info.loopFlags |= 1;
                m_info.loopCount = data[1] | data[2] << 8;
            }
            return CodecError::Ok;
        }
        return SkipSubBlocks(m_archive) ? CodecError::Ok : CodecError::CantRead;
    }
    default:
        return SkipSubBlocks(m_archive) ? CodecError::Ok : CodecError::CantRead;
    }
}

int GifReader::ReadImage(FRAMEINFO& frame, bool keepPixels)
{
    uint8_t descriptor[9];
    if (!m_archive.ReadExact(descriptor, 9))
        return CodecError::CantRead;
    const int width = descriptor[4] | descriptor[5] << 8;
    const int height = descriptor[6] | descriptor[7] << 8;
    const uint8_t packed = descriptor[8];
    frame.left = descriptor[0] | descriptor[1] << 8;
    frame.top = descriptor[2] | descriptor[3] << 8;
    frame.header.width = width;
    frame.header.height = height;
    int colorBits = m_globalBits;
    if (packed & 0x80) {
        colorBits = (packed & 7) + 1;
        if (!ReadPalette(m_archive, 1 << colorBits, frame.palette))
            return CodecError::CantRead;
        frame.paletteCount = 1 << colorBits;
    }
    frame.colorBits = colorBits;
    frame.header.bitCount = uint16_t(BitCountForColorBits(colorBits));
    if (width <= 0 || height <= 0)
        return CodecError::CantRead;

    const int minCodeSize = m_archive.ReadByte();
    if (minCodeSize < 0)
        return CodecError::CantRead;
    if (minCodeSize < 2 || minCodeSize > 8)
        return CodecError::GifDecode;
    const int64_t pixelCount = int64_t(width) * height;
    // Data that cannot decode to every pixel means a cut frame, so nothing is
    // allocated before the frame's own data is known to be whole and large
    // enough: its sub-blocks are measured and then read again, or gathered
    // first where the archive cannot go back.
    DataBlocks blocks(m_archive);
    int64_t dataBytes = 0;
    if (m_archive.CanRewind()) {
        const int64_t start = m_archive.Position();
        if (!MeasureSubBlocks(m_archive, dataBytes) || !m_archive.Rewind(start))
            return CodecError::CantRead;
    } else {
        m_data.clear();
        if (!ReadSubBlocks(m_archive, m_data, size_t(-1)))
            return CodecError::CantRead;
        dataBytes = int64_t(m_data.size());
        blocks = DataBlocks(m_data.data(), m_data.size());
    }
    if (pixelCount > dataBytes * kMaxPixelsPerDataByte)
        return CodecError::CantRead;
    frame.stride = int(FrameStride(width, frame.BitCount()));
    frame.byteCount = int64_t(frame.stride) * height;
    m_decodedBytes += frame.byteCount;
    if (m_decodedBytes > kMaxDecodedBytes)
        return CodecError::NoMemory;
    if (keepPixels) {
        try {
            frame.pixels.assign(size_t(frame.byteCount), 0);
        } catch (const std::bad_alloc&) {
            return CodecError::NoMemory;
        }
    }
    unsigned used = 0;
    FrameRows rows(frame, packed & 0x40, m_rowIndexes, keepPixels);
    const int64_t produced = m_lzw->Decode(blocks, minCodeSize, rows, pixelCount, used);
    blocks.Finish();
    if (blocks.Cut())
        return CodecError::CantRead;
    if (produced < 0)
        return CodecError::GifDecode;
    if (produced < pixelCount)
        return CodecError::CantRead;
    // Every index must lie inside the frame's palette of 2^colorBits entries.
    if (used >> colorBits)
        return CodecError::GifDecode;
    return CodecError::Ok;
}

} // namespace

int ReadGif(CArchive& archive, IMAGEFILEINFO& info, BORDERINFO* border, int flags)
{
    info = IMAGEFILEINFO();
    GifReader reader(archive, info, border, flags);
    const int error = reader.Read();
    if (error != CodecError::Ok)
        info = IMAGEFILEINFO();
    return error;
}

int LoadGif(const QString& path, IMAGEFILEINFO& info, BORDERINFO* border, int flags)
{
    CArchive archive(path);
    if (!archive.Open(QIODevice::ReadOnly))
        return CodecError::GifCantOpen;
    info.versionDigit = 0;
    return ReadGif(archive, info, border, flags);
}

int ReadBorderInfo(CArchive& archive, BORDERINFO& border)
{
    uint8_t header[13];
    if (!archive.ReadExact(header, 13))
        return CodecError::CantRead;
    if (std::memcmp(header, "GIF", 3) != 0 || header[4] != '9')
        return CodecError::NotGif;
    if (header[10] & 0x80) {
        const int64_t bytes = 3 * (int64_t(1) << ((header[10] & 7) + 1));
        if (archive.Skip(bytes) != bytes)
            return CodecError::CantRead;
    }
    const int screenWidth = header[6] | header[7] << 8;
    const int screenHeight = header[8] | header[9] << 8;
    // The file ends before any image, wherever it ends: this scan reports 23.
    constexpr int kEnded = CodecError::GifEncode;
    for (;;) {
        const int introducer = archive.ReadByte();
        if (introducer < 0)
            return kEnded;
        if (introducer == 0x2C || introducer == 0x3B)
            return -1;
        if (introducer != 0x21)
            continue;
        const int label = archive.ReadByte();
        if (label < 0)
            return kEnded;
        if (label != 0xFF) {
            if (!SkipSubBlocks(archive))
                return kEnded;
            continue;
        }
        const int size = archive.ReadByte();
        uint8_t id[255];
        if (size < 0 || !archive.ReadExact(id, size))
            return kEnded;
        if (size != 11 || std::memcmp(id, "Kvenstal", 8) != 0) {
            if (!SkipSubBlocks(archive))
                return kEnded;
            continue;
        }
        // A description the file cuts short counts as far as it came.
        std::vector<uint8_t> data;
        const bool whole = ReadSubBlocks(archive, data, 256);
        if (!DecodeBorderBlock(reinterpret_cast<const char*>(data.data()), int(data.size()), border)) {
            if (!whole)
                return kEnded;
            continue;
        }
        if (border.type == kBorderTile) {
            border.width = screenWidth;
            border.height = screenHeight;
        } else {
            border.width = int32_t(int64_t(screenWidth) - border.insetLeft - border.insetRight);
            border.height = int32_t(int64_t(screenHeight) - border.insetTop - border.insetBottom);
        }
        return CodecError::Ok;
    }
}

int ReadBorderInfo(const QString& path, BORDERINFO& border)
{
    CArchive archive(path);
    if (!archive.Open(QIODevice::ReadOnly))
        return CodecError::GifCantOpen;
    return ReadBorderInfo(archive, border);
}
