// The editor's read of a PNG (LoadThroughQt): the check of its structure,
// then libpng straight into the plane's rows for 8-bit colour in row order,
// Qt's reader for the rest. Other formats take the same road in fuzz_open.

#include "engine/codecs/qtreader.h"
#include "engine/imageboard.h"
#include "fuzz/fuzz_support.h"

#include <QGuiApplication>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ImageBoard board;
    LoadThroughQt(fuzz::WriteFile(QStringLiteral("input.img"), bytes), board);
    return 0;
}
