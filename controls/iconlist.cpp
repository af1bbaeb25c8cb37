/*
 * Keeps owned CIconItem cells on a grid whose pitch is cell size plus spacing, set m_margin pixels
 * in, showing m_visibleRows rows from m_topRow. setItemState holds the selection rules: plain
 * cells form a radio group, toggle cells flip and push cells never stay selected. The mouse
 * handlers keep m_pressed, a cell index or a negative scroll part, and emit onSelectIcon when a
 * left press ends over the same cell. layoutItems must run after cells or sizes change, since it
 * recomputes columns, rows, the scroll range and the tool-tip rectangles that event() looks up.
 */
#include "controls/iconlist.h"

#include "foundation/core/builtinpicture.h"
#include "foundation/ui/bevel.h"
#include "foundation/ui/pixmaputil.h"

#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QToolTip>
#include <algorithm>

namespace {

QPixmap LoadPicture(const QString& path, bool redKey)
{
    QPixmap pm = LoadBuiltInPixmap(path);
    if (redKey)
        RedToMask(pm);
    return pm;
}

} // namespace

// The initialiser list sets state first, because loadPictures reads IconRedKey from it and may add
// IconHasAlternate.
CIconItem::CIconItem(int value_, const QString& tooltip_, int id_, const QString& picture_,
                     const QString& alternate_, uint32_t state_)
    : value(value_), tooltip(tooltip_), state(state_), id(id_)
{
    loadPictures(picture_, alternate_);
}

CIconItem::~CIconItem() = default;

// An empty path keeps the existing pixmap. IconHasAlternate is only added here, never cleared.
void CIconItem::loadPictures(const QString& picturePath, const QString& alternatePath)
{
    const bool redKey = state & IconRedKey;
    if (!picturePath.isEmpty())
        picture = LoadPicture(picturePath, redKey);
    if (!alternatePath.isEmpty()) {
        alternate = LoadPicture(alternatePath, redKey);
        state |= IconHasAlternate;
    }
}

void CIconItem::setOwnedPixmap(const QPixmap& pixmap)
{
    owned = std::make_unique<QPixmap>(pixmap);
    state |= IconOwnedPixmap;
}

CIconList::CIconList(QWidget* parent, int id, const QRect& rect) : QWidget(parent), m_id(id)
{
    // Registers the controls resource collection so that the ":/controls/" arrows can load.
    Q_INIT_RESOURCE(controls);
    m_upArrow = LoadBuiltInPixmap(QStringLiteral(":/controls/list_up.png"));
    m_downArrow = LoadBuiltInPixmap(QStringLiteral(":/controls/list_down.png"));
    if (rect.isValid())
        setGeometry(rect);
}

CIconList::~CIconList() = default;

void CIconList::setCellSize(int width, int height, int margin, int spacing)
{
    m_cellWidth = width;
    m_cellHeight = height;
    if (margin >= 0)
        m_margin = margin;
    if (spacing >= 0)
        m_spacing = spacing;
}

void CIconList::addIcon(int value, const QString& tooltip, int id, const QString& picture, const QString& alternate,
                        uint32_t state)
{
    // Nothing is laid out or repainted here, so the cell shows only after layoutItems.
    m_items.push_back(std::make_unique<CIconItem>(value, tooltip, id, picture, alternate, state));
}

bool CIconList::modifyItem(int index, int value, const QString& tooltip, int id, const QString& picture,
                           const QString& alternate, uint32_t state)
{
    if (index < 0 || index >= count())
        return false;
    CIconItem& it = *m_items[index];
    it.value = value;
    it.tooltip = tooltip;
    it.id = id;
    // Clearing IconHasAlternate lets it return only with a new alternate path, while empty paths
    // keep the old pixmaps.
    it.state = state & ~uint32_t(IconHasAlternate);
    it.loadPictures(picture, alternate);
    repaintCell(index);
    return true;
}

void CIconList::clearItems()
{
    m_items.clear();
    m_tips.clear();
    // The press and hover indexes pointed into the removed cells, so they are reset. No layout or
    // repaint follows.
    m_pressed = NothingPressed;
    m_hovered = -1;
}

