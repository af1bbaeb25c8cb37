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

// Whether the clipboard's picture has a width, found once a change of the
// clipboard: fetching it copies and decodes another program's picture,
// which every command refresh of every window would otherwise do again.
bool ClipboardPictureHasWidth();
// Forgets that answer whenever the clipboard changes. Called before a window
// listens to the clipboard itself, so that the window's refresh after a
// change finds the answer forgotten.
void WatchClipboardPicture();
