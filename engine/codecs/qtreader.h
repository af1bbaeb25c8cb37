#pragma once
// Opening a file through Qt's image readers (every type but "bi" and GIF).

#include "engine/codecs/readbounds.h"

#include <QString>

class ImageBoard;
class QImageReader;

// Before anything is decoded, the one check of every road a file takes to
// Qt's readers (the editor's open, the browser's thumbnail and contact
// sheet): makes the reader decide the format by the contents alone, sets
// Qt's allocation limit to what the largest plane needs in Qt's own formats,
// and refuses (22) an image whose header gives a side no plane can have;
// GIF content the program's own reader cannot read is refused (15); then
// ReadBounds walks the file and bounds its pixels by its data (18, 22).
// 0 otherwise, also when the header tells no size (the read then decides).
// cost, when given, gets what a decode of the whole picture holds.
int CheckQtFile(QImageReader& reader, ReadCost* cost);

// Releases the board and reads the file into it as one plane, exactly as
// QImage::load followed by ImageBoard::CreateFromQImage with pixels would.
// Returns 0, 15 (GIF content the program's reader refuses), 18 (Qt cannot
// read the file) or 22 (no plane can hold it, by its header or once read); on
// an error the board is left empty. True-colour files are read into the
// plane's own buffer and converted there, so the decoded image and the plane
// are not held in memory side by side.
int LoadThroughQt(const QString& path, ImageBoard& board);
