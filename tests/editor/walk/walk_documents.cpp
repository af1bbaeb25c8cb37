/*
 * Builds each kind of starting document in an image window's canvas from fixed pixel patterns, so
 * every run starts from the same pixels. The kind table serves AllKinds, KindName and KindOfName.
 * MakeDocument creates a 24-bit or 32-bit board, or the three frames, then converts its depth,
 * refreshes the canvas and adds a selection where the kind has one.
 */
#include "walk_documents.h"

#include "editor/canvas/canvas.h"
#include "engine/colordepth.h"
#include "engine/imageboard.h"

#include <array>

namespace walk {

namespace {

struct Named {
    Kind kind;
    const char* name;
};

// One entry per Kind, in enum order: AllKinds returns this order and both name lookups scan it, so
// a kind missing here has no name.
constexpr std::array<Named, 10> kKinds = {{
    {Kind::Mono, "mono"},
    {Kind::Sixteen, "sixteen"},
    {Kind::Palette, "palette"},
    {Kind::Grey, "grey"},
    {Kind::TrueColour, "truecolour"},
    {Kind::Alpha32, "alpha32"},
    {Kind::Frames, "frames"},
    {Kind::OnePixel, "onepixel"},
    {Kind::Floating, "floating"},
    {Kind::Fixed, "fixed"},
}};

// Colours that differ from pixel to pixel and row to row.
uint32_t Pattern(int x, int y)
{
    // Each colour byte comes from its own mix of x and y, masked to 0..255, and the top byte stays
    // zero; for (1,0) that is 0x25 | 0x05<<8 | 0x0D<<16 = 0x0D0525.
    return uint32_t((x * 37 + y * 11) & 0xFF) | uint32_t((x * 5 + y * 61) & 0xFF) << 8
        | uint32_t((x * 13 ^ y * 7) & 0xFF) << 16;
}

void Paint(ImageBoard& board, uint32_t (*value)(int, int))
{
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x)
            board.SetPixel(x, y, value(x, y));
    }
}

uint32_t AlphaPattern(int x, int y)
{
    return uint32_t((x * 9 + y * 23) & 0xFF);
}

uint32_t WithAlpha(int x, int y)
{
    return Pattern(x, y) | uint32_t((x * 29 + y * 3) & 0xFF) << 24;
}

void AddAlpha(ImageBoard& board)
{
    // Paint fills whatever is current after the channel is added, so the alpha values land in the
    // new channel; ChangeChannel(0) then returns to the colour plane.
    board.AddChannelToCurrent();
    Paint(board, AlphaPattern);
    board.ChangeChannel(0);
}

// Three frames of different sizes, places and delays, each with an alpha
// channel; the middle one current.
void MakeFrames(ImageBoard& board, int width, int height)
{
    board.Create(width, height, 24);
    Paint(board, Pattern);
    AddAlpha(board);
    board.SetFrameDelay(10);
    board.InsertFrame(true, 1, 1, true);
    board.GotoFrame(1, 0);
    // At least 2 on each side, so even a tiny document gets a visible rectangle.
    CGeoRect corner(1, 1, std::max(2, width / 3), std::max(2, height / 3));
    board.DrawRectangle(corner, 0x1000000, 0x00FF00, true);
    CGeoPoint offset(3, 2);
    board.SetFrameOffset(offset);
    board.SetFrameDelay(20);
    board.InsertFrame(false, 2, 1, true);
    board.GotoFrame(2, 0);
    // The third frame gets half the width and height, at least 1, before it is painted, so the
    // frames differ in size.
    board.SetCanvasSize(std::max(1, width / 2), std::max(1, height / 2), 0x11);
    Paint(board, Pattern);
    AddAlpha(board);
    CGeoPoint other(5, 7);
    board.SetFrameOffset(other);
    board.SetFrameDelay(30);
    board.NormalizeOffsets();
    board.GotoFrame(1, 0);
}

} // namespace

const std::vector<Kind>& AllKinds()
{
    static const std::vector<Kind> kinds = [] {
        std::vector<Kind> all;
        for (const Named& n : kKinds)
            all.push_back(n.kind);
        return all;
    }();
    return kinds;
}

const char* KindName(Kind kind)
{
    for (const Named& n : kKinds) {
        if (n.kind == kind)
            return n.name;
    }
    return "";
}

bool KindOfName(const std::string& name, Kind& kind)
{
    for (const Named& n : kKinds) {
        if (name == n.name) {
            kind = n.kind;
            return true;
        }
    }
    return false;
}

void MakeDocument(COrvelCmd& canvas, Kind kind, QSize size)
{
    ImageBoard& board = *canvas.document();
    const int w = kind == Kind::OnePixel ? 1 : size.width();
    const int h = kind == Kind::OnePixel ? 1 : size.height();
    switch (kind) {
    case Kind::Alpha32:
        board.Create(w, h, 32);
        Paint(board, WithAlpha);
        break;
    case Kind::Frames:
        MakeFrames(board, w, h);
        break;
    default:
        board.Create(w, h, 24);
        Paint(board, Pattern);
        break;
    }
    if (kind == Kind::Mono || kind == Kind::Sixteen || kind == Kind::Palette)
        ConvertColorDepth(board, kind == Kind::Mono ? 2 : kind == Kind::Sixteen ? 16 : 256, nullptr, 0, 0);
    if (kind == Kind::Grey) {
        // A 256-entry grey ramp, entry i being (i, i, i, 0), given to the conversion with
        // ReduceGrey.
        std::vector<PaletteEntry> ramp(256);
        for (int i = 0; i < 256; ++i)
            ramp[size_t(i)] = PaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0};
        ConvertColorDepth(board, 256, ramp.data(), ReduceGrey, 0);
    }
    canvas.refreshAfterResize();
    canvas.markAllChanged(false);
    if (kind == Kind::Floating || kind == Kind::Fixed) {
        // An ellipse over the middle half, (10,5) to (30,15) for 40x20; both selection kinds get
        // it here, and the floating one is lifted only by LiftSelection.
        canvas.selection().SetRect(w / 4, h / 4, w * 3 / 4, h * 3 / 4, CSelection::KindEllipse);
        canvas.toggleOutline(canvas.selection(), true);
    }
    canvas.stateChanged();
}

void LiftSelection(COrvelCmd& canvas)
{
    // Lifts at the selection's top-left corner, then moves the floating pixels by (2, 1) so the
    // hole they leave shows.
    canvas.floatSelection(false, canvas.selection().OrderedRect().TopLeft());
    canvas.moveFloating(2, 1);
}

} // namespace walk
