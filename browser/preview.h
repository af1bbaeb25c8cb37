#pragma once
// Pictures of image files for the browser, its contact sheets and the JPEG
// preview: a file's first picture at its own size, or fitted into a bevelled
// box as a thumbnail. All are synchronous, keep no state and show no
// messages: a file that cannot be read gives a null pixmap or image.

#include "foundation/core/geometry.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdint>

class QWidget;

// What a preview learnt of the file. bits is the first frame's depth for
// "bi", its colour bits for GIF, and the depth of the toolkit's image for
// the rest (1, 8, 16, 32 or 64 under Qt 6).
struct PreviewInfo {
    int16_t format = 0;     // 5 when read by the GIF reader, 0 otherwise
    int32_t width = 0;      // "bi" and GIF: the canvas, else the picture
    int32_t height = 0;
    int32_t bits = 0;
    int32_t frames = 0;
};

// Where a w x h picture goes in a box: scaled to the box less its bevel,
// enlarged when small, centred.
struct ThumbnailFit {
    CGeoSize size;
    CGeoPoint offset;
};
ThumbnailFit FitThumbnail(int width, int height, const CGeoSize& box);

// type: -1 takes the type from the name, 1 and 5 read with the engine's "bi"
// and GIF readers, anything else with the toolkit's loader, for the formats
// the editor recognises from the contents (QtImageFile): nothing else gives
// a picture. size (when given) gets the pixmap's size when one comes back.
QPixmap LoadPreviewImage(QWidget* widget, const QString& path, CGeoSize* size, int type, PreviewInfo* info);

// Exactly box pixels: the button colour, a raised bevel on the outermost
// pixels and the picture fitted inside. Large pictures are decoded at a
// reduced size where the reader can (JPEG), and only their first frame.
QPixmap MakeThumbnail(QWidget* widget, const QString& path, int type, const CGeoSize& box, PreviewInfo* info);

// The colours of a thumbnail's box: the widget's button colour and its
// raised bevel, read on the GUI thread.
struct ThumbnailColours {
    QColor button;
    QColor light;
    QColor dark;
};
ThumbnailColours ThumbnailColoursOf(const QWidget* widget);

// Memory shared by decodes on several threads: a decode takes the bytes it
// will hold before it starts and gives them back when its picture is gone.
class DecodeBudget {
public:
    virtual ~DecodeBudget() = default;
    // Blocks until the bytes may be held; false (nothing held) when the
    // picture is no longer wanted.
    virtual bool Take(int64_t bytes) = 0;
    virtual void Give(int64_t bytes) = 0;
};

// MakeThumbnail's picture as an image, which any thread may make: the
// browser's loader makes its thumbnails on worker threads, whose decodes
// share a budget (never given on the GUI thread, which must not wait).
QImage MakeThumbnailImage(const QString& path, int type, const CGeoSize& box, const ThumbnailColours& colours,
                          PreviewInfo* info, DecodeBudget* budget = nullptr);

// The file's first picture for contact sheets and their preview: through the
// toolkit's loader, and where that reads nothing, a "bi" or GIF name through
// the engine's reader as the grid reads it. A null image when the file
// cannot be read.
QImage LoadSheetImage(const QString& path);
