// The browser's worker threads decode a folder of large pictures a few at a
// time: what they hold at once stays within their shared budget, however
// many threads there are.

#include "counting_allocator.h"

#include "browser/thumbnailworkers.h"
#include "engine/codecs/foreign_files.h"
#include "engine/codecs/qt_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// The thumbnails of the files 0.png .. (count - 1).png in the folder, made
// by the workers at once, and the peak allocated meanwhile; a thumbnail not
// made within a minute fails the test.
std::vector<ThumbnailResult> ThumbnailsOfFolder(const QTemporaryDir& dir, int count, int64_t& peak)
{
    QObject receiver;
    ThumbnailWorkers workers(&receiver);
    allocation::ResetPeak();
    const int64_t before = allocation::CurrentBytes();
    for (int i = 0; i < count; ++i)
        workers.submit({QString::number(i), dir.filePath(QStringLiteral("%1.png").arg(i)), CGeoSize(96, 96), {}});
    std::vector<ThumbnailResult> results(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(workers.waitFor(QString::number(i), 60000)) << i;
        EXPECT_TRUE(workers.take(QString::number(i), results[size_t(i)])) << i;
    }
    peak = allocation::PeakBytes() - before;
    return results;
}

} // namespace

TEST(ThumbnailMemory, AFolderOfLargePicturesIsDecodedWithinTheWorkersBudget)
{
    if (!allocation::Counting())
        GTEST_SKIP() << "allocations are not counted under a sanitizer";
    // A decode of 100 MB: three at once would be past the budget.
    constexpr int kSide = 5000;
    constexpr int kFiles = 8;
    const int threads = ThumbnailWorkers::capacity() / ThumbnailWorkers::kPerThread;
    if (threads < 3)
        GTEST_SKIP() << "needs three worker threads";
    QTemporaryDir dir;
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    picture.fill(qRgb(30, 140, 200));
    const QString first = dir.filePath(QStringLiteral("0.png"));
    ASSERT_TRUE(picture.save(first, "png", 0));
    picture = QImage();
    for (int i = 1; i < kFiles; ++i)
        ASSERT_TRUE(QFile::copy(first, dir.filePath(QStringLiteral("%1.png").arg(i))));

    int64_t peak = 0;
    for (const ThumbnailResult& result : ThumbnailsOfFolder(dir, kFiles, peak)) {
        EXPECT_EQ(result.image.size(), QSize(96, 96));
        EXPECT_EQ(result.info.width, kSide);
    }
    std::printf("%d files of %d MB decoded on %d threads: peak %.1f MB\n", kFiles, kSide * kSide * 4 >> 20, threads,
                double(peak) / (1 << 20));
    // Two decodes and what a thread holds besides.
    EXPECT_LT(peak, ThumbnailWorkers::kDecodeBytes + (int64_t(16) << 20));
}

// A picture the reader cannot decode reduced is scaled from its own format:
// a 1-bit picture costs its 8 MB, not a 32-bit copy of 256 MB.
TEST(ThumbnailMemory, ALargePictureIsScaledWithoutAFullSize32BitCopy)
{
    if (!allocation::Counting())
        GTEST_SKIP() << "allocations are not counted under a sanitizer";
    QTemporaryDir dir;
    QImage mono(8192, 8192, QImage::Format_Mono);
    mono.fill(0);
    for (int y = 0; y < 8192; y += 64)
        for (int x = 0; x < 8192; ++x)
            mono.setPixel(x, y, 1);
    const QString path = dir.filePath(QStringLiteral("lines.png"));
    ASSERT_TRUE(mono.save(path, "png"));
    mono = QImage();
    allocation::ResetPeak();
    const int64_t before = allocation::CurrentBytes();
    PreviewInfo info;
    const QImage thumbnail = MakeThumbnailImage(path, -1, CGeoSize(96, 96), {}, &info);
    const int64_t peak = allocation::PeakBytes() - before;
    std::printf("thumbnail of a 8192 x 8192 1-bit PNG: peak %.1f MB\n", double(peak) / (1 << 20));
    ASSERT_EQ(thumbnail.size(), QSize(96, 96));
    EXPECT_EQ(info.width, 8192);
    EXPECT_LT(peak, int64_t(16) << 20);
}

// A picture whose decode alone is larger than the whole budget is still
// decoded, alone, and its thumbnail shown.
TEST(ThumbnailMemory, APictureLargerThanTheWholeBudgetIsStillDecodedAndShown)
{
    QTemporaryDir dir;
    QImage picture(8192, 8200, QImage::Format_RGB32);
    ASSERT_GT(picture.sizeInBytes(), ThumbnailWorkers::kDecodeBytes);
    picture.fill(qRgb(200, 40, 90));
    const QString path = dir.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(picture.save(path, "png"));
    picture = QImage();

    QObject receiver;
    ThumbnailWorkers workers(&receiver);
    workers.submit({QStringLiteral("large"), path, CGeoSize(96, 96), {}});
    ASSERT_TRUE(workers.waitFor(QStringLiteral("large"), 120000));
    ThumbnailResult result;
    ASSERT_TRUE(workers.take(QStringLiteral("large"), result));
    ASSERT_EQ(result.image.size(), QSize(96, 96));
    EXPECT_EQ(result.info.width, 8192);
    EXPECT_EQ(result.image.pixel(48, 48), qRgb(200, 40, 90));
}

// A folder of small files that Qt's plugins would have read at great cost
// (an icon holding a PNG whose text claims 500 MB, under a PNG name) gives
// no thumbnails and stays far within the budget.
TEST(ThumbnailMemory, AFolderOfIconsHoldingHugeTextsStaysWithinTheBudget)
{
    if (!allocation::Counting())
        GTEST_SKIP() << "allocations are not counted under a sanitizer";
    using namespace codectest;
    constexpr int kFiles = 8;
    QTemporaryDir dir;
    const QByteArray icon = IcoHolding(PngBuilder().Header(1, 1, 8, 2)
        .Claiming("tEXt", 500000000, QByteArray("Comment\0hello", 13)).Rows(QByteArray(4, '\0')).End().Data());
    for (int i = 0; i < kFiles; ++i) {
        QFile file(dir.filePath(QStringLiteral("%1.png").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(icon);
    }
    int64_t peak = 0;
    for (const ThumbnailResult& result : ThumbnailsOfFolder(dir, kFiles, peak))
        EXPECT_TRUE(result.image.isNull());
    std::printf("%d icons holding 500 MB texts: peak %.1f MB\n", kFiles, double(peak) / (1 << 20));
    EXPECT_LT(peak, int64_t(4) << 20);
}
