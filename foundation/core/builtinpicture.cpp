#include "foundation/core/builtinpicture.h"

#include <QImageReader>
#include <QPixmapCache>

QImage LoadBuiltInImage(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QImageReader reader(path, dot < 0 ? QByteArray() : path.mid(dot + 1).toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Shared as QPixmap's own loading shares a file's pixmap.
QPixmap LoadBuiltInPixmap(const QString& path)
{
    const QString key = QStringLiteral("orvel:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(LoadBuiltInImage(path));
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}
