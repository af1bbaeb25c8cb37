#pragma once
// CBorderList: the library of decorative borders drawn around the selection
// or the whole image. Each border is a GIF file in the "Border" directory
// that carries a border description in the program's own application block;
// its frames are the border's pictures. Piece borders (type 3) have up to
// eight pictures, four corners and four edges repeated along the sides; tile
// borders (type 4) repeat one picture along the chosen sides.
//
// The scan reads only each file's description; a border's pictures are
// loaded the first time it is drawn and kept.

#include "engine/codecs/borderinfo.h"
#include "foundation/core/geometry.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

class ImageBoard;
class QPainter;

// Where a border's pictures go: a painter (the dialog's preview) or the
// document. source is the part of the picture, target where it is stretched.
class BorderTarget {
public:
    virtual ~BorderTarget() = default;
    virtual void DrawPicture(const QImage& picture, const QRect& source, const CGeoRect& target) = 0;
};

class PainterBorderTarget : public BorderTarget {
public:
    explicit PainterBorderTarget(QPainter& painter) : m_painter(painter) {}
    void DrawPicture(const QImage& picture, const QRect& source, const CGeoRect& target) override;

private:
    QPainter& m_painter;
};

class BoardBorderTarget : public BorderTarget {
public:
    explicit BoardBorderTarget(ImageBoard& board) : m_board(board) {}
    void DrawPicture(const QImage& picture, const QRect& source, const CGeoRect& target) override;

private:
    ImageBoard& m_board;
};

// Roles of a border's pictures.
enum BorderRole : int {
    RoleLeftEdge = 2,
    RoleRightEdge = 3,
    RoleTopEdge = 4,
    RoleBottomEdge = 5,
    RoleTopLeft = 6,
    RoleTopRight = 7,
    RoleBottomLeft = 8,
    RoleBottomRight = 9,
};

// Flags of a border description: bits 0-1 the spacing mode, then the sides
// that a tile border covers.
enum : uint32_t {
    BorderSpacingMask = 0x3,
    BorderSpacingStart = 0,     // start-aligned with a shortened last tile
    BorderSpacingSpread = 1,    // leftover space shared out between tiles
    BorderSpacingWhole = 2,     // start-aligned, no partial tile
    BorderSpacingCentre = 3,
    BorderSideLeft = 0x10,
    BorderSideRight = 0x20,
    BorderSideTop = 0x40,
    BorderSideBottom = 0x80,
};

// Drawing options: ignore each picture's own position in the GIF screen.
enum : int { BorderIgnorePosition = 0x1 };

struct BorderPiece {
    uint16_t frameFlags = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The picture with its transparency (ARGB32); null for a mask frame.
    QImage image;
};

struct BorderRecord {
    // As the scan read it: for a piece border, width and height are the inner
    // area; for a tile border the tile size.
    BORDERINFO info;
    // Display name in the local encoding: the block's name under the Korean
    // locale kind, else the file name.
    QByteArray name;
    QString file;
    // File name of a border added without reading; empty for scanned borders.
    QString path;
    // Role of each loaded frame (mask frames share their picture's).
    std::vector<uint8_t> frameRoles;
    int frameCount = 0;     // 0: not loaded
    int canvasWidth = 0;
    int canvasHeight = 0;
    std::vector<BorderPiece> frames;
    int loadFailed = 0;
};

class CBorderList {
public:
    static constexpr int kLoadFailed = 112;
    // 8 pictures, each with a mask frame.
    static constexpr int kMaxFrames = 16;
    // Insets and sizes beyond a plane's largest side either way are refused:
    // the layout would walk tiles far beyond any plane, and further out the
    // scaled values and the rectangles grown by them wrap.
    static constexpr int kMaxExtent = 65535;

    CBorderList() = default;
    virtual ~CBorderList() = default;
    CBorderList(const CBorderList&) = delete;
    CBorderList& operator=(const CBorderList&) = delete;

    // directory = base joined with "Border"; then the scan.
    void SetBaseDir(const QString& base);
    void ScanBorders();
    int ReadBorder(const QString& file);

    int GetCount() const { return int(m_records.size()); }
    // The display name in the local encoding; empty outside the list.
    QByteArray GetName(int index) const;
    int GetId(int index) const;
    int FindById(int id) const;
    // By id: the first border with it; empty when there is none.
    QByteArray GetNameById(int id) const;
    QString GetFilePathById(int id) const;
    // Appends a border with id 0 that is not read: its display name, and its
    // file name kept in path. Returns its index.
    int AddBorder(const QByteArray& name, const QString& path);
    const QString& Directory() const { return m_directory; }
    const BorderRecord* Record(int index) const;

    // Scaled insets (scale in per mille); 0 outside the list.
    int GetInsets(CGeoRect& out, int index, int scale) const;
    // rect grown by the border's scaled insets; 0 (rect unchanged) outside
    // the list.
    int GetOuterRect(CGeoRect& rect, int index, int scale) const;
    // Draws the border around the inner rectangle; out (when given and the
    // index is valid) becomes the inner rectangle grown by the scaled insets.
    void DrawBorder(BorderTarget& target, int index, const CGeoRect& inner, int scale, CGeoRect* out,
                    int options);
    void DrawBorderById(BorderTarget& target, int id, const CGeoRect& inner, int scale, CGeoRect* out, int options);
    int LoadBorder(int index);
    int UnloadBorder(int index);

private:
    QString FilePath(const BorderRecord& record) const;
    void DrawTiles(BorderTarget& target, const BorderRecord& record, const CGeoRect& r, int scale,
                   int options);
    void DrawPieces(BorderTarget& target, const BorderRecord& record, const CGeoRect& r, int scale);
    void DrawInProportion(BorderTarget& target, const BorderRecord& record, const CGeoRect& r);

    QString m_directory;
    std::vector<BorderRecord> m_records;
};
