/*
 * Builds the left column of four cabinets and keeps them stacked as they expand and collapse. The
 * constructor makes each cabinet through CreateCabinet and routes its ToggleCabinet signal to
 * ChildToggleCabinet. Toggles also arrive as OrvelWMEvent messages in event(). Both paths end in
 * stackFrom or expandAt, which place the cabinets and emit restacked, then in UpdateCabinetMask,
 * which writes the expanded set into g_mainEdit. RefreshCabinets moves settings between the
 * cabinets and the editor state, and on load restores the saved expansion before stacking.
 */
#include "editor/cabinets/leftboard.h"

#include "editor/cabinets/cabinetbrush.h"
#include "editor/cabinets/cabinetcolor.h"
#include "editor/cabinets/cabinetframe.h"
#include "editor/cabinets/cabinetinfo.h"
#include "editor/cabinets/cabinetwidget.h"
#include "editor/events.h"
#include "editor/mainedit.h"

#include <QResizeEvent>

namespace {

// Picks the cabinet class by id; an id without a case gets a plain CCabinetWidget. Every cabinet
// is made with true as its third argument and rect as its first place.
CCabinetWidget* CreateCabinet(QWidget* parent, unsigned id, const QRect& rect)
{
    switch (id) {
    case CCabinetWidget::IdInfo:
        return new CCabinetInfo(parent, id, true, rect);
    case CCabinetWidget::IdColor:
        return new CCabinetColor(parent, id, true, rect);
    case CCabinetWidget::IdTool:
        return new CCabinetBrush(parent, id, true, rect);
    case CCabinetWidget::IdFrame:
        return new CCabinetFrame(parent, id, true, rect);
    default:
        return new CCabinetWidget(parent, id, true, rect);
    }
}

} // namespace

LeftBoard::LeftBoard(QWidget* parent, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // Initial places before the first stacking (x, y, width, height).
    static const struct {
        unsigned id;
        QRect rect;
    } kInitial[Count] = {
        {CCabinetWidget::IdInfo, QRect(0, 0, 150, 150)},
        {CCabinetWidget::IdColor, QRect(0, 150, 150, 150)},
        {CCabinetWidget::IdTool, QRect(0, 300, 150, 250)},
        {CCabinetWidget::IdFrame, QRect(0, 550, 150, 150)},
    };
    // Entry i of kInitial becomes m_cabinets[i], so the order Info, Color, Tool, Frame is what
    // makes the Index enum, colorCabinet and the toggle message numbers line up.
    for (int i = 0; i < Count; ++i) {
        m_cabinets[i] = CreateCabinet(this, kInitial[i].id, kInitial[i].rect);
        connect(m_cabinets[i], &CCabinetWidget::ToggleCabinet, this, &LeftBoard::ChildToggleCabinet);
    }
}

LeftBoard::~LeftBoard() = default;

CCabinetWidget* LeftBoard::cabinet(int index) const
{
    return index >= 0 && index < Count ? m_cabinets[index] : nullptr;
}

CCabinetColor* LeftBoard::colorCabinet() const
{
    // The static_cast holds because the constructor always puts a CCabinetColor at index Color.
    return static_cast<CCabinetColor*>(m_cabinets[Color]);
}

QSize LeftBoard::preferredSize(int width, int height) const
{
    const QRect column(0, 0, width, height);
    int sum = 0;
    for (CCabinetWidget* c : m_cabinets)
        sum += c->cabinetHeight(column);
    // The extra row is the last cabinet's bottom row, since stackFrom gives each cabinet h + 1
    // rows.
    return QSize(width, sum + 1);
}

void LeftBoard::RefreshCabinets(bool load)
{
    for (CCabinetWidget* c : m_cabinets)
        c->loadSettings(load);
    // The saved visibility comes back with the rest of the editor state; the
    // cabinets are stacked at the heights their loaded controls need.
    if (load && g_mainEdit) {
        for (int i = 0; i < Count; ++i)
            m_cabinets[i]->setExpanded(g_mainEdit->m_cabinetVisible & (1 << i));
        stackFrom(0, true);
    }
}

void LeftBoard::UpdateCabinetMask()
{
    if (!g_mainEdit)
        return;
    // Bit i is set for expanded cabinet i; for example, Info and Tool expanded give 1 | 4 = 5.
    int mask = 0;
    for (int i = 0; i < Count; ++i) {
        if (m_cabinets[i]->isExpanded())
            mask |= 1 << i;
    }
    g_mainEdit->m_cabinetVisible = mask;
}

void LeftBoard::toolCommand(int id, int kind)
{
    // qobject_cast gives null when the Tool slot holds no CCabinetBrush, and the request is then
    // dropped.
    if (auto* tools = qobject_cast<CCabinetBrush*>(m_cabinets[Tool]))
        tools->toolCommand(id, kind);
}

int LeftBoard::indexOf(unsigned cabinetId) const
{
    for (int i = 0; i < Count; ++i) {
        if (m_cabinets[i]->cabinetId() == cabinetId)
            return i;
    }
    return -1;
}

// Each cabinet spans y to y + h inclusive, so it begins on the last row of the one above.
void LeftBoard::stackFrom(int first, bool refit)
{
    const QRect column = rect();
    int y = 0;
    for (int i = 0; i < Count; ++i) {
        const int h = m_cabinets[i]->cabinetHeight(column);
        // With heights 150 and 150, cabinet 0 gets y 0 and 151 rows, and cabinet 1 starts at y
        // 150, sharing that row. Cabinets above first only advance y and keep their geometry.
        if (i >= first)
            m_cabinets[i]->setGeometry(0, y, width(), h + 1);
        y += h;
    }
    emit restacked(refit);
}

// The named cabinet takes its height; the ones below move down by what it grew.
void LeftBoard::expandAt(int index)
{
    const QRect column = rect();
    int y = 0;
    for (int i = 0; i < index; ++i)
        y += m_cabinets[i]->cabinetHeight(column);
    const int h = m_cabinets[index]->cabinetHeight(column);
    for (int i = index + 1; i < Count; ++i)
        m_cabinets[i]->move(m_cabinets[i]->x(), m_cabinets[i]->y() + h - CCabinetWidget::kCollapsedHeight);
    m_cabinets[index]->setGeometry(0, y, width(), h + 1);
    emit restacked(true);
}

void LeftBoard::ChildToggleCabinet(uint id, bool)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    // Without refit, the scroll area fits again only if the cabinets now pass the column's bottom.
    // An id that names no cabinet of the column is ignored.
    stackFrom(index, false);
    UpdateCabinetMask();
}

bool LeftBoard::event(QEvent* e)
{
    if (e->type() != OrvelWMEvent::kType)
        return QWidget::event(e);
    const OrvelWMEvent* wm = OrvelWMEvent::From(e);
    if (wm && wm->id == OrvelWMEvent::ToggleCabinet) {
        // Message numbers 550 to 553 give indices 0 to 3; for example, 552 is the Tool cabinet.
        const int index = wm->lParam - ToggleInfo;
        if (index >= 0 && index < Count) {
            // A toggle from the View menu fits the column to the cabinets again.
            if (wm->wParam)
                expandAt(index);
            else
                stackFrom(index, true);
            UpdateCabinetMask();
        }
    }
    // Every event of this type counts as handled, even one with another id or an index out of
    // range.
    return true;
}

void LeftBoard::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A resize lays out all four cabinets at the new width without asking for a refit.
    stackFrom(0, false);
}
