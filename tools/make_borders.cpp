// Writes the shipped border library: a few piece and tile borders, one with
// transparency, as GIF files with the border description block, through the
// program's own GIF writer. Deterministic: the same build gives the same
// bytes.
//
//   make_borders <directory>     (the committed files live in resources/Border)

#include "engine/borderlist.h"
#include "engine/borderwriter.h"
#include "engine/codecs/codecerrors.h"

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// A picture whose pixel (x, y) takes the palette index pick(x, y).
QImage Picture(int w, int h, const QList<QRgb>& palette, const std::function<int(int, int)>& pick)
{
    QImage image(w, h, QImage::Format_Indexed8);
    image.setColorTable(palette);
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < w; ++x)
            row[x] = uchar(std::clamp(pick(x, y), 0, int(palette.size()) - 1));
    }
    return image;
}

BORDERINFO Block(int id, int type, uint32_t flags, int inset, const char* name)
{
    BORDERINFO info;
    info.id = id;
    info.type = type;
    info.flags = flags;
    info.insetLeft = info.insetTop = info.insetRight = info.insetBottom = inset;
    // Frames in the order left, right, top and bottom edge, then the corners
    // top-left, top-right, bottom-left and bottom-right.
    const uint8_t roles[8] = {RoleLeftEdge, RoleRightEdge, RoleTopEdge, RoleBottomEdge,
                              RoleTopLeft,  RoleTopRight,  RoleBottomLeft, RoleBottomRight};
    std::copy(std::begin(roles), std::end(roles), info.roles.begin());
    std::strncpy(info.name.data(), name, info.name.size() - 1);
    return info;
}

// Eight pictures of a piece border of thickness t around an inner area of
// one edge length, from a band function of the distance to the outer edge.
std::vector<BorderPicture> PieceSet(int t, int edge, const QList<QRgb>& palette,
                                    const std::function<int(int, int, int)>& band, int transparent)
{
    const int far = t + edge;
    // band(d, along, across): d the distance from the outer edge, along the
    // position along the edge, across the distance from the inner edge.
    auto corner = [&](bool right, bool bottom) {
        return Picture(t, t, palette, [&](int x, int y) {
            const int dx = right ? t - 1 - x : x;
            const int dy = bottom ? t - 1 - y : y;
            return band(std::min(dx, dy), std::max(dx, dy), t - 1 - std::min(dx, dy));
        });
    };
    return {
        {Picture(t, edge, palette, [&](int x, int y) { return band(x, y, t - 1 - x); }), 0, t, transparent},
        {Picture(t, edge, palette, [&](int x, int y) { return band(t - 1 - x, y, x); }), far, t, transparent},
        {Picture(edge, t, palette, [&](int x, int y) { return band(y, x, t - 1 - y); }), t, 0, transparent},
        {Picture(edge, t, palette, [&](int x, int y) { return band(t - 1 - y, x, y); }), t, far, transparent},
        {corner(false, false), 0, 0, transparent},
        {corner(true, false), far, 0, transparent},
        {corner(false, true), 0, far, transparent},
        {corner(true, true), far, far, transparent},
    };
}

bool Write(const QString& dir, const char* file, const BORDERINFO& block, const std::vector<BorderPicture>& pictures,
           int w, int h)
{
    const QString path = dir + "/" + file;
    const int result = WriteBorderGif(path, block, pictures, w, h);
    if (result != CodecError::Ok)
        std::fprintf(stderr, "make_borders: %s: error %d\n", qPrintable(path), result);
    return result == CodecError::Ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_borders <directory>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    // Gold frame: bevelled bands, light on the outside, dark at the inner rim.
    {
        const QList<QRgb> gold = {qRgb(92, 64, 8),    qRgb(140, 100, 20), qRgb(196, 150, 40),
                                  qRgb(236, 200, 90), qRgb(255, 236, 160), qRgb(60, 40, 4)};
        const int t = 16;
        auto band = [](int d, int, int) {
            static const int ramp[16] = {5, 1, 2, 3, 4, 4, 3, 2, 2, 3, 4, 3, 2, 1, 0, 5};
            return ramp[d];
        };
        ok &= Write(dir, "gold.gif", Block(1, kBorderPiece, BorderSpacingStart, t, "Gold frame"),
                    PieceSet(t, 8, gold, band, -1), 2 * t + 8, 2 * t + 8);
    }
    // Lace: white scallops on a transparent ground (index 0).
    {
        const QList<QRgb> lace = {qRgb(255, 0, 255), qRgb(255, 255, 255), qRgb(200, 200, 210)};
        const int t = 12;
        auto band = [](int d, int along, int) {
            // A half disc of radius 5 every 12 pixels hangs from the inner rim,
            // with a grey edge; the outer 2 pixels are a solid ribbon.
            if (d < 2)
                return 2;
            const int cx = along % 12 - 6;
            const int cy = d - 2;
            const int r2 = cx * cx + cy * cy;
            if (r2 > 36)
                return 0;
            return r2 > 20 ? 2 : 1;
        };
        ok &= Write(dir, "lace.gif", Block(2, kBorderPiece, BorderSpacingSpread, t, "Lace"),
                    PieceSet(t, 12, lace, band, 0), 2 * t + 12, 2 * t + 12);
    }
    // Rope: a twisted tile on every side, spread evenly.
    {
        const QList<QRgb> rope = {qRgb(70, 45, 20), qRgb(150, 105, 55), qRgb(205, 165, 110)};
        const QImage tile = Picture(12, 12, rope, [](int x, int y) {
            if (y == 0 || y == 11 || x == 0 || x == 11)
                return 0;
            return ((x + y) / 3) % 2 ? 1 : 2;
        });
        const uint32_t flags = BorderSpacingSpread | BorderSideLeft | BorderSideRight | BorderSideTop | BorderSideBottom;
        BORDERINFO block = Block(3, kBorderTile, flags, 12, "Rope");
        ok &= Write(dir, "rope.gif", block, {{tile, 0, 0, -1}}, 12, 12);
    }
    // Checker: a film-like strip on the top and bottom, centred.
    {
        const QList<QRgb> checker = {qRgb(20, 20, 20), qRgb(235, 235, 235)};
        const QImage tile = Picture(16, 10, checker, [](int x, int y) {
            const bool hole = y >= 3 && y < 7 && x >= 5 && x < 11;
            return hole ? 1 : 0;
        });
        const uint32_t flags = BorderSpacingCentre | BorderSideTop | BorderSideBottom;
        BORDERINFO block = Block(4, kBorderTile, flags, 0, "Film strip");
        block.insetTop = block.insetBottom = 10;
        ok &= Write(dir, "film.gif", block, {{tile, 0, 0, -1}}, 16, 10);
    }
    return ok ? 0 : 1;
}
