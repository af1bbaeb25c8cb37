#pragma once
// Copies of a document's working plane that dialog previews work on, with
// the plane's depth, palette and flags, so that an adjustment applied to a
// copy chooses between palette and pixels as it does on the document. The
// document itself is only read.

#include "engine/imageboard.h"
#include "foundation/core/geometry.h"

#include <QImage>
#include <functional>

// Makes out a copy of the source's working plane sampled (nearest pixel, so
// palette indexes survive) to the size; false when the source has no pixels
// or the size is refused.
bool MakeReducedBoard(ImageBoard& out, ImageBoard& source, const CGeoSize& size);

// Makes out a copy of the rectangle of the source's working plane, cut to
// the plane; false when nothing of it lies on the plane.
bool MakeRegionBoard(ImageBoard& out, ImageBoard& source, const CGeoRect& rect);

// Renders a rectangle of a picture (picture pixels) to an image of its size.
using PictureRender = std::function<QImage(const CGeoRect&)>;

// The document's working plane seen through an adjustment, a rectangle at a
// time: each rectangle is copied at full resolution, adjusted and rendered.
// The adjustments of the previews work pixel by pixel (or on the palette),
// so a rectangle shows exactly what that part of the whole plane shows once
// the plane is adjusted. The document is borrowed.
PictureRender AdjustedPlane(ImageBoard& document, std::function<void(ImageBoard&)> adjust);
