/*
 * Value types for pixel positions, extents and half-open rectangles, with arithmetic between them:
 * point minus point gives a size, and point plus size gives a point. A rect shifted by either a
 * point or a size moves all four edges. CGeoSize and CGeoPoint can each be unpacked from a 32-bit
 * word holding two signed 16-bit halves, and converted into one another. CGeoRect adds
 * intersection, union, inflation and normalisation. It converts to and from QRect, whose right and
 * bottom are inclusive, by shifting those two edges by one. The all-zero rect and the
 * all-minus-one rect serve as distinct null and invalid markers.
 */
#pragma once
// Pixel coordinates, extents and regions. A CGeoRect is half-open: right and
// bottom lie one past the last pixel. Default-constructed values are zero.

#include <QRect>
#include <cstdint>

// Declared ahead so CGeoSize can name it; the CGeoSize members that read its fields are defined
// after CGeoPoint is complete.
struct CGeoPoint;

struct CGeoSize {
    int cx = 0;
    int cy = 0;

    constexpr CGeoSize() = default;
    constexpr CGeoSize(int w, int h) : cx(w), cy(h) {}
    constexpr CGeoSize(short w, short h) : cx(w), cy(h) {}
    // Low 16 bits sign-extended, high half by arithmetic shift.
    constexpr explicit CGeoSize(uint32_t packed)
        : cx(int16_t(packed & 0xFFFF)), cy(int32_t(packed) >> 16) {}
    // Defined below CGeoPoint, whose fields it needs; copies x and y into cx and cy.
    constexpr explicit CGeoSize(const CGeoPoint& p);

    constexpr bool operator==(const CGeoSize&) const = default;
    CGeoSize& operator+=(const CGeoSize& s) { cx += s.cx; cy += s.cy; return *this; }
    CGeoSize& operator-=(const CGeoSize& s) { cx -= s.cx; cy -= s.cy; return *this; }
    constexpr CGeoSize operator+(const CGeoSize& s) const { return {cx + s.cx, cy + s.cy}; }
    constexpr CGeoSize operator-(const CGeoSize& s) const { return {cx - s.cx, cy - s.cy}; }
    constexpr CGeoSize operator-() const { return {-cx, -cy}; }
    // Size plus point is a point, the same result as point plus size.
    constexpr CGeoPoint operator+(const CGeoPoint& p) const;
    // Subtracts the point from the size and returns a point: {10,10} minus (3,4) gives (7,6).
    constexpr CGeoPoint operator-(const CGeoPoint& p) const;
    constexpr CGeoSize Copy() const { return *this; }
};

struct CGeoPoint {
    int x = 0;
    int y = 0;

    constexpr CGeoPoint() = default;
    constexpr CGeoPoint(int px, int py) : x(px), y(py) {}
    // Same unpacking as CGeoSize: 0x0002FFFF gives x = -1, y = 2, and 0xFFFF0005 gives x = 5, y =
    // -1.
    constexpr explicit CGeoPoint(uint32_t packed)
        : x(int16_t(packed & 0xFFFF)), y(int32_t(packed) >> 16) {}
    constexpr explicit CGeoPoint(const CGeoSize& s) : x(s.cx), y(s.cy) {}

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(const CGeoSize& s) { Offset(s.cx, s.cy); }
    void Offset(const CGeoPoint& p) { Offset(p.x, p.y); }
    CGeoPoint& operator+=(const CGeoSize& s) { Offset(s); return *this; }
    CGeoPoint& operator+=(const CGeoPoint& p) { Offset(p); return *this; }
    CGeoPoint& operator-=(const CGeoSize& s) { Offset(-s.cx, -s.cy); return *this; }
    CGeoPoint& operator-=(const CGeoPoint& p) { Offset(-p.x, -p.y); return *this; }

    constexpr bool operator==(const CGeoPoint&) const = default;
    constexpr CGeoPoint operator+(const CGeoSize& s) const { return {x + s.cx, y + s.cy}; }
    constexpr CGeoPoint operator+(const CGeoPoint& p) const { return {x + p.x, y + p.y}; }
    constexpr CGeoPoint operator-(const CGeoSize& s) const { return {x - s.cx, y - s.cy}; }
    constexpr CGeoPoint operator-() const { return {-x, -y}; }
    // The difference of two points is the size between them: (7,9) minus (2,3) gives {5,6}.
    constexpr CGeoSize operator-(const CGeoPoint& p) const { return {x - p.x, y - p.y}; }
    constexpr CGeoPoint Copy() const { return *this; }
};

constexpr CGeoSize::CGeoSize(const CGeoPoint& p) : cx(p.x), cy(p.y) {}
constexpr CGeoPoint CGeoSize::operator+(const CGeoPoint& p) const { return {p.x + cx, p.y + cy}; }
constexpr CGeoPoint CGeoSize::operator-(const CGeoPoint& p) const { return {cx - p.x, cy - p.y}; }

