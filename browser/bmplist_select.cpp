// The grid's selection, mouse rules and sorting.

#include "browser/bmplist.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

// An unknown mode changes nothing. No OnSelected is emitted.
void CBmpList::selectItems(int mode, bool repaint)
{
    for (int i = 0; i < count(); ++i) {
        CBmpListItem& item = *m_items[size_t(i)];
        const uint32_t before = item.flags;
        if (mode == SelectAll)
            item.flags |= CBmpListItem::FlagSelected;
        else if (mode == SelectNone)
            item.flags &= ~CBmpListItem::FlagSelected;
        else if (mode == SelectInvert)
            item.flags ^= CBmpListItem::FlagSelected;
        // Invert changes every item; All and None repaint only items whose flag changed.
        if (repaint && (mode == SelectInvert || item.flags != before))
            updateItem(i);
    }
}

void CBmpList::selectRange(int a, int b, bool repaint)
{
    const int last = count() - 1;
    // Both ends are clamped to the list, and a negative end becomes 0. Shift with no current item
    // therefore selects from item 0. On an empty list, last is -1 and the loop runs no times.
    const int from = std::min(std::max(std::min(a, b), 0), last);
    const int to = std::min(std::max(std::max(a, b), 0), last);
    for (int i = std::max(from, 0); i <= to; ++i) {
        CBmpListItem& item = *m_items[size_t(i)];
        // Only adds to the selection; items already selected are neither cleared nor repainted.
        if (item.selected())
            continue;
        item.flags |= CBmpListItem::FlagSelected;
        if (repaint)
            updateItem(i);
    }
    // Names the item that is current when called. applyClickRule sets the new current only
    // afterwards, and an out-of-range index gives an empty name.
    emit OnSelected(itemName(m_current));
}

int CBmpList::toggleItem(int index, bool repaint)
{
    CBmpListItem* item = itemAt(index);
    if (!item)
        return -1;
    item->flags ^= CBmpListItem::FlagSelected;
    if (repaint)
        updateItem(index);
    emit OnSelected(itemName(m_current));
    // Returns the index while anything is still selected, and -1 when this toggle left nothing
    // selected.
    if (item->selected() || selectedCount() > 0)
        return index;
    return -1;
}

int CBmpList::selectedCount(int* first) const
{
    int n = 0;
    int firstIndex = -1;
    for (int i = 0; i < count(); ++i) {
        if (m_items[size_t(i)]->selected()) {
            // On return, first is -1 when nothing is selected.
            if (firstIndex < 0)
                firstIndex = i;
            ++n;
        }
    }
    if (first)
        *first = firstIndex;
    return n;
}

bool CBmpList::isItemSelected(int index) const
{
    const CBmpListItem* item = itemAt(index);
    return item && item->selected();
}

int CBmpList::hitTest(const QPoint& p) const
{
    // Edges are included on every side.
    const auto inside = [&p](const CGeoRect& r) {
        return p.x() >= r.left && p.x() <= r.right && p.y() >= r.top && p.y() <= r.bottom;
    };
    // Linear scan in contents coordinates; the first cell or caption containing the point wins.
    for (int i = 0; i < count(); ++i) {
        if (inside(cellRect(i)) || inside(captionRect(i)))
            return i;
    }
    return -1;
}

void CBmpList::sortItems(int mode)
{
    using Item = std::unique_ptr<CBmpListItem>;
    // Stable, so equal keys keep their order.
    switch (mode) {
    case SortName:
        // By character code: capitals before small letters, "10" before "9".
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Item& a, const Item& b) { return a->name < b->name; });
        break;
    case SortSize:
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Item& a, const Item& b) { return a->area > b->area; });
        break;
    case SortDate:
        std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
            // Newest first; on the same day, the later time of day comes first.
            return a->days != b->days ? a->days > b->days : a->seconds > b->seconds;
        });
        break;
    // SortNone and unknown modes keep the order. Sorting neither repaints nor moves m_current,
    // which still indexes by position.
    default:
        break;
    }
}

void CBmpList::applyClickRule(int hit, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ShiftModifier) {
        selectRange(m_current, hit, true);
        m_current = hit;
    } else if (modifiers & Qt::ControlModifier) {
        // The current item becomes the toggled one, or -1 when nothing is left selected.
        m_current = toggleItem(hit, true);
    } else {
        // A plain click after handlePress has cleared the selection selects just the hit item.
        selectRange(hit, hit, true);
        m_current = hit;
    }
}

void CBmpList::handlePress(const QPoint& p, Qt::KeyboardModifiers modifiers)
{
    setFocus(Qt::MouseFocusReason);
    m_buttonDown = true;
    const int hit = hitTest(p);
    m_pressedOnSelected = isItemSelected(hit);
    // A plain press not on a selected item clears everything first. A press on empty space with
    // Shift or Control keeps the selection.
    if (!m_pressedOnSelected && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
        selectItems(SelectNone, true);
        m_current = -1;
        emit OnSelected(QString());
    }
    if (hit < 0)
        return;
    // A press on a selected item waits for its release.
    if (!m_pressedOnSelected)
        applyClickRule(hit, modifiers);
}

void CBmpList::handleRelease(const QPoint& p, Qt::KeyboardModifiers modifiers)
{
    if (!m_buttonDown)
        return;
    m_buttonDown = false;
    const int hit = hitTest(p);
    // Acts only when the press landed on a selected item. The hit taken here is where the button
    // was released, not where it was pressed.
    if (!m_pressedOnSelected)
        return;
    if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier)))
        selectItems(SelectNone, true);
    // The click rule sets the current item; over empty space there is none.
    if (hit >= 0)
        applyClickRule(hit, modifiers);
    else
        m_current = -1;
    m_pressedOnSelected = false;
}

void CBmpList::dropPress()
{
    m_buttonDown = false;
    m_pressedOnSelected = false;
}

void CBmpList::handleDoubleClick(const QPoint& p)
{
    const int hit = hitTest(p);
    // Only reports; the selection is left unchanged.
    if (hit >= 0)
        emit OnDoubleClick(itemName(hit));
}

void CBmpList::mousePressEvent(QMouseEvent* event)
{
    // The position is relative to the viewport, and contentsPoint adds the scroll offset.
    handlePress(contentsPoint(event->position().toPoint()), event->modifiers());
}

void CBmpList::mouseReleaseEvent(QMouseEvent* event)
{
    handleRelease(contentsPoint(event->position().toPoint()), event->modifiers());
}

void CBmpList::mouseDoubleClickEvent(QMouseEvent* event)
{
    handleDoubleClick(contentsPoint(event->position().toPoint()));
}

// The grid does not scroll by the wheel.
void CBmpList::wheelEvent(QWheelEvent* event)
{
    // Accepted, so the wheel event does not pass on to the parent either.
    event->accept();
}

// Nor by keys: it handles none, and they go on to the window.
void CBmpList::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}
