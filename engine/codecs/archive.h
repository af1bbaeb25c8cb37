#pragma once
// CArchive: the byte stream every image codec reads and writes through.
// It wraps a QIODevice, so files, QSaveFile and in-memory buffers are alike.
// Reads are buffered; once a read comes up short the archive stays failed and
// every later read returns nothing, so a reader may check once. Writes made
// through a path go to a QSaveFile that replaces the file only when Close()
// finds every write complete.

#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class CArchive {
public:
    // Works on an open device it does not own.
    explicit CArchive(QIODevice* device);
    // Opened later with Open(); reading uses a QFile, writing a QSaveFile.
    explicit CArchive(const QString& path);
    virtual ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool Open(QIODevice::OpenMode mode);
    // Ends the stream. For a path opened for writing this commits the file
    // when every write succeeded (true) and discards it otherwise (false).
    // An archive destroyed without Close() discards what it wrote.
    bool Close();

    // Count of bytes read; a short count leaves the archive failed.
    int64_t Read(void* buffer, int64_t n);
    // Count of bytes accepted; any failure is remembered for Close().
    int64_t Write(const void* buffer, int64_t n);
    // n < 1 returns 0; otherwise the count passed over.
    int64_t Skip(int64_t n);
    // Goes back to an earlier Position() so its bytes are read again; false
    // (and failed) on a device that cannot seek, unless the bytes are still
    // in the buffer.
    bool Rewind(int64_t position);
    bool CanRewind() const { return m_device && !m_device->isSequential(); }

    // Exact reads: false (and failed) when the stream ends first.
    bool ReadExact(void* buffer, int64_t n) { return Read(buffer, n) == n; }
    // -1 at the end.
    int ReadByte();
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadI32(int32_t& value);
    bool WriteByte(uint8_t value) { return Write(&value, 1) == 1; }
    bool WriteU16(uint16_t value);
    bool WriteU32(uint32_t value);

    bool Failed() const { return m_readFailed; }
    bool WriteFailed() const { return m_writeFailed; }
    // Bytes that can still be read; -1 when the device cannot tell.
    int64_t BytesLeft() const;
    // Bytes read or written so far.
    int64_t Position() const { return m_position; }

private:
    bool Refill();
    bool FlushWrites();

    QIODevice* m_device = nullptr;
    std::unique_ptr<QIODevice> m_owned;
    QString m_path;
    bool m_saving = false;
    bool m_readFailed = false;
    bool m_writeFailed = false;
    int64_t m_position = 0;
    std::vector<uint8_t> m_buffer;
    // Reading: the buffer holds the bytes from Position() - m_bufferPos on.
    size_t m_bufferPos = 0;     // next unread byte
    size_t m_bufferEnd = 0;     // end of buffered bytes (reading)
};
