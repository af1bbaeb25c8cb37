// Burn, dodge, saturate and desaturate of one colour.

#include "engine/imageboard.h"
#include "engine/pencode.h"

int ImageBoard::AdjustTone(uint32_t& color, int kind, int transparency) const
{
    // Tone changes need the HSV and HLS models of the foundation; until they
    // are linked in no colour changes.
    (void)color;
    (void)kind;
    (void)transparency;
    return 0;
}
