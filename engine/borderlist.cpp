/*
 * Keeps the border designs found as GIF files in a Border folder under the base directory: the
 * scan reads only each file's description, and LoadBorder, which drawing calls when needed,
 * decodes the frames into ARGB pictures. DrawBorder grows an inner rectangle by the scaled insets
 * and fills the band around it by the border's kind: one tile repeated along chosen sides, pieces
 * placed by role at corners and along edges, or, for any other kind, each picture placed in
 * proportion to the GIF screen. Drawing goes through a BorderTarget, a QPainter or an image board.
 * Scales are in thousandths, 1000 being full size.
 */
#include "engine/borderlist.h"

#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/imagefileinfo.h"
#include "engine/imageboard.h"
#include "foundation/core/global.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/textcodec.h"

#include <QDir>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

// Scale is in thousandths: 30 at 1500 gives 45, -7 at 500 gives -3, truncated toward zero; the
// product is taken in 64 bits.
int Scaled(int value, int scale)
{
    return int(int64_t(scale) * value / 1000);
}

// The name shown: the block's bytes under the Korean locale kind, else the
// file name; both in the local encoding, which the dialog decodes.
QByteArray DisplayName(const BorderRecord& record)
{
    if (g_global.m_localeKind != CGlobal::LocaleKorean)
        return UnicodeToLocal(record.file);
    // The name field need not end in a zero byte, so its length stops at the array's size.
    const char* text = record.info.name.data();
    return QByteArray(text, qsizetype(strnlen(text, record.info.name.size())));
}

// Values the geometry can take without wrapping: odd ones (negative, a tile
// of no size) only draw oddly or nothing, as the layout says.
bool InsetsUsable(const BORDERINFO& b)
{
    auto inRange = [](int v) { return v >= -CBorderList::kMaxExtent && v <= CBorderList::kMaxExtent; };
    return inRange(b.insetLeft) && inRange(b.insetTop) && inRange(b.insetRight) && inRange(b.insetBottom) &&
           inRange(b.width) && inRange(b.height);
}

// The frame's picture as ARGB32, transparent where the mask frame is 0.
QImage BuildPicture(const FRAMEINFO& frame, const IMAGEFILEINFO& info, const FRAMEINFO* mask)
{
    // A null image (no size, or no memory for it) is returned at once.
    QImage out(frame.Width(), frame.Height(), QImage::Format_ARGB32);
    if (out.isNull())
        return out;
    // The frame's own palette when it has entries, else the file's global one; entries are four
    // bytes, the first three blue, green and red.
    const bool ownPalette = frame.paletteCount > 0;
    const std::vector<uint8_t>& palette = ownPalette ? frame.palette : info.globalPalette;
    const int entries = ownPalette ? frame.paletteCount : info.globalCount;
    for (int y = 0; y < frame.Height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < frame.Width(); ++x) {
            const uint32_t v = GetFramePixel(frame, x, y);
            QRgb colour = qRgb(0, 0, 0);
            // Deeper pixels take red from the low byte; an index past the palette, by count or by
            // bytes, stays black.
            if (frame.BitCount() > 8) {
                colour = qRgb(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
            } else if (int(v) < entries && size_t(v) * 4 + 3 <= palette.size()) {
                const uint8_t* e = palette.data() + size_t(v) * 4;
                colour = qRgb(e[2], e[1], e[0]);
            }
            // A zero mask pixel makes the colour fully transparent.
            if (mask && GetFramePixel(*mask, x, y) == 0)
                colour = 0;
            row[x] = colour;
        }
    }
    return out;
}

} // namespace

void PainterBorderTarget::DrawPicture(const QImage& picture, const QRect& source, const CGeoRect& target)
{
    m_painter.drawImage(QRect(target.left, target.top, target.Width(), target.Height()), picture, source);
}

void BoardBorderTarget::DrawPicture(const QImage& picture, const QRect& source, const CGeoRect& target)
{
    m_board.DrawImageScaled(picture, CGeoRect(source), target);
}

void CBorderList::SetBaseDir(const QString& base)
{
    // The scan appends to the records already held.
    m_directory = base;
    JoinPath(m_directory, QStringLiteral("Border"));
    ScanBorders();
}

void CBorderList::ScanBorders()
{
    const QDir dir(m_directory);
    // Only files, in name order regardless of case; only readable ones with a gif extension of any
    // case are read.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        QString extension;
        if (entry.isReadable() && GetExtension(entry.fileName(), extension) && extension.toLower() == "gif")
            ReadBorder(entry.fileName());
    }
}

