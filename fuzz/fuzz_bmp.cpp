// BMP palette reader.

#include "engine/codecs/archive.h"
#include "engine/codecs/bmp.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // fromRawData wraps the fuzzer's buffer without copying. ReadBmp's result is ignored, so only
    // a crash or sanitizer report fails.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer);
    IMAGEFILEINFO info;
    ReadBmp(archive, info);
    return 0;
}
