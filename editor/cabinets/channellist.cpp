/*
 * A list of rows, each a CIconItem whose state member holds the row's flag word. Each row paints
 * an eye icon, a brush icon and a label, and the row with RowCurrent is highlighted. A left press
 * in the eye column emits ShowPlane or HidePlane at once. A left press elsewhere, released on the
 * same row, makes that row current and emits MakeCurrent. A right press makes a row current
 * without emitting anything. Rows are counted from m_firstRow at the top.
 */
#include "editor/cabinets/channellist.h"

#include "controls/iconlist.h"
#include "foundation/core/builtinpicture.h"
#include "foundation/ui/bevel.h"
#include "foundation/ui/pixmaputil.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kGap = 5;
const QColor kDimmed(128, 128, 128);

// The mask's opaque pixels in the colour.
QPixmap Colored(const QPixmap& mask, const QColor& color)
{
    // Draws the mask onto a transparent pixmap, then SourceIn keeps the fill colour only where the
    // mask has alpha.
    QPixmap out(mask.size());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(0, 0, mask);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    return out;
}

} // namespace

CChannelList::CChannelList(QWidget* parent, int, const QRect&) : QWidget(parent)
{
    Q_INIT_RESOURCE(toolcells);
}

CChannelList::~CChannelList() = default;

void CChannelList::clearRows()
{
    m_rows.clear();
    m_pressedRow = -1;
    update();
}

void CChannelList::addRow(const QString& label, uint32_t flags)
{
    // The row's index at the time it is added goes to the item.
    m_rows.push_back(std::make_unique<CIconItem>(0, label, rowCount(), QString(), QString(), flags));
    update();
}

uint32_t CChannelList::rowFlags(int row) const
{
    // A row out of range reads as 0 flags and an empty label.
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)]->state : 0;
}

QString CChannelList::rowLabel(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)]->tooltip : QString();
}

void CChannelList::setCurrentRow(int row)
{
    for (int i = 0; i < rowCount(); ++i) {
        uint32_t& state = m_rows[size_t(i)]->state;
        // Clears RowCurrent on every other row; a row of -1 or one out of range clears it on all
        // rows.
        state = i == row ? state | RowCurrent : state & ~uint32_t(RowCurrent);
    }
    m_currentRow = row;
    update();
}

void CChannelList::toggleRowShown(int row)
{
    // Only emits the command; the row's RowShown bit is not changed here.
    emit onChannelCommand((rowFlags(row) & RowShown) ? HidePlane : ShowPlane, row);
}

int CChannelList::rowAt(int y) const
{
    // Divided toward zero: the bevel's top line is the first row's too.
    const int row = (y - 1) / kRowHeight + m_firstRow;
    return row >= 0 && row < rowCount() ? row : -1;
}

QRect CChannelList::rowRect(int row) const
{
    // Rows start at y 1 inside the bevel and leave out its 1 px on each side.
    return QRect(1, 1 + kRowHeight * (row - m_firstRow), width() - 2, kRowHeight);
}

void CChannelList::paintEvent(QPaintEvent*)
{
    // The two pictures are loaded on the first paint.
    if (m_eye.isNull()) {
        m_eye = LoadBuiltInPixmap(QStringLiteral(":/tools/channel_eye.png"));
        m_brush = LoadBuiltInPixmap(QStringLiteral(":/tools/channel_brush.png"));
    }
    QPainter painter(this);
    DrawBevel(this, painter, CGeoRect(0, 0, width() - 1, height() - 1), BevelSunken);
    painter.setClipRect(QRect(1, 1, width() - 2, height() - 2));
    const int innerBottom = height() - 2;
    for (int row = m_firstRow; row < rowCount(); ++row) {
        const QRect r = rowRect(row);
        // Stops at the first row that starts below the inner area; the clip cuts a partly shown
        // last row.
        if (r.top() > innerBottom)
            break;
        const uint32_t flags = rowFlags(row);
        const bool current = flags & RowCurrent;
        painter.fillRect(r, SystemColor(current ? SysColorHighlight : SysColorButton, this));
        // Each row lays out as a kRowHeight-wide eye square, a 5 px gap, a brush square of the
        // same width, another 5 px gap, and then the text.
        const int eyeLeft = r.left(), brushLeft = eyeLeft + kRowHeight + kGap;
        DrawPixmapAligned(painter, Colored(m_eye, (flags & RowShown) ? Qt::black : kDimmed), eyeLeft, r.top(),
                          eyeLeft + kRowHeight - 1, r.bottom(), AlignHCentre | AlignVCentre);
        DrawPixmapAligned(painter, Colored(m_brush, current ? Qt::black : kDimmed), brushLeft, r.top(),
                          brushLeft + kRowHeight - 1, r.bottom(), AlignHCentre | AlignVCentre);
        painter.setPen(SystemColor(current ? SysColorHighlightedText : SysColorButtonText, this));
        const int textLeft = brushLeft + kRowHeight + kGap;
        painter.drawText(QRect(QPoint(textLeft, r.top()), QPoint(r.right(), r.bottom())),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, rowLabel(row));
    }
}

void CChannelList::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos.y());
    if (row < 0)
        return;
    if (event->button() == Qt::LeftButton) {
        // The eye column acts at once.
        if (pos.x() > 0 && pos.x() < kRowHeight)
            toggleRowShown(row);
        else
            m_pressedRow = row;
    } else if (event->button() == Qt::RightButton) {
        // A right press makes the row current but sends no command.
        setCurrentRow(row);
    }
}

void CChannelList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pressedRow < 0)
        return;
    const int pressed = m_pressedRow;
    // Cleared before the test, so releasing over another row cancels the press.
    m_pressedRow = -1;
    if (rowAt(event->position().toPoint().y()) == pressed) {
        setCurrentRow(pressed);
        emit onChannelCommand(MakeCurrent, pressed);
    }
}
