/*
 * Draws a 3 by 3 grid of bevelled cells and lets a left press choose a cell's anchor. Cell splits
 * the inner area into thirds. Painting uses an inset of 1, while HitTest uses an inset of 2 and
 * shrinks each cell by 2 more pixels, which leaves dead gaps. A press sets the value and repaints;
 * the release only clears the pressed flag.
 */
#include "controls/marginctrl.h"

#include "foundation/core/geometry.h"
#include "foundation/ui/bevel.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Cell (column, row) of the area inside the given inset.
CGeoRect Cell(const QWidget* w, int inset, int column, int row)
{
    const int left = inset;
    const int top = inset;
    const int W = w->width() - 2 * inset;
    const int H = w->height() - 2 * inset;
    // Boundaries come from column * W / 3, so neighbouring cells share edges and the rounding
    // spreads out: W = 31 gives 0, 10, 20 and 31.
    return CGeoRect(left + column * W / 3, top + row * H / 3, left + (column + 1) * W / 3,
                    top + (row + 1) * H / 3);
}

} // namespace

CMarginCtrl::CMarginCtrl(QWidget* parent, const char* name, int) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

int CMarginCtrl::HitTest(const QPoint& p) const
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            CGeoRect cell = Cell(this, 2, column, row);
            cell.Deflate(2, 2);
            // Edges included.
            if (cell.Contains(p.x(), p.y()))
                return AnchorOf(column, row);
        }
    }
    return -1;
}

void CMarginCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DrawBevelInset(this, p, CGeoRect(0, 0, width(), height()), BevelSunken);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Only the cell whose anchor equals the value is sunken; AnchorOf(1, 1) is 2 | 32 =
            // 0x22, the centre.
            const int flags = AnchorOf(column, row) == m_value ? BevelSunken : BevelRaised;
            DrawBevelInset(this, p, Cell(this, 1, column, row), flags);
        }
    }
}

void CMarginCtrl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const int hit = HitTest(e->position().toPoint());
    if (hit < 0)
        return;
    m_value = hit;
    update();
    m_pressed = true;
}

void CMarginCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_pressed = false;
}
