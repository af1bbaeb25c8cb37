#pragma once
// Pixmaps built once from built-in pictures, for widgets that draw the same
// small picture on every paint. The key is the picture's identity: the XPM
// array pointer (not its content) or the resource path.

#include <QPixmap>
#include <QString>
#include <memory>
#include <vector>

struct CRedTransBitmap {
    const char* const* xpm = nullptr;
    QString path;
    std::unique_ptr<QPixmap> pixmap;
};

// Owns its records; destroying the list frees every pixmap.
using CRedTransBitmapList = std::vector<std::unique_ptr<CRedTransBitmap>>;

// The cached pixmap of the picture, built on first use; owned by the list.
const QPixmap* FindOrCreateBitmap(CRedTransBitmapList& list, const char* const* xpm);
const QPixmap* FindOrCreateBitmap(CRedTransBitmapList& list, const QString& resourcePath);
