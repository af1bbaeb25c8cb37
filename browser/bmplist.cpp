// The grid's items, layout, geometry and painting.

#include "browser/bmplist.h"

#include "browser/preview.h"
#include "foundation/ui/bevel.h"
#include "foundation/ui/pixmaputil.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

namespace {

// Outline colour of the frame that marks a selected cell.
const QColor kSelectionColor(0, 0, 128);
// A 3-pixel pen centred one pixel outside the cell covers two pixels outside it and one inside,
// which gives kSelectionReach.
constexpr int kSelectionPen = 3;
// The selection frame's outer line lies this far outside the image cell.
constexpr int kSelectionReach = 2;
// Pixels moved by one scroll-bar arrow step.
constexpr int kLineStep = 20;

} // namespace

QString WrapCaption(const QString& text, int width, const std::function<int(const QString&)>& measure)
{
    QString result;
    QString rest = text;
    // Greedy fill: each pass takes the longest prefix that measures within width as one line.
    // Example: if each character measures 10 and width is 30, "abcdefg" becomes "abc\ndef\ng". An
    // empty text returns an empty string.
    while (!rest.isEmpty()) {
        int fit = 0;
        for (int k = 1; k <= rest.size(); ++k) {
            // A surrogate pair is one character.
            if (k < rest.size() && rest[k - 1].isHighSurrogate())
                ++k;
            if (measure(rest.left(k)) > width)
                break;
            fit = k;
        }
        // The whole remainder fits, so it is the last line.
        if (fit == rest.size()) {
            if (!result.isEmpty())
                result += QLatin1Char('\n');
            result += rest;
            break;
        }
        // Not even one character fits. Taking one anyway, or both halves of a surrogate pair,
        // keeps the loop advancing instead of spinning forever.
        if (fit == 0)
            fit = rest.size() > 1 && rest[0].isHighSurrogate() ? 2 : 1;
        if (!result.isEmpty())
            result += QLatin1Char('\n');
        result += rest.left(fit);
        rest.remove(0, fit);
    }
    return result;
}

CBmpList::CBmpList(QWidget* parent, const QString& name) : QAbstractScrollArea(parent)
{
    // Registers the "browser" resource bundle so that the ":/browser/..." paths below resolve.
    Q_INIT_RESOURCE(browser);
    setObjectName(name);
    // Columns are fitted to the width, so there is never anything to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
    // The paint fills every exposed area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(kLineStep);
    // QPixmap keeps built-in pictures in its cache, so every grid shares them.
    m_genericLarge = QPixmap(QStringLiteral(":/browser/generic32.xpm"));
    m_genericSmall = QPixmap(QStringLiteral(":/browser/generic16.xpm"));
}

CBmpList::~CBmpList() = default;

// Only appends. The contents height and scroll range stay as they were until layoutFor runs again,
// and nothing is repainted.
void CBmpList::addItem(std::unique_ptr<QPixmap> pixmap, const QString& name, uint32_t flags, uint32_t kind,
                       uint32_t area, uint32_t seconds, int32_t days)
{
    auto item = std::make_unique<CBmpListItem>();
    item->pixmap = std::move(pixmap);
    item->name = name;
    item->flags = flags;
    item->kind = kind;
    item->area = area;
    item->seconds = seconds;
    item->days = days;
    m_items.push_back(std::move(item));
}

// An index out of range is ignored, and the pixmap is destroyed with its pointer. Without info,
// the item's previous size, depth and frame count are kept.
void CBmpList::setItemImage(int index, std::unique_ptr<QPixmap> pixmap, const PreviewInfo* info)
{
    CBmpListItem* item = itemAt(index);
    if (!item)
        return;
    item->pixmap = std::move(pixmap);
    if (info) {
        // The product is taken in 64 bits, then stored in 32.
        item->area = uint32_t(int64_t(info->width) * info->height);
        item->width = info->width;
        item->height = info->height;
        item->bits = info->bits;
        item->frames = info->frames;
    }
    updateItem(index);
}

