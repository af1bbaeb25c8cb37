#pragma once
// Directions, distances, rectangles grown from points, fitting a size into a
// box and length-unit conversion. Angles are tenths of a degree turning
// counter-clockwise on the screen (900 points up); screen y grows downwards.
// Float-to-integer conversions truncate toward zero.

#include "foundation/core/geometry.h"

#include <QString>

// pi is taken as 3.141592 throughout, so a quarter turn of 100 pixels ends at
// (0, -99): callers and stored files depend on these exact numbers.
inline constexpr double kRadiansPerDegree = 0.01745328888888889;
inline constexpr double kDegreesPerRadian = 57.29579143313326;

// Length units, one numbering everywhere.
enum LengthUnit : int {
    UnitPixel = 0,
    UnitCentimetre = 1,
    UnitMillimetre = 2,
    UnitInch = 3,
    UnitPoint = 4,   // 1/72 inch
    UnitPercent = 5, // of a reference length in pixels
};

// FitRect placement flags; left wins over right and top over bottom.
enum FitFlag : int {
    FitLeft = 0x1,
    FitRight = 0x2,
    FitTop = 0x10,
    FitBottom = 0x20,
    FitKeepSize = 0x1000, // place the content unscaled
};

// Direction from p1 to p2 in tenths, in [0, 3600); 0 for equal points.
double SegmentAngle(const CGeoPoint& p1, const CGeoPoint& p2);
int SegmentLength(const CGeoPoint& p1, const CGeoPoint& p2);
// The offset of length radius in the direction angle (tenths).
void PolarOffset(double angle, int radius, CGeoPoint& out);
// The point distance pixels from p1 toward p2; false (out untouched) when the
// distance is not less than the segment's length.
bool PointAlongSegment(const CGeoPoint& p1, const CGeoPoint& p2, CGeoPoint& out, int distance);
// Signed distance of p from the line through p1 and p2. The sign convention
// differs between vertical, horizontal and sloped lines: use the magnitude.
double PointLineDistance(const CGeoPoint& p1, const CGeoPoint& p2, const CGeoPoint& p);
// Turns the points in place about centre; a positive angle turns them
// counter-clockwise on the screen.
void RotatePoints(CGeoPoint* points, int count, int angle, const CGeoPoint& centre);
// (min x, min y, max x, max y): the larger point's column and row lie outside.
void RectFromPoints(const CGeoPoint& p1, const CGeoPoint& p2, CGeoRect& out);
// Grows r to include the pixel at p; an empty r becomes that pixel.
void ExtendRect(CGeoRect& r, const CGeoPoint& p);
// Replaces box by the content placed in it, scaled to fit keeping its proportions
// unless FitKeepSize. A content without area leaves an empty rectangle at
// the placement point instead of dividing by zero.
void FitRect(CGeoRect& box, const CGeoSize& size, int flags);
// Converts through pixels at dpi; to a physical unit at dpi < 1, or to
// percent of a reference of 0, the result is 0.
double ConvertUnit(double value, int from, int to, int dpi, int reference);
// A number in a printf format of one conversion "%[.precision](f|e|g)",
// written as the C library writes it in the "C" locale: a tie in the exact
// binary value goes to the even digit (1.5625 at "%.4g" is "1.562"), where
// the toolkit's own formatter rounds it up, and the decimal point is a point
// under every locale.
QString FormatDecimal(const char* format, double value);
