/*
 * Loads a listed file's picture for contact sheets, as the grid shows it.
 */
#include "browser/print/sheetimage.h"

#include "browser/preview.h"

QImage LoadSheetImage(const QString& path)
{
    return LoadPreviewImage(nullptr, path, nullptr, -1, nullptr).toImage();
}
