/*
 * Exercises CArchive, a buffered reader and writer over either a QIODevice or a file path. The
 * tests pin down its sticky failure state after a short read or an over-long skip, its
 * little-endian integers, saves to a path that replace the target only on Close(), the reporting
 * of write and open failures, and Rewind back to an earlier absolute position. Each archive is
 * built over a QBuffer or over a PipeDevice, for which CanRewind() reports false and BytesLeft()
 * reports -1.
 */
#include "engine/codecs/archive.h"
#include "pipe_device.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// After 4 + 2 bytes have been consumed, asking for 8 with 4 left returns the 4 it got and sets
// Failed(). From then on every read gives 0, -1 or false, even after the device is seeked back, so
// a caller can check Failed() once at the end.
TEST(Archive, StaysFailedAfterAShortRead)
{
    QByteArray bytes("0123456789");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    char out[16] = {};
    EXPECT_EQ(archive.Read(out, 4), 4);
    EXPECT_EQ(archive.BytesLeft(), 6);
    EXPECT_EQ(archive.Skip(2), 2);
    EXPECT_FALSE(archive.Failed());
    EXPECT_EQ(archive.Read(out, 8), 4);
    EXPECT_TRUE(archive.Failed());
    buffer.seek(0);     // even with bytes to read again, the archive stays failed
    EXPECT_EQ(archive.Read(out, 1), 0);
    EXPECT_EQ(archive.ReadByte(), -1);
    uint32_t value = 0;
    EXPECT_FALSE(archive.ReadU32(value));
    EXPECT_EQ(archive.Skip(0), 0);
}

TEST(Archive, SkippingPastTheEndFails)
{
    QByteArray bytes(100, 'x');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    EXPECT_EQ(archive.ReadByte(), 'x');
    // Skip(2^40) with 99 bytes remaining returns less than it was asked for and marks the archive
    // failed.
    EXPECT_LT(archive.Skip(int64_t(1) << 40), int64_t(1) << 40);
    EXPECT_TRUE(archive.Failed());
}

// 0x1234 is stored as 34 12 and 0xA1B2C3D4 as D4 C3 B2 A1. Reading those same bytes as a signed
// 32-bit value gives back the same bit pattern.
TEST(Archive, LittleEndianNumbers)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    {
        // The inner scope ends this archive before the buffer's bytes are inspected.
        CArchive archive(&out);
        archive.WriteU16(0x1234);
        archive.WriteU32(0xA1B2C3D4);
        EXPECT_TRUE(archive.Close());
    }
    EXPECT_EQ(bytes, QByteArray("\x34\x12\xD4\xC3\xB2\xA1", 6));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    CArchive archive(&in);
    uint16_t a = 0;
    int32_t b = 0;
    ASSERT_TRUE(archive.ReadU16(a));
    ASSERT_TRUE(archive.ReadI32(b));
    EXPECT_EQ(a, 0x1234);
    EXPECT_EQ(uint32_t(b), 0xA1B2C3D4u);
}

// An archive opened for writing on a path leaves the existing file alone until Close() succeeds.
// One that is destroyed without Close() discards what it wrote, so the old contents survive.
TEST(Archive, SavesReplaceTheFileOnlyWhenClosed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    {
        CArchive archive(path);
        ASSERT_TRUE(archive.Open(QIODevice::WriteOnly));
        archive.Write("new and longer", 14);
        // Dropped without Close(): an abandoned save.
    }
    QFile check(path);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("old"));
    check.close();
    {
        CArchive archive(path);
        ASSERT_TRUE(archive.Open(QIODevice::WriteOnly));
        archive.Write("new", 3);
        EXPECT_TRUE(archive.Close());
    }
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("new"));
}

// A QBuffer opened read-only refuses writes, and the failure shows at Close() and through
// WriteFailed(). A path in a missing directory fails to open for writing and for reading alike.
TEST(Archive, WritesToAFailingDeviceAreReported)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    archive.Write("data", 4);
    EXPECT_FALSE(archive.Close());
    EXPECT_TRUE(archive.WriteFailed());
    CArchive missing(QString("/nonexistent-dir/x"));
    EXPECT_FALSE(missing.Open(QIODevice::WriteOnly));
    EXPECT_FALSE(missing.Open(QIODevice::ReadOnly));
}

// Going back to an earlier position reads the same bytes again, wherever the
// buffer stands: after small reads, skips and large reads that bypass it. A
// pipe can go back only as far as its buffer holds.
TEST(Archive, RewindReadsTheSameBytesAgain)
{
    // Each byte is i * 7 + i / 251 truncated to char; the i / 251 term shifts the pattern every
    // 251 bytes, so rereading from a wrong offset shows up in the compared bytes.
    QByteArray bytes(200000, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 251);
    struct Case {
        const char* what;
        std::vector<int64_t> steps;     // > 0 reads that many bytes, < 0 skips
        int64_t back;
        bool pipeCan;
    };
    // back is an absolute position. In the refill case 1 + 65535 + 100 = 65636 bytes have been
    // read, and position 10 is out of a pipe's reach. In the refill-after-skip case 10 + 100000 +
    // 4 = 100014 bytes have been consumed, and 100012 lies in the freshly filled buffer.
    const Case cases[] = {
        {"inside the buffer", {10}, 3, true},
        {"past a refill", {1, 65535, 100}, 10, false},
        {"after a skip past the buffer", {10, -100000}, 100000, false},
        {"after a refill that follows a skip", {10, -100000, 4}, 100012, true},
        {"after a read that bypassed the buffer", {10, 150000}, 149995, false},
        {"to the start, skipped within the buffer", {5000, -5000}, 0, true},
    };
    for (const Case& c : cases)
        for (const bool pipe : {false, true}) {
            const std::string what = std::string(c.what) + (pipe ? " (pipe)" : "");
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            PipeDevice device(bytes);
            CArchive archive(pipe ? static_cast<QIODevice*>(&device) : &buffer);
            EXPECT_EQ(archive.CanRewind(), !pipe) << what;
            std::vector<char> sink(200000);
            for (int64_t step : c.steps)
                ASSERT_EQ(step > 0 ? archive.Read(sink.data(), step) : archive.Skip(-step), step > 0 ? step : -step) << what;
            // A seekable device always rewinds. A pipe rewinds only in cases marked pipeCan, and a
            // refused rewind leaves the archive failed.
            const bool can = !pipe || c.pipeCan;
            ASSERT_EQ(archive.Rewind(c.back), can) << what;
            EXPECT_EQ(archive.Failed(), !can) << what;
            if (!can)
                continue;
            char again[16];
            // After a rewind, the next 16 bytes must equal the source at back, and Position() must
            // advance from back.
            ASSERT_TRUE(archive.ReadExact(again, 16)) << what;
            EXPECT_EQ(QByteArray(again, 16), bytes.mid(c.back, 16)) << what;
            EXPECT_EQ(archive.Position(), c.back + 16) << what;
        }
}

} // namespace
