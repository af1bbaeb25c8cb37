#pragma once
// How contact sheets and their preview get the picture of a listed file.

#include <QImage>
#include <QString>
#include <functional>

// A null image when the file cannot be read.
using SheetImageLoader = std::function<QImage(const QString& path)>;

// Reads the file through the toolkit's image readers.
QImage LoadSheetImage(const QString& path);
