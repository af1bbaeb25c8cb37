#pragma once
// What the document of a new canvas is made from: the kinds of image window
// the application window creates. A window opened from a file is made
// without one and then reads its file.

#include "editor/cuttable.h"
#include "foundation/core/geometry.h"

#include <QImage>

class ImageBoard;
struct NewImageRecord;

struct CDocumentSource {
    enum Kind {
        Blank = 0,      // a blank image as the record says (none: the default one)
        Picture = 1,    // a copy of a picture (the clipboard's)
        Rectangle = 2,  // a rectangle of another document
        CropGrid = 3,   // another document cut into cells, one frame a cell
    };

    Kind kind = Blank;
    const NewImageRecord* newImage = nullptr;
    QImage picture;
    // The other document. Its current frame's alpha channel is read by
    // making it the working plane for a moment, so it cannot be const.
    ImageBoard* board = nullptr;
    CGeoRect rect;
    const CutTable* table = nullptr;

    static CDocumentSource blank(const NewImageRecord* record)
    {
        CDocumentSource s;
        s.newImage = record;
        return s;
    }
    static CDocumentSource fromPicture(const QImage& picture)
    {
        CDocumentSource s;
        s.kind = Picture;
        s.picture = picture;
        return s;
    }
    static CDocumentSource fromRect(ImageBoard* board, const CGeoRect& rect)
    {
        CDocumentSource s;
        s.kind = Rectangle;
        s.board = board;
        s.rect = rect;
        return s;
    }
    static CDocumentSource fromGrid(ImageBoard* board, const CutTable* table)
    {
        CDocumentSource s;
        s.kind = CropGrid;
        s.board = board;
        s.table = table;
        return s;
    }
};
