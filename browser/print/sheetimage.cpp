#include "browser/print/sheetimage.h"

#include <QImageReader>

QImage LoadSheetImage(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}
