#pragma once
// Bytes in memory as a stream that cannot tell its size, as a pipe: the
// codec tests and the fuzzers read through it what files cannot show.

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <functional>

class PipeDevice : public QIODevice {
public:
    // The bytes must outlive the device.
    explicit PipeDevice(const QByteArray& bytes) : m_bytes(bytes) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

    // Called each time a reader asks for bytes.
    std::function<void()> onRead;

protected:
    qint64 readData(char* data, qint64 max) override
    {
        if (onRead)
            onRead();
        const qint64 n = std::min<qint64>(max, m_bytes.size() - m_at);
        if (n <= 0)
            return -1;
        std::memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};
