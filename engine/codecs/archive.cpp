/*
 * Buffers a QIODevice through one 64 KiB vector that serves in turn for reading and writing. Reads
 * fill it with Refill and hand out bytes from m_bufferPos to m_bufferEnd; writes pile bytes up to
 * m_bufferEnd, and FlushWrites pushes them to the device. m_saving decides which role the buffer
 * plays, and m_position counts every byte passed either way, so Rewind can find bytes that are
 * still buffered. An archive built from a path owns its QFile or QSaveFile through m_owned, and
 * Close flushes, then commits or cancels the save. The failure flags stay set until Open clears
 * them.
 */
#include "engine/codecs/archive.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

namespace {
// One size serves both directions; when the buffer is empty, a read of at least this many bytes
// goes straight to the device.
constexpr size_t kBufferSize = 64 * 1024;
}

CArchive::CArchive(QIODevice* device)
    : m_device(device)
{
    // A device open only for writing starts in saving mode; any other device starts out reading,
    // and the first Write switches it to saving.
    m_saving = device && device->isWritable() && !device->isReadable();
}

CArchive::CArchive(const QString& path)
    : m_path(path)
{
}

CArchive::~CArchive()
{
    // A save that was never closed is abandoned: the old file stays whole.
    if (auto* save = qobject_cast<QSaveFile*>(m_owned.get()))
        save->cancelWriting();
    Close();
}

bool CArchive::Open(QIODevice::OpenMode mode)
{
    // An archive that already holds a device, borrowed or opened, cannot be opened again.
    if (m_device)
        return false;
    m_readFailed = false;
    m_writeFailed = false;
    m_position = 0;
    if (mode & QIODevice::WriteOnly) {
        // Writing goes to a QSaveFile, so the target is replaced only when Close commits it.
        auto file = std::make_unique<QSaveFile>(m_path);
        if (!file->open(QIODevice::WriteOnly))
            return false;
        m_owned = std::move(file);
        m_saving = true;
    } else {
        auto file = std::make_unique<QFile>(m_path);
        if (!file->open(QIODevice::ReadOnly))
            return false;
        m_owned = std::move(file);
        m_saving = false;
    }
    m_device = m_owned.get();
    return true;
}

bool CArchive::Close()
{
    // A second Close reports the first one's outcome through the latched m_writeFailed.
    if (!m_device)
        return !m_writeFailed;
    // Buffered bytes must reach the device before a commit; a failed flush turns the commit into a
    // cancel, so a partial file never replaces the old one.
    bool ok = FlushWrites() && !m_writeFailed;
    // A borrowed device (m_owned empty) is left open; only owned devices are closed and freed.
    if (m_owned) {
        if (auto* save = qobject_cast<QSaveFile*>(m_owned.get())) {
            if (ok)
                ok = save->commit();
            else
                save->cancelWriting();
            if (!ok)
                m_writeFailed = true;
        } else {
            m_owned->close();
        }
        m_owned.reset();
    }
    m_device = nullptr;
    m_buffer.clear();
    m_bufferPos = m_bufferEnd = 0;
    return ok;
}

bool CArchive::Refill()
{
    if (!m_device || m_saving)
        return false;
    // Resizing only when the size differs keeps the vector's storage from one refill to the next.
    if (m_buffer.size() != kBufferSize)
        m_buffer.resize(kBufferSize);
    const qint64 got = m_device->read(reinterpret_cast<char*>(m_buffer.data()), qint64(kBufferSize));
    m_bufferPos = 0;
    // A read error (-1) and the end of the stream (0) both leave the buffer empty and return
    // false.
    m_bufferEnd = got > 0 ? size_t(got) : 0;
    return m_bufferEnd > 0;
}

int64_t CArchive::Read(void* buffer, int64_t n)
{
    if (n <= 0 || m_readFailed || !m_device)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t done = 0;
    while (done < n) {
        if (m_bufferPos == m_bufferEnd) {
            // Large reads bypass the buffer.
            if (n - done >= int64_t(kBufferSize) && !m_saving) {
                m_bufferPos = m_bufferEnd = 0;
                const qint64 got = m_device->read(reinterpret_cast<char*>(out + done), n - done);
                if (got <= 0)
                    break;
                done += got;
                continue;
            }
            if (!Refill())
                break;
        }
        const size_t take = size_t(std::min<int64_t>(n - done, int64_t(m_bufferEnd - m_bufferPos)));
        std::memcpy(out + done, m_buffer.data() + m_bufferPos, take);
        m_bufferPos += take;
        done += int64_t(take);
    }
    m_position += done;
    // Any short read latches m_readFailed, after which Read and Skip return 0 and Rewind returns
    // false.
    if (done < n)
        m_readFailed = true;
    return done;
}