const CIconItem* CIconList::item(int index) const
{
    return index >= 0 && index < count() ? m_items[index].get() : nullptr;
}

// The last column needs no trailing spacing, so it may fit where a whole pitch does not.
int CIconList::columnsFor(int width) const
{
    const int pitch = std::max(1, pitchX());
    const int room = width - m_margin;
    int columns = room / pitch;
    // Example with margin 6 and pitch 34: width 139 leaves room 133, which is 3 columns with
    // remainder 31. Since 31 + 4 > 34, there are 4 columns, and the fourth picture ends at 6 + 3 *
    // 34 + 26 = 134.
    if (room > 0 && room % pitch + m_spacing / 2 > pitch)
        ++columns;
    return std::max(1, columns);
}

void CIconList::layoutItems(int width, int height)
{
    m_columns = columnsFor(width);
    // Example: height 100, margin 6 and 26-pixel cells 8 apart give (100 - 1 - 6 + 26) / 34 = 3
    // rows.
    m_visibleRows = std::max(0, (height - 1 - m_margin + m_cellHeight) / std::max(1, pitchY()));
    m_scrollBar = (m_style & StyleScrollBar) && m_visibleRows * m_columns < count();
    if (m_scrollBar) {
        // With the bar, its width comes off the columns, counted by whole pitches without
        // columnsFor's allowance, and m_topRow is kept inside the new range.
        m_columns = std::max(1, (width - kScrollBarWidth - m_margin) / std::max(1, pitchX()));
        const int rows = (count() + m_columns - 1) / m_columns;
        m_maxTopRow = std::max(0, rows - m_visibleRows);
        m_topRow = std::min(m_topRow, m_maxTopRow);
    } else {
        m_topRow = m_maxTopRow = 0;
    }
    // These run after the row range is settled, because the thumb and the tool-tip rectangles
    // depend on m_topRow and m_columns.
    updateThumb();
    refreshTooltips();
    update();
}

void CIconList::sizeForWidth(QRect& r, int n, bool fitWidth) const
{
    const int columns = columnsFor(r.right() - r.left() + 1);
    if (n < 0)
        n = count();
    const int rows = (n + columns - 1) / columns;
    // Example: 10 cells in 3 columns make 4 rows, so the bottom is top + 4 * 34 - 8 + 12 = top +
    // 140. The right edge only ever moves inward.
    r.setBottom(r.top() + rows * pitchY() - m_spacing + 2 * m_margin);
    if (fitWidth && (m_style & StyleFitWidth)) {
        const int x = r.left() + columns * pitchX() + m_margin + 1;
        if (x < r.right())
            r.setRight(x);
    }
}

int CIconList::indexOfId(int id) const
{
    for (int i = 0; i < count(); ++i) {
        // When ids repeat, the first cell found wins.
        if (m_items[i]->id == id)
            return i;
    }
    return -1;
}

uint32_t CIconList::stateById(int id) const
{
    const int i = indexOfId(id);
    // 0 stands both for an unknown id and for a state of 0.
    return i < 0 ? 0 : m_items[i]->state;
}

uint32_t CIconList::itemState(int index) const
{
    const CIconItem* it = item(index);
    return it ? it->state : 0;
}

int CIconList::selectById(int id)
{
    const int i = indexOfId(id);
    if (i < 0)
        return 0;
    // Going through setItemState means a toggle cell flips and a push cell's selection does not
    // stay.
    setItemState(i, IconSelected, IconSelected);
    return id;
}

int CIconList::selectedIndex() const
{
    for (int i = 0; i < count(); ++i) {
        // Any selected cell counts, toggle cells included.
        if (m_items[i]->state & IconSelected)
            return i;
    }
    return -1;
}

int CIconList::selectNext()
{
    const int selected = selectedIndex();
    if (selected < 0)
        return 0;
    // Toggle cells are skipped, and when no later cell qualifies the selection wraps to cell 0.
    int next = 0;
    for (int i = selected + 1; i < count(); ++i) {
        if (!(m_items[i]->state & IconToggle)) {
            next = i;
            break;
        }
    }
    setItemState(next, IconSelected, IconSelected);
    return m_items[next]->id;
}

