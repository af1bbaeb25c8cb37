#pragma once
// The reduced copy of a document that dialog previews work on: the working
// plane sampled down (nearest pixel, so palette indexes survive) to fit a
// box, with the plane's depth, palette and flags. An adjustment applied to
// it gives the same pixels as the adjustment applied to the document and
// then reduced the same way; the document itself is only read.

#include "engine/imageboard.h"
#include "foundation/core/geometry.h"

#include <QPixmap>
#include <functional>

// The image's size scaled down to fit in the box, keeping its proportions
// (at least 1 by 1); the image's own size when it fits already.
CGeoSize ReducedSize(const CGeoSize& image, const CGeoSize& box);

// Makes out a copy of the source's working plane sampled to the size; false
// when the source has no pixels or the size is refused.
bool MakeReducedBoard(ImageBoard& out, ImageBoard& source, const CGeoSize& size);

// A preview image kept for one dialog run: the reduced plane, and renders of
// it with an adjustment applied to a fresh copy each time.
class CPreviewSource {
public:
    // Reduces the source's working plane to fit the box; empty without pixels.
    void Reset(ImageBoard* source, const CGeoSize& box);
    bool IsEmpty() const { return m_board.Width() <= 0; }
    const ImageBoard& Board() const { return m_board; }
    // The reduced plane, adjusted on a copy, rendered; null when empty.
    QPixmap Render(const std::function<void(ImageBoard&)>& adjust);

private:
    ImageBoard m_board;
    ImageBoard m_work;
};