int CArchive::ReadByte()
{
    // A buffered byte is served directly; otherwise Read refills the buffer and counts the byte.
    if (m_bufferPos < m_bufferEnd) {
        ++m_position;
        return m_buffer[m_bufferPos++];
    }
    uint8_t byte = 0;
    return Read(&byte, 1) == 1 ? byte : -1;
}

bool CArchive::ReadU16(uint16_t& value)
{
    uint8_t b[2];
    if (!ReadExact(b, 2))
        return false;
    value = uint16_t(b[0] | b[1] << 8);
    return true;
}

bool CArchive::ReadU32(uint32_t& value)
{
    uint8_t b[4];
    if (!ReadExact(b, 4))
        return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool CArchive::ReadI32(int32_t& value)
{
    uint32_t u = 0;
    if (!ReadU32(u))
        return false;
    value = int32_t(u);
    return true;
}

int64_t CArchive::Skip(int64_t n)
{
    if (n < 1 || m_readFailed || !m_device)
        return 0;
    // Bytes still in the buffer are used first, and QIODevice::skip passes over the rest after the
    // buffer is emptied.
    int64_t done = std::min<int64_t>(n, int64_t(m_bufferEnd - m_bufferPos));
    m_bufferPos += size_t(done);
    if (done < n) {
        m_bufferPos = m_bufferEnd = 0;
        const qint64 got = m_device->skip(n - done);
        if (got > 0)
            done += got;
    }
    m_position += done;
    if (done < n)
        m_readFailed = true;
    return done;
}

bool CArchive::Rewind(int64_t position)
{
    if (m_readFailed || !m_device || m_saving || position < 0 || position > m_position)
        return false;
    const int64_t back = m_position - position;
    // Going back no further than m_bufferPos only moves the cursor, which works even on a
    // sequential device: with m_position 1000 and m_bufferPos 300, Rewind(800) sets m_bufferPos to
    // 100.
    if (back <= int64_t(m_bufferPos)) {
        m_bufferPos -= size_t(back);
        m_position = position;
        return true;
    }
    // The device is ahead of m_position by the unread buffered bytes, so subtracting those and the
    // distance back gives the device offset of the wanted byte.
    const int64_t devicePos = m_device->pos() - int64_t(m_bufferEnd - m_bufferPos) - back;
    if (!CanRewind() || devicePos < 0 || !m_device->seek(devicePos)) {
        m_readFailed = true;
        return false;
    }
    m_bufferPos = m_bufferEnd = 0;
    m_position = position;
    return true;
}

int64_t CArchive::BytesLeft() const
{
    // A sequential device has no size, so callers such as ReadBytes fall back to reading in
    // pieces.
    if (!m_device || m_device->isSequential())
        return -1;
    // Unread buffered bytes count as left, because the device position has already moved past
    // them.
    return std::max<int64_t>(0, m_device->size() - m_device->pos()) + int64_t(m_bufferEnd - m_bufferPos);
}

int64_t CArchive::Write(const void* buffer, int64_t n)
{
    if (n <= 0 || !m_device)
        return 0;
    if (m_writeFailed)
        return 0;
    // Writing marks the archive as saving, which stops Refill and Rewind and lets FlushWrites act.
    m_saving = true;
    const auto* in = static_cast<const uint8_t*>(buffer);
    if (m_buffer.size() != kBufferSize) {
        m_buffer.resize(kBufferSize);
        m_bufferEnd = 0;
    }
    int64_t done = 0;
    while (done < n) {
        // A full buffer is flushed before more bytes go in; if the flush fails the loop stops, and
        // the short count tells the caller.
        if (m_bufferEnd == kBufferSize && !FlushWrites())
            break;
        const size_t take = size_t(std::min<int64_t>(n - done, int64_t(kBufferSize - m_bufferEnd)));
        std::memcpy(m_buffer.data() + m_bufferEnd, in + done, take);
        m_bufferEnd += take;
        done += int64_t(take);
    }
    // The count includes accepted bytes that are still waiting in the buffer.
    m_position += done;
    return done;
}

bool CArchive::FlushWrites()
{
    if (!m_saving || m_bufferEnd == 0 || !m_device)
        return !m_writeFailed;
    const char* data = reinterpret_cast<const char*>(m_buffer.data());
    qint64 left = qint64(m_bufferEnd);
    // QIODevice::write may take fewer bytes than offered, so the loop continues until all are out
    // or a write returns 0 or -1.
    while (left > 0) {
        const qint64 put = m_device->write(data, left);
        if (put <= 0) {
            m_writeFailed = true;
            break;
        }
        data += put;
        left -= put;
    }
    // The buffer is emptied even after a failure; the latched m_writeFailed then makes Close
    // cancel the save.
    m_bufferEnd = 0;
    return !m_writeFailed;
}

bool CArchive::WriteU16(uint16_t value)
{
    // Little-endian, low byte first, matching ReadU16 and ReadU32.
    const uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    return Write(b, 2) == 2;
}

bool CArchive::WriteU32(uint32_t value)
{
    const uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return Write(b, 4) == 4;
}
