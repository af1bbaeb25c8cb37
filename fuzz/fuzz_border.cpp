// The border library on one GIF in its folder: the scan for the border
// block, the load of the pictures, and the border drawn around a rectangle
// on a painter and into a document, at full and half size.

#include "engine/borderlist.h"
#include "engine/imageboard.h"
#include "fuzz/fuzz_support.h"

#include <QDir>
#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Quiet();
    QDir().mkpath(fuzz::Folder() + QStringLiteral("/Border"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WriteFile(QStringLiteral("Border/border.gif"), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    CBorderList library;
    library.SetBaseDir(fuzz::Folder());
    if (library.GetCount() < 1 || !library.LoadBorder(0))
        return 0;
    QImage picture(160, 120, QImage::Format_ARGB32);
    picture.fill(0);
    QPainter painter(&picture);
    PainterBorderTarget onPainter(painter);
    ImageBoard document;
    document.Create(96, 64, 24);
    BoardBorderTarget onDocument(document);
    for (const int scale : {1000, 500}) {
        CGeoRect outer;
        library.DrawBorder(onPainter, 0, CGeoRect(40, 30, 120, 90), scale, &outer, 0);
        library.DrawBorder(onDocument, 0, CGeoRect(16, 16, 80, 48), scale, &outer, BorderIgnorePosition);
    }
    return 0;
}
