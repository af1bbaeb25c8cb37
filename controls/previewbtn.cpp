/*
 * Shows a picture in a pane with a one-pixel frame, taken from either a pixmap drawn straight from
 * the scroll offset or a renderer whose output for the part in view is kept in m_visible and
 * m_visibleRect. SetPixmap and SetPicture store the source and call Place; m_offset starts at (-1,
 * -1), so only the first picture is centred. Left-button drags move the offset through ScrollBy,
 * which clamps it, refreshes the kept rendering while reusing what stays in view, and lets dragTo
 * emit the new offset; ScrollTo moves without a signal. paintEvent centres a smaller picture on
 * grey, then draws the frame and the overlay hook.
 */
#include "controls/previewbtn.h"

#include "foundation/ui/bevel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace {

// Fills margins, a pane without a picture, and any part a renderer leaves null.
const QColor kMarginGrey(0x99, 0x99, 0x99);

// The offset along one axis: 0 when the picture fits, else within the
// picture so that its last column or row can be reached.
int ClampOffset(int offset, int inner, int image)
{
    if (offset < 0 || inner >= image)
        return 0;
    // With inner 100 and image 300, an offset of 250 becomes 200, the last place that still fills
    // the pane.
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

void CPreviewBtn::Place(const CGeoSize& size)
{
    m_imageSize = size;
    if (m_offset.x < 0) {
        // Centred only while unplaced. For inner 98 and image 300 the offset becomes 101; a
        // smaller picture gets 0.
        m_offset.x = innerWidth() < size.cx ? (size.cx - innerWidth()) / 2 : 0;
        m_offset.y = innerHeight() < size.cy ? (size.cy - innerHeight()) / 2 : 0;
    }
}

void CPreviewBtn::SetPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    // A pixmap replaces any renderer, so UpdateVisible then drops the kept rendering.
    m_render = nullptr;
    if (pixmap.isNull())
        m_imageSize = CGeoSize();
    else
        Place(CGeoSize(pixmap.width(), pixmap.height()));
    UpdateVisible(true);
    update();
}

void CPreviewBtn::SetPicture(const CGeoSize& size, Render render)
{
    m_pixmap = QPixmap();
    m_render = std::move(render);
    // A renderer with an empty size counts as no picture, and the renderer is dropped too.
    if (!m_render || size.cx <= 0 || size.cy <= 0) {
        m_render = nullptr;
        m_imageSize = CGeoSize();
    } else {
        Place(size);
    }
    UpdateVisible(true);
    update();
}

void CPreviewBtn::UpdateVisible(bool everything)
{
    CGeoRect want;
    if (m_render && m_offset.x >= 0) {
        // The window in view is as large as the pane or the picture, whichever is smaller,
        // starting at the offset and cut to the picture.
        want = CGeoRect(m_offset, CGeoSize(std::min(innerWidth(), m_imageSize.cx),
                                           std::min(innerHeight(), m_imageSize.cy)))
             & CGeoRect(0, 0, m_imageSize.cx, m_imageSize.cy);
    }
    if (want.IsEmpty()) {
        m_visibleRect = CGeoRect();
        m_visible = QImage();
        return;
    }
    // An unchanged window with a rendering kept is left alone; a resize that does not change the
    // window costs nothing.
    if (!everything && want == m_visibleRect && !m_visible.isNull())
        return;
    const QRect wanted = want.ToQRect();
    QRect kept;
    if (!everything && !m_visible.isNull())
        kept = wanted & m_visibleRect.ToQRect();
    QImage next(wanted.size(), QImage::Format_RGB32);
    next.fill(kMarginGrey);
    {
        QPainter p(&next);
        // Source mode makes copied and rendered pixels replace the grey outright.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (!kept.isEmpty())
            p.drawImage(kept.topLeft() - wanted.topLeft(), m_visible,
                        kept.translated(-m_visibleRect.left, -m_visibleRect.top));
        // What comes into view: at most a band above or below and one beside.
        for (const QRect& part : QRegion(wanted).subtracted(QRegion(kept))) {
            // Each leftover rectangle goes to the renderer in picture pixels; a null result leaves
            // that part grey.
            const QImage rendered = m_render(CGeoRect(part));
            if (!rendered.isNull())
                p.drawImage(part.topLeft() - wanted.topLeft(), rendered);
        }
    }
    m_visibleRect = want;
    m_visible = std::move(next);
}

void CPreviewBtn::ScrollTo(int x, int y)
{
    if (m_imageSize.cx < 1 || m_imageSize.cy < 1)
        return;
    // ScrollBy takes a pointer movement, so passing the offset minus the target lands on the
    // target, clamped.
    ScrollBy(m_offset.x - x, m_offset.y - y);
}

bool CPreviewBtn::ScrollBy(int dx, int dy)
{
    // Before the first picture the pane is not placed yet: a drag then would
    // place it at (0, 0) and the first picture would not be centred. Once
    // placed, a pane without a picture goes back to (0, 0) as any other.
    if (m_offset.x < 0)
        return false;
    // The offset moves against the pointer, so the picture follows the pointer.
    const CGeoPoint next(ClampOffset(m_offset.x - dx, innerWidth(), m_imageSize.cx),
                         ClampOffset(m_offset.y - dy, innerHeight(), m_imageSize.cy));
    if (next == m_offset)
        return false;
    m_offset = next;
    UpdateVisible(false);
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
    // The anchor follows the pointer even when the offset is clamped, so a drag back moves the
    // picture at once.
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

void CPreviewBtn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new pane size changes the window in view, and only the part that newly comes into view is
    // rendered.
    UpdateVisible(false);
}

void CPreviewBtn::DrawOverlay(QPainter&) {}

void CPreviewBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width(), h = height();
    const int iw = innerWidth(), ih = innerHeight();
    if (m_imageSize.cx < 1 || m_imageSize.cy < 1) {
        painter.fillRect(1, 1, iw, ih, kMarginGrey);
    } else {
        // Target columns [left, right) and rows [top, bottom), from the widget's own edge.
        int left = 1, right = w - 1, top = 1, bottom = h - 1;
        if (m_imageSize.cx < iw) {
            // For iw = 98 and a picture 50 wide: left is 24 and right is 74, so grey fills columns
            // 1 to 23 and 74 to 97.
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
        if (!m_render) {
            // A picture smaller than the pane has offset 0 on that axis, so it is drawn whole.
            painter.drawPixmap(left, top, m_pixmap, m_offset.x, m_offset.y, right - left, bottom - top);
        } else {
            // A picture kept from before may not reach the whole target.
            if (m_visibleRect.Size() != CGeoSize(right - left, bottom - top) || m_visibleRect.TopLeft() != m_offset)
                painter.fillRect(left, top, right - left, bottom - top, kMarginGrey);
            // The kept rendering is placed by its own rectangle relative to the offset.
            painter.drawImage(left + m_visibleRect.left - m_offset.x, top + m_visibleRect.top - m_offset.y,
                              m_visible);
        }
    }
    // The frame is drawn last, over the edge pixels the fills leave.
    DrawBevelInset(this, painter, CGeoRect(0, 0, w, h), BevelSunken);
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
    DrawButton(painter, m_id);
    // The virtual hook draws first and the signal's receiver draws after it, with the same
    // painter.
    emit onDrawButton(&painter, m_id);
}