// Returns 1 when an item was removed and 0 for a bad index. Later items move down one index, while
// m_current and the scroll range are left unchanged.
int CBmpList::removeItem(int index)
{
    if (!itemAt(index))
        return 0;
    m_items.erase(m_items.begin() + index);
    updateAll();
    return 1;
}

void CBmpList::clearItems()
{
    m_items.clear();
    // No item is current, and a zero contents height sets the scroll range to 0.
    m_current = -1;
    m_contentsHeight = 0;
    updateScrollRange();
    updateAll();
}

CBmpListItem* CBmpList::itemAt(int index) const
{
    // Every index lookup goes through this bounds check; a negative or too large index gives null.
    return index >= 0 && index < count() ? m_items[size_t(index)].get() : nullptr;
}

QString CBmpList::itemName(int index) const
{
    const CBmpListItem* item = itemAt(index);
    return item ? item->name : QString();
}

void CBmpList::setDisplayKind(int kind)
{
    // Any value other than CaptionRight means CaptionBelow, so m_kind - 1 is always 0 or 1 for the
    // per-kind arrays.
    m_kind = kind == CaptionRight ? CaptionRight : CaptionBelow;
    m_cell = m_kindCell[m_kind - 1];
    m_gap = m_kindGap[m_kind - 1];
    layoutFor(viewport()->width(), viewport()->height());
}

void CBmpList::setCellSize(const CGeoSize& size, int kind)
{
    // Only stored. The active cell size picks it up at the next setDisplayKind, and an unknown
    // kind is ignored.
    if (kind == CaptionBelow || kind == CaptionRight)
        m_kindCell[kind - 1] = size;
}

void CBmpList::setGapSize(const CGeoSize& size, int kind)
{
    if (kind != CaptionBelow && kind != CaptionRight)
        return;
    m_kindGap[kind - 1] = size;
    // Unlike the cell size, the gap takes effect at once, even for the kind not on display.
    m_gap = size;
}

// Columns and rows come from the pitch, which is cell plus gap. Captions below add one gap to the
// width because the last column needs no trailing gap. Example: width 400, cell 48, gap 10 gives
// pitch 58 and (400 + 10 - 8 - 8) / 58 = 6 columns. With gap.cy 45 and height 300 it gives (300 -
// 8) / 93 = 3 rows.
void CBmpList::layoutFor(int width, int height)
{
    if (width < 1 || height < 1)
        return;
    // The floor of 1 keeps a zero-sized cell and gap from dividing by zero.
    const int pitchX = std::max(m_gap.cx + m_cell.cx, 1);
    const int pitchY = std::max(m_gap.cy + m_cell.cy, 1);
    const int columns =
        std::max(1, (width + (m_kind == CaptionBelow ? m_gap.cx : 0) - kMarginLeft - kMarginRight) / pitchX);
    const int rows = (height + (m_kind != CaptionBelow ? m_gap.cy : 0) - kMarginTop - kMarginBottom) / pitchY;
    m_rowPitch = pitchY;
    // The grid scrolls neither sideways nor past its contents: a column that
    // would draw under the scroll bar, or a row under the frame's bottom
    // edge, could never be brought into view, so it is not counted. The
    // margins hold the frame's other edges, and the scroll bar takes its
    // width only when the grid must scroll.
    const QRect inside = contentsRect();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    const int plain = inside.width() - (policy == Qt::ScrollBarAlwaysOn ? barWidth : 0);
    fitWithin(columns, rows, plain, inside.height());
    // First fit assuming no bar. If that leaves items unseen and the bar shows as needed, refit
    // with its width taken off.
    if (int64_t(m_visibleRows) * m_columns < count() && policy == Qt::ScrollBarAsNeeded)
        fitWithin(columns, rows, plain - barWidth, inside.height());
    if (int64_t(m_visibleRows) * m_columns < count()) {
        // Rows needed, rounded up: 13 items in 6 columns need 3 rows.
        const int all = (count() + m_columns - 1) / m_columns;
        // Down to the last row's caption and selection frame where they reach
        // below the row pitch, so that they can be scrolled into view.
        m_contentsHeight = std::max(all * m_rowPitch, drawnRect(count() - 1).bottom);
    } else {
        m_contentsHeight = 0;
    }
    updateScrollRange();
    updateAll();
}