QString CBorderList::FilePath(const BorderRecord& record) const
{
    QString path = m_directory;
    JoinPath(path, record.file);
    return path;
}

// Only the description is read here; pictures wait for LoadBorder. Kinds other than piece and tile
// are dropped silently, unusable insets with a warning; a repeated id is warned about but kept,
// and FindById then finds the earlier one. The result is 0 either way.
int CBorderList::ReadBorder(const QString& file)
{
    BorderRecord record;
    record.file = file;
    if (ReadBorderInfo(FilePath(record), record.info) != CodecError::Ok)
        return 0;
    if (record.info.type != kBorderPiece && record.info.type != kBorderTile)
        return 0;
    if (!InsetsUsable(record.info)) {
        WarningBox(QStringLiteral("cannot load Border ") + FilePath(record));
        return 0;
    }
    if (FindById(record.info.id) >= 0)
        WarningBox(SubstituteArg(QStringLiteral("Border '%' has overlapping ID"), file));
    record.name = DisplayName(record);
    m_records.push_back(std::move(record));
    return 0;
}

// A record with a name and path only, its description left default; the result is its index.
int CBorderList::AddBorder(const QByteArray& name, const QString& path)
{
    BorderRecord record;
    record.name = name;
    record.path = path;
    m_records.push_back(std::move(record));
    return GetCount() - 1;
}

QByteArray CBorderList::GetName(int index) const
{
    const BorderRecord* record = Record(index);
    return record ? record->name : QByteArray();
}

QByteArray CBorderList::GetNameById(int id) const
{
    return GetName(FindById(id));
}

QString CBorderList::GetFilePathById(int id) const
{
    const BorderRecord* record = Record(FindById(id));
    return record ? FilePath(*record) : QString();
}

int CBorderList::GetId(int index) const
{
    const BorderRecord* record = Record(index);
    return record ? record->info.id : 0;
}

// A linear search; the first record with the id wins, -1 when none has it.
int CBorderList::FindById(int id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_records[size_t(i)].info.id == id)
            return i;
    return -1;
}

const BorderRecord* CBorderList::Record(int index) const
{
    return index >= 0 && index < GetCount() ? &m_records[size_t(index)] : nullptr;
}

// The four scaled insets are held in the rectangle's left, top, right and bottom fields, not as a
// rectangle.
int CBorderList::GetInsets(CGeoRect& out, int index, int scale) const
{
    const BorderRecord* record = Record(index);
    if (!record)
        return 0;
    const BORDERINFO& b = record->info;
    out = CGeoRect(Scaled(b.insetLeft, scale), Scaled(b.insetTop, scale), Scaled(b.insetRight, scale),
                   Scaled(b.insetBottom, scale));
    return 1;
}

int CBorderList::GetOuterRect(CGeoRect& rect, int index, int scale) const
{
    CGeoRect insets;
    if (!GetInsets(insets, index, scale))
        return 0;
    // The rectangle grows by the insets in place; it is left as it was when the index is bad.
    rect = CGeoRect(rect.left - insets.left, rect.top - insets.top, rect.right + insets.right,
                    rect.bottom + insets.bottom);
    return 1;
}

int CBorderList::UnloadBorder(int index)
{
    if (index < 0 || index >= GetCount())
        return 0;
    BorderRecord& record = m_records[size_t(index)];
    // Only the pictures go: a failed load stays failed, and the next LoadBorder decodes the file
    // again.
    record.frames.clear();
    record.frameRoles.clear();
    record.frameCount = 0;
    return 1;
}

