#pragma once
// An 8-bit colour PNG in row order without a transparent colour, read by
// libpng straight into the rows of a 24-bit plane: blue, green, red. Qt's
// reader makes the same pixels of such a file, but 32 bits wide, which the
// plane would then have to pack and copy.

#include <cstddef>
#include <cstdint>
#include <vector>

class QIODevice;

// Reads the file from its start and appends its rows to rows, top row
// first, each of stride bytes (its padding zero): the vector grows a row at a
// time as the rows are decoded, within the capacity the caller reserved for
// height rows, so a file that fails part way has cost the rows it gave.
// False where Qt's reader fails the file: any error of libpng up to and
// including the end chunk, or a read of the device that fails; also where
// the header is not of width x height, 8-bit colour, without interlacing and
// transparency.
bool ReadPngRgbRows(QIODevice& device, int width, int height, std::vector<uint8_t>& rows, size_t stride);
