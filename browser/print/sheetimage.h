#pragma once
// How contact sheets and their preview get the picture of a listed file.

#include <QImage>
#include <QString>
#include <functional>

// A null image when the file cannot be read.
using SheetImageLoader = std::function<QImage(const QString& path)>;

// The file's first picture as the browser's grid shows it: the reader
// chosen by the name's type, so the engine's own "bi" and GIF files print too.
QImage LoadSheetImage(const QString& path);
