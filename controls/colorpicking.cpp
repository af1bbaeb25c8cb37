/*
 * Maps pointer positions on the picker's display to hue, lightness, grey, saturation and value
 * numbers, builds the field and wheel pictures pixel by pixel from the same integer formulas, and
 * snaps colours to the nearest palette entry. Picking and painting the wheel use the same
 * truncating square-root and angle helpers, which cut toward zero.
 */
#include "controls/colorpicking.h"

#include "foundation/core/colormodels.h"

#include <cmath>
#include <cstdlib>

namespace {

// Degrees per radian with pi taken as 3.141592.
constexpr double kDegrees = 57.29579143313326;

int TruncatedRoot(int dx, int dy)
{
    return int(std::sqrt(double(dx) * dx + double(dy) * dy));
}

int TruncatedAngle(int dy, int dx)
{
    return int(std::atan2(double(dy), double(dx)) * kDegrees);
}

} // namespace

uint32_t PickFieldColor(int x, int y, int width, int height)
{
    const int dx = x - kDisplayLeft;
    const int dy = y - kDisplayTop;
    // Positions clamp at both edges: in a 120 by 60 field, dx 60 and dy 30 give hue 180 and
    // lightness 50, and any point right of the field gives 360.
    const int hue = dx < 0 ? 0 : dx >= width ? 360 : dx * 360 / width;
    const int lightness = dy < 0 ? 100 : dy >= height ? 0 : 100 - dy * 100 / height;
    return HlsToRgb(MakeHlsWord(hue, lightness, 100));
}

int PickGreyLevel(int x, int width)
{
    const int dx = x - kDisplayLeft;
    return dx < 0 ? 0 : dx >= width ? 255 : dx * 255 / width;
}

bool PickWheel(int x, int y, int height, bool dragging, WheelPick& pick)
{
    // Radius and centre come from height, with y flipped so up is positive: height 60 gives r 30
    // and ring radius m 29, and a point 29 pixels right of centre gives saturation 100 and hue 0.
    const int r = height / 2;
    const int m = r - 1;
    const int cx = x - kDisplayLeft - r;
    const int cy = kDisplayTop + r - y;
    int d = TruncatedRoot(cx, cy);
    if (d > m) {
        if (!dragging)
            return false;
        d = m;
    }
    // A wheel two or three pixels high has a ring of radius 0 to divide by.
    if (m == 0)
        return false;
    pick.saturation = d * 100 / m;
    if (cx == 0) {
        // Straight above the centre is 90; the centre itself and straight below are 270.
        pick.hue = cy < 1 ? 270 : 90;
    } else {
        pick.hue = TruncatedAngle(cy, cx);
        // atan2 gives -180 to 180 degrees; negative angles are moved up by 360.
        if (pick.hue < 0)
            pick.hue += 360;
    }
    return true;
}

// With height 60, y 1 gives 100, y 60 gives 1, and y past 60 gives 0.
int PickBarValue(int y, int height)
{
    const int bottom = height;
    if (y < kDisplayTop)
        return 100;
    if (y > bottom)
        return 0;
    return (bottom - y + 1) * 100 / height;
}

int BarRowValue(int y, int height)
{
    // A zero height paints full value; row 1 of a 60-row bar gives 100.
    return height > 0 ? int((height - (y - 1)) * 100.0 / height) : 100;
}

QImage MakeFieldPicture()
{
    QImage image(kFieldWidth, kFieldHeight, QImage::Format_RGB32);
    for (int y = 0; y < kFieldHeight; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // x runs 0 to 119, so the hue reaches 357; row 30 has lightness 50.
        const int lightness = 100 - y * 100 / kFieldHeight;
        for (int x = 0; x < kFieldWidth; ++x)
            row[x] = RgbFromColorWord(HlsToRgb(MakeHlsWord(3 * x, lightness, 100)));
    }
    return image;
}

QImage MakeWheelPicture(QRgb background)
{
    constexpr int kCentre = kWheelSize / 2;
    constexpr int kRadius = kCentre - 1;
    QImage image(kWheelSize, kWheelSize, QImage::Format_RGB32);
    image.fill(background);
    for (int j = 0; j < kWheelSize; ++j) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(j));
        for (int i = 0; i < kWheelSize; ++i) {
            const int dx = i - kCentre;
            const int dy = kCentre - j;
            const int d = TruncatedRoot(dx, dy);
            if (d > kRadius)
                continue;
            // Negative hues are left to the conversion, which adds 360.
            const int hue = dx != 0 ? TruncatedAngle(dy, dx) : dy > 0 ? 90 : 270;
            row[i] = RgbFromColorWord(HsvToRgb(MakeHsvWord(hue, d * 100 / kRadius, 100)));
        }
    }
    return image;
}

uint32_t PaletteEntryWord(const uint8_t* entries, int index)
{
    const uint8_t* e = entries + 4 * index;
    // Reorders the stored blue, green and red bytes into red, green and blue arguments; the fourth
    // byte is never read.
    return MakeColorWord(e[2], e[1], e[0]);
}

// An exact match returns at once; otherwise the first entry with the smallest distance wins, and a
// count of 0 returns 0.
int NearestPaletteIndex(const uint8_t* entries, int count, int red, int green, int blue)
{
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = entries + 4 * i;
        const int distance = std::abs(e[2] - red) + std::abs(e[1] - green) + std::abs(e[0] - blue);
        if (distance == 0)
            return i;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
