#pragma once
// The ten kinds of document the walk starts from, made in the canvas of an
// image window: 1-bit, 4-bit, 8-bit palette, grey, 24-bit, 32-bit, three
// frames with alpha channels, one pixel, a floating selection and a fixed
// selection.

#include <QSize>
#include <string>
#include <vector>

class COrvelCmd;

namespace walk {

enum class Kind { Mono, Sixteen, Palette, Grey, TrueColour, Alpha32, Frames, OnePixel, Floating, Fixed };

const std::vector<Kind>& AllKinds();
const char* KindName(Kind kind);
// The kind of a name of KindName; false for an unknown name.
bool KindOfName(const std::string& name, Kind& kind);

// Makes the document in the canvas, with an empty undo stack; the floating
// kind's selection is still fixed.
void MakeDocument(COrvelCmd& canvas, Kind kind, QSize size);
// The floating kind's selection lifted as a Ctrl+drag lifts it, leaving a
// hole, and moved: the lift's own undo step stays on the stack.
void LiftSelection(COrvelCmd& canvas);

} // namespace walk
