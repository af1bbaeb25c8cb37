/*
 * CPreviewBtn shows a pixmap inside a sunken frame, centred on grey when it is smaller than the
 * pane and scrolled by dragging when larger; the offset into the picture is set to centre on the
 * first pixmap and kept across later ones. Drags emit OnPreviewScroll with the new offset and the
 * control's id, while ScrollTo moves without a signal. COwnerDrawBtn leaves its painting to
 * DrawButton and then to whatever answers onDrawButton.
 */
#include "dialogs/previewbtn.h"

#include "foundation/ui/bevel.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kMarginGrey(0x99, 0x99, 0x99);

// The offset along one axis: 0 when the picture fits, else within the
// picture so that its last column or row can be reached.
int ClampOffset(int offset, int inner, int image)
{
    // Example: pane 100, picture 250, offset 200 gives 150, the last offset that still fills the
    // pane.
    if (offset < 0 || inner >= image)
        return 0;
    return std::min(offset, image - inner);
}

} // namespace

CPreviewBtn::CPreviewBtn(QWidget* parent, int id, const char* name) : QWidget(parent), m_id(id)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setCursor(Qt::PointingHandCursor);
    // Every pixel is painted: picture, grey field and frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPreviewBtn::~CPreviewBtn() = default;

void CPreviewBtn::SetPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    if (pixmap.isNull()) {
        m_imageSize = CGeoSize();
    } else {
        m_imageSize = CGeoSize(pixmap.width(), pixmap.height());
        // A negative x offset marks a pane never given a picture; the first one is centred, e.g.
        // 300 wide in a 100-wide pane starts at offset 100.
        if (m_offset.x < 0) {
            m_offset.x = innerWidth() < m_imageSize.cx ? (m_imageSize.cx - innerWidth()) / 2 : 0;
            m_offset.y = innerHeight() < m_imageSize.cy ? (m_imageSize.cy - innerHeight()) / 2 : 0;
        }
    }
    update();
}

void CPreviewBtn::ScrollTo(int x, int y)
{
    if (m_imageSize.cx < 1 || m_imageSize.cy < 1)
        return;
    // ScrollBy moves the offset by minus its arguments, so passing the current offset less the
    // target lands on the target, clamped.
    ScrollBy(m_offset.x - x, m_offset.y - y);
}

bool CPreviewBtn::ScrollBy(int dx, int dy)
{
    // Nothing to move before the first picture, which places the pane.
    if (m_pixmap.isNull())
        return false;
    // Dragging right makes dx positive and lowers the offset, so the picture follows the pointer.
    const CGeoPoint next(ClampOffset(m_offset.x - dx, innerWidth(), m_imageSize.cx),
                         ClampOffset(m_offset.y - dy, innerHeight(), m_imageSize.cy));
    if (next == m_offset)
        return false;
    m_offset = next;
    update();
    return true;
}

void CPreviewBtn::dragTo(const QPoint& pos)
{
    const CGeoPoint p(pos.x(), pos.y());
    if (p == m_anchor)
        return;
    if (ScrollBy(p.x - m_anchor.x, p.y - m_anchor.y))
        emit OnPreviewScroll(m_offset.x, m_offset.y, m_id);
    // The anchor moves even when the edge stopped the scroll, so travel past the edge is not
    // stored up.
    m_anchor = p;
}

void CPreviewBtn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    const QPoint pos = event->position().toPoint();
    m_anchor = CGeoPoint(pos.x(), pos.y());
}

void CPreviewBtn::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        dragTo(event->position().toPoint());
}

void CPreviewBtn::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dragging)
        dragTo(event->position().toPoint());
    m_dragging = false;
}

void CPreviewBtn::DrawOverlay(QPainter&) {}

void CPreviewBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width(), h = height();
    const int iw = innerWidth(), ih = innerHeight();
    if (m_pixmap.isNull()) {
        painter.fillRect(1, 1, iw, ih, kMarginGrey);
    } else {
        // Target columns [left, right) and rows [top, bottom), from the widget's own edge.
        int left = 1, right = w - 1, top = 1, bottom = h - 1;
        if (m_imageSize.cx < iw) {
            // A picture narrower than the pane is centred: pane 100, picture 60 gives columns 20
            // to 80, with grey on both sides.
            left = (iw - m_imageSize.cx) / 2;
            right = left + m_imageSize.cx;
            painter.fillRect(1, 1, left - 1, ih, kMarginGrey);
            painter.fillRect(right, 1, w - 1 - right, ih, kMarginGrey);
        }
        if (m_imageSize.cy < ih) {
            top = (ih - m_imageSize.cy) / 2;
            bottom = top + m_imageSize.cy;
            painter.fillRect(1, 1, iw, top - 1, kMarginGrey);
            painter.fillRect(1, bottom, iw, h - 1 - bottom, kMarginGrey);
        }
        painter.drawPixmap(left, top, m_pixmap, m_offset.x, m_offset.y, right - left, bottom - top);
    }
    DrawBevelInset(this, painter, CGeoRect(0, 0, w, h), BevelSunken);
    // Drawn last, above the picture and frame; the default draws nothing.
    DrawOverlay(painter);
}

COwnerDrawBtn::COwnerDrawBtn(QWidget* parent, int id, const char* name) : QWidget(parent), m_id(id)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // Erased to the normal background before each paint.
    setAutoFillBackground(true);
}

COwnerDrawBtn::~COwnerDrawBtn() = default;

void COwnerDrawBtn::DrawButton(QPainter&, int) {}

void COwnerDrawBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The virtual hook paints first, then the signal passes the same painter and id to listeners.
    DrawButton(painter, m_id);
    emit onDrawButton(&painter, m_id);
}