void CBmpList::fitWithin(int columns, int rows, int width, int height)
{
    m_columns = columns;
    m_visibleRows = rows;
    // Trims the last column while its drawing reaches past width, keeping at least one. Rows are
    // trimmed by the first item of the last row and may fall to zero.
    while (m_columns > 1 && drawnRect(m_columns - 1).right > width)
        --m_columns;
    while (m_visibleRows > 0 && drawnRect((m_visibleRows - 1) * m_columns).bottom > height)
        --m_visibleRows;
}

void CBmpList::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    const int page = viewport()->height();
    bar->setPageStep(std::max(page, 1));
    // Example: contents 1000 pixels high in a 300-pixel viewport scroll 0 to 700. When everything
    // fits, the range is 0.
    bar->setRange(0, std::max(0, m_contentsHeight - page));
}

int CBmpList::topOffset() const
{
    // Pixels scrolled down; a contents y minus this gives a viewport y.
    return verticalScrollBar()->value();
}

QPoint CBmpList::contentsPoint(const QPoint& viewportPoint) const
{
    return viewportPoint + QPoint(0, topOffset());
}

CGeoRect CBmpList::cellRect(int index) const
{
    // m_columns is at least 1. Example: index 7 in 6 columns with cell 48 and gaps 10 and 45 gives
    // column 1, row 1 and the rectangle (66, 101)-(114, 149).
    const int c = index % m_columns;
    const int r = index / m_columns;
    const int x = kMarginLeft + c * (m_gap.cx + m_cell.cx);
    const int y = kMarginTop + r * (m_gap.cy + m_cell.cy);
    return CGeoRect(x, y, x + m_cell.cx, y + m_cell.cy);
}

CGeoRect CBmpList::captionRect(int index) const
{
    const CGeoRect cell = cellRect(index);
    // Below: the gap under the cell, less the inset. Right: from the inset past the cell to the
    // gap's end, one pixel shorter than the cell.
    if (m_kind == CaptionBelow)
        return CGeoRect(cell.left, cell.bottom, cell.right, cell.bottom + m_gap.cy - kCaptionInset);
    return CGeoRect(cell.right + kCaptionInset, cell.top, cell.right + m_gap.cx, cell.bottom - 1);
}

CGeoRect CBmpList::drawnRect(int index) const
{
    const CGeoRect cell = cellRect(index);
    const CGeoRect caption = captionRect(index);
    return CGeoRect(cell.left - kSelectionReach, cell.top - kSelectionReach,
                    std::max(cell.right + kSelectionReach, caption.right),
                    std::max(cell.bottom + kSelectionReach, caption.bottom));
}

CGeoRect CBmpList::frameRect(int index) const
{
    // Cell plus caption area, grown by 3 on every side. Painting and repainting use it to decide
    // what an item covers.
    CGeoRect r = cellRect(index);
    if (m_kind == CaptionBelow)
        r.bottom += m_gap.cy - kCaptionInset;
    else
        r.right += m_gap.cx - 10;
    return CGeoRect(r.left - 3, r.top - 3, r.right + 3, r.bottom + 3);
}

void CBmpList::updateItem(int index)
{
    if (!itemAt(index))
        return;
    const CGeoRect r = frameRect(index);
    // Moves the frame into viewport coordinates and adds a further 2 pixels on each side.
    viewport()->update(QRect(r.left - 2, r.top - 2 - topOffset(), r.Width() + 4, r.Height() + 4));
}

void CBmpList::updateAll()
{
    viewport()->update();
}

void CBmpList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The widget's own size, frame and scroll bar included.
    layoutFor(width(), height());
}

