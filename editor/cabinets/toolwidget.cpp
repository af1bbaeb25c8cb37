#include "editor/cabinets/toolwidget.h"

#include "editor/cabinets/leftboard.h"

#include <QResizeEvent>
#include <QScrollBar>

CToolWidget::CToolWidget(QWidget* parent) : QScrollArea(parent), m_leftBoard(new LeftBoard(this))
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setWidget(m_leftBoard);
    connect(m_leftBoard, &LeftBoard::restacked, this, &CToolWidget::columnRestacked, Qt::QueuedConnection);
}

CToolWidget::~CToolWidget() = default;

// The column is resized once, to its final size: every resize re-stacks it,
// and a re-stack asks for another fit, which must then find nothing to do.
void CToolWidget::fitColumn(int w, int h)
{
    QSize size = m_leftBoard->preferredSize(w, h);
    // The vertical scroll bar shows when the stacked cabinets are taller than
    // the room. It is shown or hidden here and now: left to the scroll area,
    // it would change only after the window's first paint, and the column
    // would be laid out and painted twice.
    const bool scrolls = size.height() > h - 2 * frameWidth();
    const Qt::ScrollBarPolicy bar = scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != bar)
        setVerticalScrollBarPolicy(bar);
    if (scrolls)
        size = m_leftBoard->preferredSize(w - verticalScrollBar()->sizeHint().width(), h);
    else
        size.setHeight(h);
    size -= QSize(4, 4);
    // The column never ends above its last cabinet.
    const QSize needed = m_leftBoard->preferredSize(size.width(), size.height());
    if (size.height() < needed.height())
        size.setHeight(needed.height());
    if (size != m_leftBoard->size())
        m_leftBoard->resize(size);
}

// A cabinet expanded by its caption may need more room than the column has;
// a column that still holds its cabinets keeps its size and scroll bar.
void CToolWidget::columnRestacked(bool refit)
{
    const int needed = m_leftBoard->preferredSize(m_leftBoard->width(), m_leftBoard->height()).height();
    if (refit || needed > m_leftBoard->height())
        fitColumn(width(), height());
}

// The viewport's resizes arrive here too (QAbstractScrollArea forwards
// them): the column is fitted to the scroll area's own size either way, so
// that it is fitted once, before the first paint, not again afterwards.
void CToolWidget::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    fitColumn(width(), height());
}
