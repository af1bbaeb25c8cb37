// The icon list's own vertical scroll bar: arrows, page areas and a thumb
// inside the list's frame on the right, scrolling by whole rows.

#include "controls/iconlist.h"

#include "foundation/ui/bevel.h"

#include <QPainter>
#include <algorithm>

// Splits the trough in proportion to rows: the space above stands for the rows scrolled past, the
// space below for the rows still below, and the thumb takes the rest, truncation remainders
// included. With a trough of 100, m_maxTopRow 6, m_visibleRows 4 and m_topRow 3, the total is 10,
// giving 30 above, 30 below and a thumb of 40. When nothing can scroll, the thumb fills the whole
// trough.
void CIconList::updateThumb()
{
    const int length = std::max(0, troughLength());
    const int total = m_maxTopRow + m_visibleRows;
    if (m_maxTopRow <= 0 || total <= 0) {
        m_spaceAbove = m_spaceBelow = 0;
    } else {
        m_spaceAbove = length * m_topRow / total;
        m_spaceBelow = (m_maxTopRow - m_topRow) * length / total;
    }
    m_thumbLength = length - m_spaceAbove - m_spaceBelow;
}

QRect CIconList::scrollPartRect(int part) const
{
    if (!m_scrollBar)
        return QRect();
    // The scroll bar is an 11-pixel column two pixels in from the right edge. Every part is a
    // half-open row range, so a part whose range is empty, such as a page area with the thumb at
    // its end, gets an empty rectangle.
    const int left = width() - 12, right = width() - 2, b = kScrollBarWidth;
    // Rows [top, bottom) of the part.
    auto rows = [left, right](int top, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom - 1)); };
    const int trough = troughTop();
    const int thumbTop = trough + m_spaceAbove;
    const int thumbEnd = thumbTop + m_thumbLength;
    switch (part) {
    case PartUpArrow:
        return rows(1, 1 + b);
    case PartDownArrow:
        return rows(height() - 1 - b, height() - 1);
    case PartPageUp:
        return rows(trough, thumbTop);
    case PartThumb:
        return rows(thumbTop, thumbEnd);
    case PartPageDown:
        return rows(thumbEnd, trough + std::max(0, troughLength()));
    default:
        return QRect();
    }
}

int CIconList::scrollPartAt(const QPoint& pos) const
{
    // Without a scroll bar every rectangle is empty, so the answer is NothingPressed.
    for (int part : {PartUpArrow, PartPageUp, PartDownArrow, PartPageDown, PartThumb}) {
        if (scrollPartRect(part).contains(pos))
            return part;
    }
    return NothingPressed;
}

void CIconList::actScrollPart(int part)
{
    // A page is at least one row, so page clicks still move when no whole row is visible;
    // scrollToRow clamps the result.
    const int page = std::max(1, m_visibleRows);
    switch (part) {
    case PartUpArrow:
        scrollToRow(m_topRow - 1);
        break;
    case PartDownArrow:
        scrollToRow(m_topRow + 1);
        break;
    case PartPageUp:
        scrollToRow(m_topRow - page);
        break;
    case PartPageDown:
        scrollToRow(m_topRow + page);
        break;
    default:
        break;
    }
}

void CIconList::scrollToRow(int row)
{
    row = std::clamp(row, 0, std::max(0, m_maxTopRow));
    if (row == m_topRow)
        return;
    m_topRow = row;
    // The thumb is recomputed before the repaint so that the drawn thumb matches the new top row.
    updateThumb();
    refreshTooltips();
    update();
}

// The top row follows the thumb in proportion to its travel over the free trough.
void CIconList::dragThumb(int y)
{
    const int free = troughLength() - m_thumbLength;
    // A thumb that fills the trough has no travel; returning here also keeps a zero free out of
    // the divisor.
    if (free <= 0)
        return;
    const int travel = y - troughTop() - m_dragOffset;
    // travel is the wanted thumb top relative to the trough, and scrollToRow clamps a negative
    // result to row 0. With free 60, m_maxTopRow 6 and travel 25, the row is 25 * 6 / 60 = 2.
    scrollToRow(std::min(free, travel) * m_maxTopRow / free);
}

void CIconList::repeatTick(const QPoint& pos)
{
    // The thumb follows the pointer on every tick; an arrow or page area repeats only while the
    // pointer stays over the pressed part.
    if (m_pressed == PartThumb)
        dragThumb(pos.y());
    else if (m_pressed < NothingPressed && scrollPartRect(m_pressed).contains(pos))
        actScrollPart(m_pressed);
}

void CIconList::drawScrollBar(QPainter& painter)
{
    for (const auto& [part, arrow] : {std::pair{int(PartUpArrow), &m_upArrow}, std::pair{int(PartDownArrow), &m_downArrow}}) {
        const QRect r = scrollPartRect(part);
        DrawBevelInset(this, painter, CGeoRect(r), m_pressed == part ? BevelSunken : BevelRaised);
        painter.drawPixmap(r.left() + 3, r.top() + 3, *arrow);
    }
    const QColor trough(224, 224, 224);
    for (int part : {PartPageUp, PartPageDown}) {
        const QRect r = scrollPartRect(part);
        if (!r.isEmpty())
            painter.fillRect(r, trough);
    }
    const QRect thumb = scrollPartRect(PartThumb);
    if (thumb.isEmpty())
        return;
    painter.fillRect(thumb, palette().color(QPalette::Button));
    DrawBevelInset(this, painter, CGeoRect(thumb), BevelRaised);
}