void CBmpList::scrollContentsBy(int, int)
{
    // Redraws everything rather than shifting pixels; paintEvent reads the new offset from the
    // bar.
    viewport()->update();
}

void CBmpList::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const int offset = topOffset();
    const QRect exposed = event->rect();
    // Filled in viewport coordinates before the translate, so the background also covers an empty
    // list.
    painter.fillRect(exposed, SystemColor(SysColorButton, this));
    painter.translate(0, -offset);
    // The exposed band in contents coordinates.
    const int bandTop = exposed.top() + offset;
    const int bandBottom = bandTop + exposed.height();
    if (m_items.empty())
        return;
    // Only the rows whose frames reach into the band.
    const int pitch = std::max(m_gap.cy + m_cell.cy, 1);
    const int reach = m_cell.cy + m_gap.cy + 3;
    // The extra reach starts a row early, so that a frame from the row above reaching into the
    // band is drawn too. Example: band top 200, pitch 93 and reach 96 give (200 - 8 - 96) / 93 =
    // row 1.
    const int firstRow = std::max(0, (bandTop - kMarginTop - reach) / pitch);
    const int lastRow = std::max(0, (bandBottom - kMarginTop + 3) / pitch);
    const int first = std::min(count(), firstRow * m_columns);
    const int last = std::min(count(), (lastRow + 1) * m_columns);
    for (int i = first; i < last; ++i) {
        const CGeoRect frame = frameRect(i);
        // Exact test on each candidate's frame, since whole rows only bound the search.
        if (frame.bottom > bandTop && frame.top < bandBottom)
            paintItem(painter, *m_items[size_t(i)], i);
    }
}

void CBmpList::paintItem(QPainter& painter, CBmpListItem& item, int index)
{
    const CGeoRect cell = cellRect(index);
    // The frame is drawn before the picture, so a picture filling the cell covers the frame's
    // inner pixel line.
    if (item.selected()) {
        painter.setPen(QPen(kSelectionColor, kSelectionPen));
        painter.setBrush(Qt::NoBrush);
        // Centred on the inclusive rectangle (x - 1, y - 1)-(x + cell width, y + cell height):
        // a QRect's outline runs one past its right and bottom.
        painter.drawRect(QRect(QPoint(cell.left - 1, cell.top - 1), QPoint(cell.right - 1, cell.bottom - 1)));
    }
    if (item.pixmap && !item.pixmap->isNull()) {
        // The thumbnail is anchored top-left and cropped to the cell, never scaled.
        const int w = std::min(m_cell.cx, item.pixmap->width());
        const int h = std::min(m_cell.cy, item.pixmap->height());
        painter.drawPixmap(cell.left, cell.top, *item.pixmap, 0, 0, w, h);
    } else {
        // The generic icon is centred in the inclusive cell, using the small icon for narrow
        // cells.
        const QPixmap& icon = m_cell.cx > 24 ? m_genericLarge : m_genericSmall;
        DrawPixmapAligned(painter, icon, cell.left, cell.top, cell.right - 1, cell.bottom - 1,
                          AlignHCentre | AlignVCentre);
    }
    // Captions in the text colour, whatever the selection frame left set.
    painter.setPen(SystemColor(SysColorButtonText, this));
    const CGeoRect caption = captionRect(index);
    const QRect box(caption.left, caption.top, caption.Width(), caption.Height());
    if (m_kind == CaptionBelow) {
        // Wraps again only when the caption width changes; the -1 start forces a wrap on the first
        // paint.
        if (item.wrappedWidth != box.width()) {
            const QFontMetrics metrics = painter.fontMetrics();
            item.wrappedCaption = WrapCaption(item.name, box.width(), [&metrics](const QString& s) {
                // A large box, so that the measure is not clipped at the caption's width.
                return metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft, s).width();
            });
            item.wrappedWidth = box.width();
        }
        painter.drawText(box, Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignHCenter, item.wrappedCaption);
    } else {
        // Captions on the right rely on Qt's own word wrap and keep no cache.
        painter.drawText(box, Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft, item.name);
    }
}
