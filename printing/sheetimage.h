#pragma once
// How contact sheets and their preview get the picture of a listed file:
// the caller that lists the files hands in its reader.

#include <QImage>
#include <QString>
#include <functional>

// A null image when the file cannot be read.
using SheetImageLoader = std::function<QImage(const QString& path)>;
