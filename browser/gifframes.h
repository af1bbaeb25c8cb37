#pragma once
// Counting the images of a GIF by walking its blocks, without decoding any:
// a thumbnail decodes only the first frame but reports them all.

class CArchive;

// The number of images in a whole GIF, read from the archive's start; 0 when
// it is no GIF, ends before its trailer or holds more frames than the reader
// accepts.
int CountGifImages(CArchive& archive);