struct CGeoRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CGeoRect() = default;
    constexpr CGeoRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    // Point (2,3) with size {4,5} gives (2,3,6,8), with right and bottom one past the last pixel,
    // so Width() is 4.
    constexpr CGeoRect(const CGeoPoint& p, const CGeoSize& s)
        : left(p.x), top(p.y), right(p.x + s.cx), bottom(p.y + s.cy) {}
    // QRect's right() and bottom() are the last pixel, so they grow by one: QRect(0,0,10,10) has
    // right() 9 and becomes right 10.
    explicit CGeoRect(const QRect& r)
        : left(r.left()), top(r.top()), right(r.right() + 1), bottom(r.bottom() + 1) {}

    // The reverse step: right 10 becomes QRect right 9, and an empty (5,5,5,5) gives corners (5,5)
    // and (4,4), a QRect of width 0.
    QRect ToQRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CGeoSize Size() const { return {right - left, bottom - top}; }
    constexpr CGeoPoint TopLeft() const { return {left, top}; }
    constexpr CGeoPoint BottomRight() const { return {right, bottom}; }
    // Integer division truncates toward zero: (0,0,5,5) gives (2,2), and (-3,-3,0,0) gives
    // (-1,-1).
    constexpr CGeoPoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }

    void Set(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SwapLeftRight() { int t = left; left = right; right = t; }
    int* Values() { return &left; }

    // True only for the all-zero default rect; (3,3,3,3) is empty but not null.
    constexpr bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Also true for inverted rects and for the invalid marker, since (-1,-1,-1,-1) has left not
    // below right.
    constexpr bool IsEmpty() const { return !(left < right && top < bottom); }
    void SetInvalid() { Set(-1, -1, -1, -1); }
    constexpr bool IsInvalid() const { return left == -1 && top == -1 && right == -1 && bottom == -1; }
    constexpr bool Equals(const CGeoRect& r) const { return *this == r; }
    constexpr bool operator==(const CGeoRect&) const = default;

    // Moves every edge outward, so width and height grow by twice dx and dy: (0,0,10,10) inflated
    // by 2,3 gives (-2,-3,12,13). Negative values shrink it, and shrinking past half the size
    // inverts the rect.
    void Inflate(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void Deflate(int dx, int dy) { Inflate(-dx, -dy); }
    void Offset(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void Offset(const CGeoPoint& p) { Offset(p.x, p.y); }
    void Offset(const CGeoSize& s) { Offset(s.cx, s.cy); }
    CGeoRect& operator+=(const CGeoPoint& p) { Offset(p); return *this; }
    CGeoRect& operator+=(const CGeoSize& s) { Offset(s); return *this; }
    CGeoRect& operator-=(const CGeoPoint& p) { Offset(-p.x, -p.y); return *this; }
    CGeoRect& operator-=(const CGeoSize& s) { Offset(-s.cx, -s.cy); return *this; }
    // Returns a shifted copy and leaves this rect as it is; the operator+ and operator- forms
    // below build on it, negating for subtraction.
    CGeoRect Offsetted(int dx, int dy) const { CGeoRect r = *this; r.Offset(dx, dy); return r; }
    CGeoRect operator+(const CGeoPoint& p) const { return Offsetted(p.x, p.y); }
    CGeoRect operator+(const CGeoSize& s) const { return Offsetted(s.cx, s.cy); }
    CGeoRect operator-(const CGeoPoint& p) const { return Offsetted(-p.x, -p.y); }
    CGeoRect operator-(const CGeoSize& s) const { return Offsetted(-s.cx, -s.cy); }

    // Nothing is clamped: disjoint inputs give an empty (possibly inverted) result.
    void Intersect(const CGeoRect& a, const CGeoRect& b)
    {
        // (0,0,10,10) and (5,5,20,20) give (5,5,10,10); (0,0,2,2) and (5,5,8,8) give (5,5,2,2),
        // which IsEmpty reports as empty.
        Set(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
            a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
    }
    // Empty or invalid inputs are not skipped.
    void Union(const CGeoRect& a, const CGeoRect& b)
    {
        // A default rect counts as a real one at the origin: (0,0,0,0) with (5,5,8,8) gives
        // (0,0,8,8).
        Set(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
            a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
    }
    // Intersect and Union set all four edges, so the default values of o never reach the result.
    CGeoRect operator&(const CGeoRect& r) const { CGeoRect o; o.Intersect(*this, r); return o; }
    CGeoRect operator|(const CGeoRect& r) const { CGeoRect o; o.Union(*this, r); return o; }

    // Closed test: the right and bottom edges count as inside.
    constexpr bool Contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    constexpr bool Contains(const CGeoPoint& p) const { return Contains(p.x, p.y); }

    void Normalize()
    {
        // Each inverted pair is swapped on its own: (10,0,2,5) becomes (2,0,10,5), and edges
        // already in order are left alone.
        if (right < left) SwapLeftRight();
        if (bottom < top) { int t = top; top = bottom; bottom = t; }
    }
};