uint32_t CIconList::setItemState(int index, uint32_t mask, uint32_t value)
{
    if (index < 0 || index >= count())
        return 0;
    CIconItem& it = *m_items[index];
    const uint32_t old = it.state;
    // The radio group: a plain cell's selection clears every other plain selection.
    if (!(old & (IconPush | IconToggle)) && !(m_style & StyleNoRadio) && (mask & IconSelected)) {
        for (int i = 0; i < count(); ++i) {
            uint32_t& s = m_items[i]->state;
            if ((s & IconSelected) && !(s & IconToggle)) {
                s &= ~uint32_t(IconSelected);
                repaintCell(i);
            }
        }
    }
    // A push cell's selection bit is forced off. A toggle cell's bit becomes the inverse of its
    // old one, whatever the value says.
    if (old & IconPush)
        value &= ~uint32_t(IconSelected);
    else if ((old & IconToggle) && (mask & IconSelected))
        value = (value & ~uint32_t(IconSelected)) | ((old & IconSelected) ? 0u : uint32_t(IconSelected));
    // Bits in the mask come from value and the rest from old, so mask IconHover with value 0
    // clears hover only.
    it.state = (mask & value) | (old & ~mask);
    repaintCell(index);
    return old;
}

QPoint CIconList::cellOrigin(int index) const
{
    // Cells above the top row all get row -1 and column 0. Example: 4 columns, top row 2 and index
    // 10 give k 2, row 0, column 2 and origin (74, 6).
    const int k = index - m_topRow * m_columns;
    const int row = k >= 0 ? k / m_columns : -1;
    const int column = k >= 0 ? k % m_columns : 0;
    return QPoint(column * pitchX() + m_margin, m_margin + row * pitchY());
}

bool CIconList::cellShown(int index) const
{
    const int k = index - m_topRow * m_columns;
    return index >= 0 && index < count() && k >= 0 && k / m_columns < m_visibleRows;
}

QRect CIconList::cellRect(int index) const
{
    return cellShown(index) ? QRect(cellOrigin(index), QSize(m_cellWidth, m_cellHeight)) : QRect();
}

int CIconList::cellAt(const QPoint& pos) const
{
    const int dx = pos.x() - m_margin, dy = pos.y() - m_margin;
    if (dx < 0 || dy < 0 || pitchX() <= 0 || pitchY() <= 0)
        return -1;
    const int column = dx / pitchX(), row = dy / pitchY();
    // The spacing between pictures belongs to no cell. With margin 6 and pitch 34, x 45 has offset
    // 5 in column 1 and hits it, while x 38 has offset 32, which is past the picture.
    if (dx % pitchX() >= m_cellWidth || dy % pitchY() >= m_cellHeight)
        return -1;
    if (column >= m_columns || row >= m_visibleRows)
        return -1;
    const int index = (m_topRow + row) * m_columns + column;
    return index < count() ? index : -1;
}

// The frame reaches one pixel around the picture; tool-button frames two more.
QRect CIconList::repaintRect(int index) const
{
    return QRect(cellOrigin(index) - QPoint(3, 3), QSize(m_cellWidth + 6, m_cellHeight + 6));
}

void CIconList::repaintCell(int index)
{
    if (cellShown(index))
        update(repaintRect(index));
}

int CIconList::frameRight() const
{
    int right = width() - 1;
    if (m_style & StyleFitWidth)
        right = std::min(right, pitchX() * m_columns + m_margin + 1);
    return right;
}

void CIconList::refreshTooltips()
{
    m_tips.clear();
    for (int i = 0; i < count(); ++i) {
        const CIconItem& it = *m_items[i];
        // A tip needs a positive id, a text and a shown cell. Its rectangle is the frame, one
        // pixel around the picture.
        if (it.id > 0 && !it.tooltip.isEmpty() && cellShown(i))
            m_tips.push_back({QRect(cellOrigin(i) - QPoint(1, 1), QSize(m_cellWidth + 2, m_cellHeight + 2)), it.tooltip});
    }
}

