/*
 * Turns clipboard contents into a picture and remembers whether that picture has a width.
 * PictureOfMimeData keeps the offered image/ formats, moves PNG to the front and tries each
 * through the program's own reader until one decodes; ClipboardPicture applies it to the
 * application clipboard. ClipboardPictureHasWidth caches a three-state answer in file globals,
 * which WatchClipboardPicture resets on each dataChanged signal.
 */
#include "editor/clipboardpicture.h"

#include "engine/codecs/codecerrors.h"
#include "engine/codecs/qtreader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

QImage PictureOfMimeData(const QMimeData* data)
{
    if (!data)
        return QImage();
    QStringList formats;
    for (const QString& format : data->formats()) {
        if (format.startsWith(QLatin1String("image/")))
            formats << format;
    }
    if (formats.isEmpty()) {
        // Only a picture held in memory: one this program put there.
        return data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
    }
    // PNG first: every program that offers pictures offers it, losslessly.
    std::stable_partition(formats.begin(), formats.end(),
                          [](const QString& format) { return format == QLatin1String("image/png"); });
    // Formats other than PNG keep the order the data lists them in; a format that fails to decode
    // falls through to the next.
    for (const QString& format : formats) {
        QImage picture;
        if (ReadPictureThroughQt(data->data(format), picture) == CodecError::Ok)
            return picture;
    }
    return QImage();
}

QImage ClipboardPicture()
{
    return PictureOfMimeData(QGuiApplication::clipboard()->mimeData());
}

namespace {

enum class PictureWidth { Unknown, None, Some };
PictureWidth g_pictureWidth = PictureWidth::Unknown;
QClipboard* g_watchedClipboard = nullptr;

} // namespace

void WatchClipboardPicture()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Connecting only for a new clipboard object keeps one pair of connections per clipboard; a
    // destroyed clipboard clears the pointer so the next call connects again.
    if (clipboard == g_watchedClipboard)
        return;
    g_watchedClipboard = clipboard;
    g_pictureWidth = PictureWidth::Unknown;
    QObject::connect(clipboard, &QClipboard::dataChanged, clipboard,
                     [] { g_pictureWidth = PictureWidth::Unknown; });
    QObject::connect(clipboard, &QObject::destroyed, [] { g_watchedClipboard = nullptr; });
}

bool ClipboardPictureHasWidth()
{
    WatchClipboardPicture();
    // Only Unknown decodes the picture; None and Some are answered from the cache until a
    // clipboard change resets it.
    if (g_pictureWidth == PictureWidth::Unknown)
        g_pictureWidth = ClipboardPicture().width() > 0 ? PictureWidth::Some : PictureWidth::None;
    return g_pictureWidth == PictureWidth::Some;
}
