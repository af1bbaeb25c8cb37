#pragma once
// The picture on the clipboard, for the paste commands.

#include <QImage>

class QMimeData;

// A picture this program put there is taken as it is. Another program's
// comes as the bytes of the image formats it offers, and each is read as a
// file of that format would be, with the same recognition and checks: only
// the program's own formats, never Qt's guess among all its plugins. Null
// when there is no such picture.
QImage PictureOfMimeData(const QMimeData* data);
QImage ClipboardPicture();
