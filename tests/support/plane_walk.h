#pragma once
// The plain walk over a board's plane array that ImageBoard::PlaneIndex must
// agree with, however its index is kept: frame by frame from the first
// record, an image plane and, when it is flagged, the alpha plane after it.

#include "engine/imageboard.h"

#include <string>

namespace planewalk {

inline int WalkedPlaneIndex(const ImageBoard& board, int frame, int channel)
{
    int index = 0;
    for (int f = 0; index < board.PlaneCount(); ++f) {
        const bool hasAlpha = (board.Plane(index)->flags & PlaneHasChannel) != 0;
        if (f == frame)
            return channel != 0 && hasAlpha && index + 1 < board.PlaneCount() ? index + 1 : index;
        index += hasAlpha ? 2 : 1;
    }
    return -1;
}

// Empty when PlaneIndex gives the walk's answer for every frame, both
// channels, and the frames just past the last; otherwise the first that differs.
inline std::string PlaneIndexDisagreement(const ImageBoard& board)
{
    for (int frame = 0; frame < board.FrameCount() + 2; ++frame) {
        for (int channel : {0, 1}) {
            const int walked = WalkedPlaneIndex(board, frame, channel);
            const int given = board.PlaneIndex(frame, channel);
            if (given != walked)
                return "frame " + std::to_string(frame) + " channel " + std::to_string(channel) + ": plane "
                    + std::to_string(given) + ", the walk finds " + std::to_string(walked);
        }
    }
    return {};
}

} // namespace planewalk
