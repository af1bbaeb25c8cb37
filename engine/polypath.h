#pragma once
// Outline model: closed polygons kept one after another in a single point
// array, with the point count of each polygon in a second array. Every stored
// coordinate is a pixel coordinate times the path's scale (1 for tool input,
// rectangles and ellipses; 8 for outlines traced from masks).

#include "foundation/core/geometry.h"

#include <QPolygon>
#include <cstdint>
#include <vector>

class CPolyPath {
public:
    CPolyPath() = default;
    CPolyPath(const CPolyPath& other) { Copy(other); }
    CPolyPath& operator=(const CPolyPath& other) { return Copy(other); }
    ~CPolyPath() = default;

    void Release();
    CPolyPath& Copy(const CPolyPath& other);

    int EnsurePoints(int n);
    int EnsureCounts();

    void AddPoint(int x, int y);
    int AddPointAutoClose(const CGeoPoint& p, int flag);
    int ClosePolygon();
    int EndPolygon();
    int AddRect(const CGeoRect& r);
    int AddEllipse(const CGeoRect& r);
    int AddPolygon(const CGeoPoint* pts, int n);
    int Append(const CPolyPath& other);

    bool GetBounds(CGeoRect& out) const;
    void Reset();
    const CGeoPoint* GetPoints(int& count) const;
    std::vector<CGeoPoint> GetPlacedPoints(int& count, int x, int y) const;

    void FitToRect(const CGeoRect& target);
    void Rotate(const CGeoRect& r, int angle);
    void RotateAbout(const CGeoPoint& centre, int angle, bool xflag, bool yflag);
    void Translate(int dx, int dy);

    bool IsMultiPolygon() const { return polygonCount() > 1; }
    int GetPointArray(QPolygon& out, int index, int dx, int dy) const;

    int pointCount() const { return int(points.size()); }
    int polygonCount() const { return int(counts.size()); }
    int polygonPointCount(int i) const { return counts[size_t(i)]; }
    const CGeoPoint& point(int i) const { return points[size_t(i)]; }

    int changed = 0;
    int scale = 1;

private:
    // Points of the recorded polygons; the rest belong to the open one.
    int RecordedPoints() const;

    std::vector<CGeoPoint> points;
    std::vector<int> counts;
    // Sum of the counts, kept so that appending a polygon costs no walk
    // over all earlier ones (traced outlines hold hundreds of thousands).
    int64_t recorded = 0;
};

// Free geometry helpers on points, segments and half-open rectangles.
int PointsBoundingRect(const CGeoPoint* pts, int n, CGeoRect& out);
int PointsToPointArray(QPolygon& out, int n, const CGeoPoint* pts, int dx, int dy);
int GeoSign(int v);
bool PointEquals(const CGeoPoint& a, const CGeoPoint& b);
bool SamePointRing(int na, const CGeoPoint* a, int nb, const CGeoPoint* b);
int LineIntersection(const CGeoPoint& p1, const CGeoPoint& p2, const CGeoPoint& p3,
                     const CGeoPoint& p4, CGeoPoint& out);
int SegmentIntersection(const CGeoPoint& a1, const CGeoPoint& a2, const CGeoPoint& b1,
                        const CGeoPoint& b2, CGeoPoint& out);
bool RectsOverlap(const CGeoRect& a, const CGeoRect& b);
bool RectsMeet(const CGeoRect& a, const CGeoRect& b);
int VectorLength(const CGeoPoint& v);
bool SegmentSpansX(int x0, int y0, int x1, int y1, int v);
bool SegmentSpansY(int x0, int y0, int x1, int y1, int v);

// Angles of tools and rotation are tenths of a degree; this is the radians
// factor per degree that the rotations use (not exactly pi/180).
inline constexpr double kDegreeRadians = 0.01745328888888889;