QString CIconList::tooltipAt(const QPoint& pos, QRect* rect) const
{
    for (const Tip& tip : m_tips) {
        if (tip.rect.contains(pos)) {
            if (rect)
                *rect = tip.rect;
            return tip.text;
        }
    }
    return QString();
}

bool CIconList::event(QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    const QHelpEvent* help = static_cast<QHelpEvent*>(e);
    QRect rect;
    const QString text = tooltipAt(help->pos(), &rect);
    // Tool-tip events always return true. An empty text hides any tip, and the rect hides it once
    // the pointer leaves that cell.
    if (text.isEmpty()) {
        QToolTip::hideText();
        e->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this, rect);
    }
    return true;
}

void CIconList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int right = frameRight();
    DrawBevel(this, painter, CGeoRect(0, 0, right, height() - 1), BevelSunken);
    painter.save();
    // Clipping keeps cells inside the bevel, and restore lifts the clip before the scroll bar is
    // drawn.
    painter.setClipRect(QRect(QPoint(1, 1), QPoint(right - 1, height() - 2)), Qt::IntersectClip);
    const int first = m_topRow * m_columns;
    const int last = std::min(count(), first + m_visibleRows * m_columns);
    for (int i = first; i < last; ++i)
        drawCell(painter, i);
    // Cells that share frame lines: the selected frame stays on top.
    if (m_spacing <= 1 && (m_style & StyleFlatFrames)) {
        for (int i = first; i < last; ++i) {
            if (m_items[i]->state & IconSelected)
                drawCellFrame(painter, i);
        }
    }
    painter.restore();
    if (m_scrollBar)
        drawScrollBar(painter);
}

void CIconList::drawCell(QPainter& painter, int index)
{
    const CIconItem& it = *m_items[index];
    const QPoint at = cellOrigin(index);
    if (m_style & StyleSwatches) {
        const uint32_t v = uint32_t(it.value);
        // A swatch's value holds red in its low byte, then green, then blue, so 0x00FF8000 gives
        // red 0, green 0x80 and blue 0xFF.
        painter.fillRect(QRect(at, QSize(m_cellWidth, m_cellHeight)), QColor(v & 0xFF, v >> 8 & 0xFF, v >> 16 & 0xFF));
    } else if ((it.state & IconOwnedPixmap) && it.owned) {
        painter.drawPixmap(at, *it.owned);
    } else if ((it.state & IconSelected) && (m_style & StyleAlternatePicture) && (it.state & IconHasAlternate)) {
        painter.drawPixmap(at, it.alternate);
    } else if (!it.picture.isNull()) {
        painter.drawPixmap(at, it.picture);
    }
    drawCellFrame(painter, index);
}

void CIconList::drawCellFrame(QPainter& painter, int index)
{
    const uint32_t s = m_items[index]->state;
    const QPoint at = cellOrigin(index);
    CGeoRect frame(at.x() - 1, at.y() - 1, at.x() + m_cellWidth + 1, at.y() + m_cellHeight + 1);
    // Tool frames get only the hover and selected bits and skip the spacing correction below.
    if (m_style & StyleToolFrames) {
        DrawToolButtonFrame(this, painter, frame, int(s & (IconHover | IconSelected)));
        return;
    }
    // The frame's right and bottom lines lie one pixel past the picture; where
    // cells are one pixel apart or less that is the next cell's picture, so a
    // line with a cell beyond it is drawn just outside its own picture.
    if (m_spacing <= 1) {
        const int column = (index - m_topRow * m_columns) % m_columns;
        if (column + 1 < m_columns && cellShown(index + 1))
            --frame.right;
        if (cellShown(index + m_columns))
            --frame.bottom;
    }
    if (m_style & StyleFlatFrames) {
        // Flat frames are drawn on every cell.
        const QColor c = (s & IconSelected) ? QColor(0, 0, 255) : SystemColor(SysColorDark, this);
        DrawBevelRect(painter, frame, c, c);
        return;
    }
    if (!(s & (IconPressed | IconRaised | IconHover | IconSelected)))
        return;
    // Pressed outranks raised, raised outranks selected, and hover alone draws with flags 0.
    int flags = 0;
    if (s & IconPressed)
        flags = BevelSunken;
    else if (s & IconRaised)
        flags = BevelRaised;
    else if (s & IconSelected)
        flags = BevelSunken;
    DrawBevel(this, painter, frame, flags);
}

