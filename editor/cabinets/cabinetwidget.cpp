/*
 * Base cabinet: paints the caption bar and a bevelled body, and calls the virtual drawContent with
 * the content rectangle (3, 21)–(width − 4, height − 4) only while expanded. A resize calls
 * layoutContent. m_state holds the bits: moving onto the caption sets Hover, and a 100 ms timer
 * that polls the cursor clears it. A left press on the hovered caption sets PressOnCaption, and a
 * release inside the caption then flips Expanded. A right press opens the subclass's options menu.
 */
#include "editor/cabinets/cabinetwidget.h"

#include "foundation/core/builtinpicture.h"
#include "foundation/ui/bevel.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace {

const QColor kCaptionColor(175, 175, 223);
constexpr int kHoverMs = 100;

// Any id other than info, colour or tool gets the frame caption.
QString CaptionFor(unsigned id)
{
    switch (id) {
    case CCabinetWidget::IdInfo:
        return QCoreApplication::translate("CCabinetWidget", "ID_CABINET_INFO");
    case CCabinetWidget::IdColor:
        return QCoreApplication::translate("CCabinetWidget", "ID_CABINET_COLOR");
    case CCabinetWidget::IdTool:
        return QCoreApplication::translate("CCabinetWidget", "ID_CABINET_BRUSH");
    default:
        return QCoreApplication::translate("CCabinetWidget", "ID_CABINET_FRAME");
    }
}

} // namespace

// The expanded argument is ignored, and m_state starts as Expanded.
CCabinetWidget::CCabinetWidget(QWidget* parent, unsigned id, bool, const QRect& rect)
    : QWidget(parent), m_id(id), m_caption(CaptionFor(id))
{
    Q_INIT_RESOURCE(editor);
    setGeometry(rect);
    // Mouse tracking lets move events arrive with no button held, which hover detection needs.
    setMouseTracking(true);
    m_grip = LoadBuiltInPixmap(QStringLiteral(":/pictures/cabinet_grip.png"));
    m_collapsed = LoadBuiltInPixmap(QStringLiteral(":/pictures/cabinet_collapsed.png"));
    m_collapsedHover = LoadBuiltInPixmap(QStringLiteral(":/pictures/cabinet_collapsed_hover.png"));
    m_expanded = LoadBuiltInPixmap(QStringLiteral(":/pictures/cabinet_expanded.png"));
    m_expandedHover = LoadBuiltInPixmap(QStringLiteral(":/pictures/cabinet_expanded_hover.png"));
}

CCabinetWidget::~CCabinetWidget() = default;

bool CCabinetWidget::setExpanded(bool expanded)
{
    if (expanded)
        m_state |= Expanded;
    else
        m_state &= ~Expanded;
    updateCaption();
    return isExpanded();
}

void CCabinetWidget::drawCaption(QPainter& painter, int left, int top, int right, int, int state)
{
    // Fills 17 rows; the bevel below spans top to top + 17, all kCaptionHeight rows.
    painter.fillRect(left, top, right - left + 1, 17, kCaptionColor);
    painter.drawPixmap(left + 1, top + 1, m_grip);
    // Picks one of four toggle pictures from the Expanded and Hover bits of the state argument.
    const QPixmap& button = (state & Expanded) ? ((state & Hover) ? m_expandedHover : m_expanded)
                                                : ((state & Hover) ? m_collapsedHover : m_collapsed);
    painter.drawPixmap(right - 17, top + 1, button);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(left, top, right - left + 1, kCaptionHeight), Qt::AlignCenter, m_caption);
    DrawBevel(this, painter, CGeoRect(left, top, right, top + 17), BevelRaised);
}

void CCabinetWidget::drawContent(QPainter&, const QRect&, const QRect&) {}

void CCabinetWidget::layoutContent() {}

int CCabinetWidget::cabinetHeight(const QRect&) const
{
    return isExpanded() ? 150 : kCollapsedHeight;
}

void CCabinetWidget::setCompact(bool compact)
{
    m_compact = compact;
}

void CCabinetWidget::showOptionsMenu(const QPoint&) {}

void CCabinetWidget::loadSettings(bool) {}

void CCabinetWidget::paintEvent(QPaintEvent* event)
{
    // Nothing is painted while the grip picture is null.
    if (m_grip.isNull())
        return;
    QPainter painter(this);
    drawCaption(painter, 0, 0, width() - 1, height() - 1, m_state);
    // The body bevel starts at the caption's height and ends one row above the bottom.
    DrawBevel(this, painter, CGeoRect(0, kCaptionHeight, width() - 1, height() - 2), BevelRaised);
    if (isExpanded())
        drawContent(painter, QRect(QPoint(3, 21), QPoint(width() - 4, height() - 4)), event->rect());
}

void CCabinetWidget::resizeEvent(QResizeEvent* event)
{
    layoutContent();
    QWidget::resizeEvent(event);
}

// The caption rectangle, last row included, as hover and release see it.
bool CCabinetWidget::inCaption(const QPoint& pos) const
{
    // y runs from 0 to kCaptionHeight inclusive, one row past the 18 caption rows (0–17).
    return pos.x() >= 0 && pos.x() <= width() - 1 && pos.y() >= 0 && pos.y() <= kCaptionHeight;
}

void CCabinetWidget::updateCaption()
{
    // One row taller than the caption, to cover the extra hover row that inCaption accepts.
    update(0, 0, width(), kCaptionHeight + 1);
}

void CCabinetWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // The caption's last row shows hover but does not arm the toggle.
        if ((m_state & Hover) && pos.y() <= 17)
            m_state |= PressOnCaption;
        else
            m_state &= ~PressOnCaption;
    } else if (event->button() == Qt::RightButton) {
        showOptionsMenu(pos);
    }
}

void CCabinetWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !(m_state & PressOnCaption))
        return;
    if (inCaption(event->position().toPoint())) {
        // The toggle needs both a press that set PressOnCaption and a release inside the caption;
        // releasing elsewhere only disarms it.
        m_state ^= Expanded;
        updateCaption();
    }
    m_state &= ~PressOnCaption;
    // The signal is sent after every armed left release, whether or not it toggled, and its second
    // argument is always false.
    emit ToggleCabinet(m_id, false);
}

void CCabinetWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Runs only when hover starts, so the timer is started once each time the pointer enters the
    // caption.
    if ((m_state & Hover) || !inCaption(event->position().toPoint()))
        return;
    m_state |= Hover;
    updateCaption();
    m_hoverTimer.start(kHoverMs, this);
}

// Polling the cursor clears Hover even if the pointer leaves the widget without further move
// events.
void CCabinetWidget::hoverTick(const QPoint& globalPos)
{
    if (inCaption(mapFromGlobal(globalPos)))
        return;
    m_hoverTimer.stop();
    m_state &= ~Hover;
    updateCaption();
}

void CCabinetWidget::timerEvent(QTimerEvent* event)
{
    // Other timers go on to QWidget.
    if (event->timerId() == m_hoverTimer.timerId())
        hoverTick(QCursor::pos());
    else
        QWidget::timerEvent(event);
}
