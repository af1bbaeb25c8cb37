#include "jpeg_scans.h"

#include <algorithm>
#include <cstdint>

namespace codectest {

namespace {

// JPEG entropy bits, most significant first, 0xFF stuffed.
class MsbBits {
public:
    void Put(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = (m_byte << 1) | ((value >> i) & 1);
            if (++m_used == 8) {
                m_bytes += char(m_byte);
                if (m_byte == 0xFF)
                    m_bytes += char(0);
                m_byte = 0;
                m_used = 0;
            }
        }
    }
    QByteArray Done()
    {
        while (m_used)
            Put(1, 1);
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    uint32_t m_byte = 0;
    int m_used = 0;
};

QByteArray Be16(int value)
{
    return QByteArray(1, char(value >> 8)) + char(value);
}

QByteArray Segment(int marker, const QByteArray& data)
{
    return QByteArray(1, char(0xFF)) + char(marker) + Be16(int(data.size()) + 2) + data;
}

// The header of a scan of one component, tables 0: the band, then the bit
// position before (Ah) and after (Al) the scan.
QByteArray ScanHeader(int start, int end, int before, int after, int component = 1)
{
    return Segment(0xDA, QByteArray(1, '\x01') + char(component) + '\0' + char(start) + char(end)
                             + char(before << 4 | after));
}

} // namespace

QByteArray GreyJpegOfScans(int side, JpegScan kind, int count, bool arithmetic, bool empty)
{
    QByteArray jpeg("\xFF\xD8", 2);
    jpeg += Segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\x01'));
    const bool sequential = kind == JpegScan::Sequential;
    // Baseline or progressive; arithmetic-coded, sequential or progressive.
    const int frame = arithmetic ? (sequential ? 0xC9 : 0xCA) : (sequential ? 0xC0 : 0xC2);
    // A sequential frame of one component takes one scan: three, so that
    // its scans may each hold one.
    const QByteArray components = sequential ? QByteArray("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10)
                                             : QByteArray("\x01\x01\x11\x00", 4);
    jpeg += Segment(frame, QByteArray(1, char(8)) + Be16(side) + Be16(side) + components);
    if (!arithmetic) {
        // One code each, '0': a DC difference of 0; an end-of-band run of
        // 16384 and 14 bits more.
        QByteArray counts(16, '\0');
        counts[0] = 1;
        jpeg += Segment(0xC4, QByteArray(1, '\x00') + counts + QByteArray(1, '\0') + QByteArray(1, '\x10') + counts
                                   + QByteArray(1, '\xE0'));
    }
    const int64_t blocks = int64_t((side + 7) / 8) * ((side + 7) / 8);
    // A bit a block: a difference of 0, or a refinement bit of 0; in a
    // sequential scan, an end of block after it.
    const auto bitEach = [&] {
        MsbBits bits;
        for (int64_t b = 0; b < blocks; ++b)
            bits.Put(0, sequential ? 2 : 1);
        return bits.Done();
    };
    const bool dcRefined = kind == JpegScan::DcRefinement;
    jpeg += ScanHeader(0, 0, 0, dcRefined ? 1 : 0, sequential ? 3 : 1);
    if (!arithmetic)
        jpeg += bitEach();
    QByteArray scan;
    switch (kind) {
    case JpegScan::DcFirst:
    case JpegScan::Sequential: scan = ScanHeader(0, 0, 0, 0); break;
    case JpegScan::DcRefinement: scan = ScanHeader(0, 0, 1, 0); break;
    case JpegScan::AcFirst: scan = ScanHeader(1, 63, 0, 0); break;
    case JpegScan::AcRefinement: scan = ScanHeader(1, 63, 1, 0); break;
    }
    if (!arithmetic) {
        if (kind == JpegScan::DcFirst || kind == JpegScan::DcRefinement || sequential) {
            scan += bitEach();
        } else if (!empty) {
            MsbBits runs;
            for (int64_t left = blocks; left > 0; left -= 32767) {
                runs.Put(0, 1);
                runs.Put(uint32_t(std::min<int64_t>(left, 32767) - 16384), 14);
            }
            scan += runs.Done();
        }
    }
    return jpeg + scan.repeated(count) + QByteArray("\xFF\xD9", 2);
}

} // namespace codectest