void CIconList::resizeEvent(QResizeEvent* event)
{
    layoutItems(width(), height());
    QWidget::resizeEvent(event);
}

int CIconList::pressStateOf(const QMouseEvent* event)
{
    int state = 0;
    // Only buttons held besides the one that caused the event count, so a left press with the
    // right button already down gives PressRight alone.
    const Qt::MouseButtons held = event->buttons() & ~event->button();
    if (held & Qt::LeftButton)
        state |= PressLeft;
    if (held & Qt::RightButton)
        state |= PressRight;
    if (held & Qt::MiddleButton)
        state |= PressMid;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier)
        state |= PressShift;
    if (mods & Qt::ControlModifier)
        state |= PressControl;
    if (mods & Qt::AltModifier)
        state |= PressAlt;
    return state;
}

void CIconList::setHovered(int index)
{
    if (index == m_hovered)
        return;
    // The hover mask lacks IconSelected, so the radio group is untouched.
    if (m_hovered >= 0)
        setItemState(m_hovered, IconHover, 0);
    m_hovered = index;
    if (index >= 0)
        setItemState(index, IconHover, IconHover);
}

void CIconList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int cell = cellAt(pos);
    if (cell >= 0) {
        m_pressed = cell;
        m_pressState = pressStateOf(event);
        setItemState(cell, IconPressed, IconPressed);
        return;
    }
    const int part = m_scrollBar ? scrollPartAt(pos) : NothingPressed;
    if (part == NothingPressed)
        return;
    m_pressed = part;
    // The offset keeps the pointer's place in the part for thumb dragging. The part acts once now
    // and then on every repeat tick.
    m_dragOffset = pos.y() - scrollPartRect(part).top();
    actScrollPart(part);
    m_repeat.start(kRepeatMs, this);
    update();
}

void CIconList::mouseReleaseEvent(QMouseEvent* event)
{
    // These are read before the reset so that the emit can use them. A release of any button ends
    // the press.
    const int pressed = m_pressed;
    const int state = m_pressState;
    m_pressed = NothingPressed;
    m_pressState = 0;
    if (pressed >= 0 && pressed < count()) {
        if (cellAt(event->position().toPoint()) == pressed) {
            // Selecting goes through the radio, toggle and push rules before the click is
            // reported.
            setItemState(pressed, IconPressed | IconSelected, IconSelected);
            emit onSelectIcon(state, m_items[pressed]->id);
        } else {
            setItemState(pressed, IconPressed, 0);
        }
    } else if (pressed < NothingPressed) {
        m_repeat.stop();
        update();
    }
}

void CIconList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressed >= 0 && m_pressed < count()) {
        const bool over = cellAt(pos) == m_pressed;
        // IconPressed follows whether the pointer is over the pressed cell, and changes,
        // repainting, only when it differs.
        if (over != bool(m_items[m_pressed]->state & IconPressed))
            setItemState(m_pressed, IconPressed, over ? uint32_t(IconPressed) : 0u);
    } else if (m_pressed == PartThumb) {
        dragThumb(pos.y());
    } else if (m_pressed == NothingPressed && !(m_style & StyleFlatFrames)) {
        setHovered(cellAt(pos));
    }
}

void CIconList::leaveEvent(QEvent* event)
{
    setHovered(-1);
    QWidget::leaveEvent(event);
}

void CIconList::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_repeat.timerId())
        repeatTick(mapFromGlobal(QCursor::pos()));
    else
        QWidget::timerEvent(event);
}