int CBorderList::LoadBorder(int index)
{
    if (index < 0 || index >= GetCount())
        return 0;
    BorderRecord& record = m_records[size_t(index)];
    // A failed file is never read again; a loaded one returns at once.
    if (record.loadFailed == kLoadFailed)
        return 0;
    if (record.frameCount > 0)
        return 1;

    const QString path = FilePath(record);
    IMAGEFILEINFO info;
    // The reader replaces the description only where the file still holds
    // one; otherwise the scan's stays.
    BORDERINFO block = record.info;
    const int error = LoadGif(path, info, &block, 0);
    if (error == CodecError::Ok)
        SplitTransparency(info);
    // A file with no picture or more frames than roles is refused as
    // unreadable, and so is one of another kind on a screen of no size,
    // whose pictures would be placed in proportion to nothing: nothing of
    // it is drawn.
    const int frames = int(info.frames.size());
    // Pieces and tiles are placed by the description, so only other kinds need a screen size to
    // scale against.
    const bool laidOut = block.type == kBorderPiece || block.type == kBorderTile;
    if (error != CodecError::Ok || frames < 1 || frames > kMaxFrames || !InsetsUsable(block)
        || (!laidOut && (info.width < 1 || info.height < 1))) {
        FreeImageFileInfo(info);
        WarningBox(QStringLiteral("cannot load Border ") + path);
        record.loadFailed = kLoadFailed;
        return 0;
    }
    // The description as the block stores it: its width and height now
    // rule the tiles, where the scan took them from the logical screen.
    record.info = block;

    record.frameRoles.assign(size_t(frames), 0);
    record.frames.assign(size_t(frames), BorderPiece());
    // k counts pictures and j frames, since a mask frame advances j a second time: for picture,
    // mask, picture, roles 0 and 1 go to frames 0 and 2. Pictures past the eighth get role 0.
    int k = 0;
    for (int j = 0; j < frames; ++j, ++k) {
        const FRAMEINFO& frame = info.frames[size_t(j)];
        const uint8_t role = k < 8 ? block.roles[size_t(k)] : 0;
        // A mask is taken only when a frame follows; its piece keeps geometry and the picture's
        // role but no image, so drawing skips it.
        const bool masked = (frame.flags & FrameMaskFollows) && j + 1 < frames;
        const FRAMEINFO* mask = masked ? &info.frames[size_t(j + 1)] : nullptr;
        BorderPiece& piece = record.frames[size_t(j)];
        piece.frameFlags = frame.flags;
        piece.left = frame.left;
        piece.top = frame.top;
        piece.width = frame.Width();
        piece.height = frame.Height();
        piece.image = BuildPicture(frame, info, mask);
        record.frameRoles[size_t(j)] = role;
        if (mask) {
            ++j;
            BorderPiece& maskPiece = record.frames[size_t(j)];
            maskPiece.frameFlags = mask->flags;
            maskPiece.left = mask->left;
            maskPiece.top = mask->top;
            maskPiece.width = mask->Width();
            maskPiece.height = mask->Height();
            record.frameRoles[size_t(j)] = role;
        }
    }
    // The screen size is kept for drawing in proportion, and the name is rebuilt from the new
    // description.
    record.frameCount = frames;
    record.canvasWidth = info.width;
    record.canvasHeight = info.height;
    record.name = DisplayName(record);
    FreeImageFileInfo(info);
    return 1;
}

namespace {

// One picture at (x, y), scaled; a partial tile (partialW/H >= 0) is the
// whole picture squeezed into it, except at full size, where the picture
// is drawn unscaled: only the part that fits the tile, on a painter as on a
// board (drawn whole, it would spill over the corner beyond it), and where
// the tile is larger than the picture, the picture alone.
void DrawPiece(BorderTarget& target, const BorderPiece& piece, int x, int y, int scale, int options,
               int partialW = -1, int partialH = -1)
{
    if (piece.image.isNull())
        return;
    // Full size keeps the exact sizes; otherwise a 40-wide picture at 500 is 20 wide, and a
    // partial tile 7 wide squeezes the whole picture into 7.
    const int sw = scale == 1000 ? piece.width : Scaled(piece.width, scale);
    const int sh = scale == 1000 ? piece.height : Scaled(piece.height, scale);
    int w = partialW >= 0 ? partialW : sw;
    int h = partialH >= 0 ? partialH : sh;
    if (w < 1 || h < 1 || sw < 1 || sh < 1)
        return;
    // The picture's own offset in the GIF screen, scaled, unless the caller ignores positions.
    if (!(options & BorderIgnorePosition)) {
        x += Scaled(piece.left, scale);
        y += Scaled(piece.top, scale);
    }
    if (scale == 1000) {
        w = std::min(w, piece.width);
        h = std::min(h, piece.height);
        target.DrawPicture(piece.image, QRect(0, 0, w, h), CGeoRect(x, y, x + w, y + h));
        return;
    }
    target.DrawPicture(piece.image, QRect(0, 0, piece.width, piece.height), CGeoRect(x, y, x + w, y + h));
}

// Extra offset of tile i of n for the spacing mode, with the leftover space.
int Spacing(int mode, int i, int n, int leftover)
{
    // With 10 left over: centre adds 5 to every tile; spread over 3 tiles gives 0, 5 and 10, the
    // last flush with the end; start, or a single tile, gives 0.
    if (mode == BorderSpacingCentre)
        return leftover / 2;
    if (mode == BorderSpacingSpread && n > 1)
        return int(int64_t(i) * leftover / (n - 1));
    return 0;
}

} // namespace

void CBorderList::DrawBorder(BorderTarget& target, int index, const CGeoRect& inner, int scale, CGeoRect* out,
                             int options)
{
    const BorderRecord* record = Record(index);
    if (!record)
        return;
    // Loaded first: the insets are those of the description it holds then.
    const bool drawn = scale > 10 && (record->frameCount > 0 || LoadBorder(index));
    // A scale of 10 or less draws nothing, but the outer rectangle is still worked out and
    // reported.
    CGeoRect r = inner;
    GetOuterRect(r, index, scale);
    if (out)
        *out = r;
    if (!drawn)
        return;
    // The kind is read from the description the load put in place.
    if (record->info.type == kBorderTile)
        DrawTiles(target, *record, r, scale, options);
    else if (record->info.type == kBorderPiece)
        DrawPieces(target, *record, r, scale);
    else
        DrawInProportion(target, *record, r);
}

void CBorderList::DrawBorderById(BorderTarget& target, int id, const CGeoRect& inner, int scale, CGeoRect* out,
                                 int options)
{
    DrawBorder(target, FindById(id), inner, scale, out, options);
}

// A border of another kind (its file changed since the scan) places each
// picture in the outer rectangle as it lies in the GIF screen, stretched by
// the same factors.
void CBorderList::DrawInProportion(BorderTarget& target, const BorderRecord& record, const CGeoRect& r)
{
    // The screen size is at least 1 here: a load refuses a file of this kind without one, and only
    // loaded borders are drawn.
    const double ex = double(r.Width()) / record.canvasWidth;
    const double ey = double(r.Height()) / record.canvasHeight;
    // Truncated toward zero; held well inside int where a huge rectangle
    // meets a tiny screen.
    auto at = [](int origin, double factor, int offset) {
        return int(std::clamp(origin + factor * offset, -1e9, 1e9));
    };
    for (const BorderPiece& p : record.frames) {
        if (p.image.isNull())
            continue;
        const CGeoRect to(at(r.left, ex, p.left), at(r.top, ey, p.top), at(r.left, ex, p.left + p.width),
                          at(r.top, ey, p.top + p.height));
        if (to.Width() > 0 && to.Height() > 0)
            target.DrawPicture(p.image, QRect(0, 0, p.width, p.height), to);
    }
}

void CBorderList::DrawTiles(BorderTarget& target, const BorderRecord& record, const CGeoRect& r, int scale,
                            int options)
{
    const uint32_t flags = record.info.flags;
    const int mode = int(flags & BorderSpacingMask);
    // The tile size comes from the description, scaled; n and m count whole tiles across and down,
    // and nothing is drawn when either is 0. Only the first frame is tiled.
    const int tw = Scaled(record.info.width, scale);
    const int th = Scaled(record.info.height, scale);
    if (tw < 1 || th < 1)
        return;
    const int W = r.Width();
    const int H = r.Height();
    const int n = W / tw;
    const int m = H / th;
    if (n == 0 || m == 0)
        return;
    const BorderPiece& tile = record.frames[0];
    // Top and bottom rows run the full width, corners included. Example: width 105, tile 20: five
    // tiles, 5 left over, spread as offsets 0, 1, 2, 3 and 5, centred as 2 each, or in start mode
    // followed by a partial tile 5 wide at 100.
    if (flags & (BorderSideTop | BorderSideBottom)) {
        for (int i = 0; i < n; ++i) {
            const int x = r.left + i * tw + Spacing(mode, i, n, W % tw);
            if (flags & BorderSideTop)
                DrawPiece(target, tile, x, r.top, scale, options);
            if (flags & BorderSideBottom)
                DrawPiece(target, tile, x, r.bottom - th, scale, options);
        }
        if (mode == BorderSpacingStart && n * tw < W) {
            const int x = r.left + n * tw;
            if (flags & BorderSideTop)
                DrawPiece(target, tile, x, r.top, scale, options, W - n * tw, std::min(H, th));
            if (flags & BorderSideBottom)
                DrawPiece(target, tile, x, r.bottom - th, scale, options, W - n * tw, std::min(H, th));
        }
    }
    if (flags & (BorderSideLeft | BorderSideRight)) {
        // The side columns skip the first and last tile rows, which the top and bottom rows cover.
        // With height 70 and tile 20, m is 3: a side tile at 20 to 40, in start mode a partial
        // tile at 40 to 50, then the bottom row at 50 to 70.
        for (int i = 1; i <= m - 2; ++i) {
            const int y = r.top + i * th + Spacing(mode, i, m, H % th);
            if (flags & BorderSideLeft)
                DrawPiece(target, tile, r.left, y, scale, options);
            if (flags & BorderSideRight)
                DrawPiece(target, tile, r.right - tw, y, scale, options);
        }
        if (mode == BorderSpacingStart && m * th < H) {
            const int y = r.top + (m - 1) * th;
            if (flags & BorderSideLeft)
                DrawPiece(target, tile, r.left, y, scale, options, std::min(W, tw), H - m * th);
            if (flags & BorderSideRight)
                DrawPiece(target, tile, r.right - tw, y, scale, options, std::min(W, tw), H - m * th);
        }
    }
}

void CBorderList::DrawPieces(BorderTarget& target, const BorderRecord& record, const CGeoRect& r, int scale)
{
    const int mode = int(record.info.flags & BorderSpacingMask);
    int cw = 0, ch = 0, dw = 0, dh = 0;
    // The first top-left and bottom-right pictures set the corner sizes; K and L are the spans
    // left between them for the edges.
    for (int j = 0; j < record.frameCount; ++j) {
        const BorderPiece& p = record.frames[size_t(j)];
        if (p.image.isNull())
            continue;
        if (record.frameRoles[size_t(j)] == RoleTopLeft && cw == 0 && ch == 0) {
            cw = Scaled(p.width, scale);
            ch = Scaled(p.height, scale);
        } else if (record.frameRoles[size_t(j)] == RoleBottomRight && dw == 0 && dh == 0) {
            dw = Scaled(p.width, scale);
            dh = Scaled(p.height, scale);
        }
    }
    const int K = r.Width() - cw - dw;
    const int L = r.Height() - ch - dh;
    // Pieces ignore their GIF positions: each is placed by its role.
    const int options = BorderIgnorePosition;
    for (int j = 0; j < record.frameCount; ++j) {
        const BorderPiece& p = record.frames[size_t(j)];
        if (p.image.isNull())
            continue;
        switch (record.frameRoles[size_t(j)]) {
        case RoleTopEdge:
        case RoleBottomEdge: {
            const int tw = Scaled(p.width, scale);
            if (tw < 1 || K < 1)
                break;
            const int count = K / tw;
            // The bottom edge starts below the span, at the bottom-right corner's height from the
            // bottom.
            const int y = record.frameRoles[size_t(j)] == RoleTopEdge ? r.top : r.top + ch + L;
            const int x = r.left + cw;
            // Whole pieces along the span with its spacing; in start mode a partial piece fills
            // what is left.
            for (int i = 0; i < count; ++i)
                DrawPiece(target, p, x + i * tw + Spacing(mode, i, count, K % tw), y, scale, options);
            if (mode == BorderSpacingStart && count * tw < K)
                DrawPiece(target, p, x + count * tw, y, scale, options, K - count * tw, Scaled(p.height, scale));
            break;
        }
        case RoleLeftEdge:
        case RoleRightEdge: {
            const int th = Scaled(p.height, scale);
            if (th < 1 || L < 1)
                break;
            const int count = L / th;
            // The right edge starts at the bottom-right corner's width from the right.
            const int x = record.frameRoles[size_t(j)] == RoleLeftEdge ? r.left : r.left + cw + K;
            const int y = r.top + ch;
            for (int i = 0; i < count; ++i)
                DrawPiece(target, p, x, y + i * th + Spacing(mode, i, count, L % th), scale, options);
            if (mode == BorderSpacingStart && count * th < L)
                DrawPiece(target, p, x, y + count * th, scale, options, Scaled(p.width, scale), L - count * th);
            break;
        }
        case RoleTopRight:
            // The top-right corner is placed by the bottom-right corner's width.
            DrawPiece(target, p, r.left + cw + K, r.top, scale, options);
            break;
        case RoleBottomLeft:
            DrawPiece(target, p, r.left, r.top + ch + L, scale, options);
            break;
        case RoleBottomRight:
            DrawPiece(target, p, r.left + cw + K, r.top + ch + L, scale, options);
            break;
        // The top-left corner and any unknown role go to the outer rectangle's corner.
        default:
            DrawPiece(target, p, r.left, r.top, scale, options);
            break;
        }
    }
}
