/*
 * Fits the borrowed image inside the widget within a kMargin border, centred. A pixmap at the
 * fitted size is cached, dropped on SetImage and on resize, and rebuilt at the next paint.
 * ComputeFit works out the scale and rectangle afresh on each call from the widget size and
 * m_imageSize, and the point conversions and FittedSource rely on it. FittedSource hands out the
 * image itself when it fits, or else a reduced copy kept while the fitted size stays. paintEvent
 * composes the grey field, the pixmap, the overlay and the frame on an offscreen image, then
 * copies that to the widget.
 */
#include "controls/prvwctrl.h"

#include "controls/previewboard.h"
#include "foundation/ui/bevel.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

// The id is not kept.
CPrvwCtrl::CPrvwCtrl(QWidget* parent, int, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPrvwCtrl::~CPrvwCtrl() = default;

void CPrvwCtrl::SetImage(ImageBoard* image)
{
    m_image = image;
    // A reduced copy of the previous image must not be reused for the new one.
    m_reduced.reset();
    if (m_image)
        m_image->GetSize(m_imageSize);
    else
        m_imageSize = CGeoSize();
    DiscardPixmap();
    update();
}

CPrvwCtrl::Fit CPrvwCtrl::ComputeFit() const
{
    Fit fit;
    if (m_imageSize.cx <= 0 || m_imageSize.cy <= 0)
        return fit;
    const int innerWidth = width() - 2 * kMargin;
    const int innerHeight = height() - 2 * kMargin;
    if (innerWidth <= 0 || innerHeight <= 0)
        return fit;
    // For a widget of 240 by 140 and an image of 400 by 100: the inner area is 200 by 100, the
    // scale is 0.5, the image becomes 200 by 50, and it lies at left 20, top 45.
    fit.scale = std::min(double(innerWidth) / m_imageSize.cx, double(innerHeight) / m_imageSize.cy);
    const int w = int(m_imageSize.cx * fit.scale);
    const int h = int(m_imageSize.cy * fit.scale);
    const int left = (width() - w) / 2;
    const int top = (height() - h) / 2;
    fit.rect = CGeoRect(left, top, left + w, top + h);
    return fit;
}

double CPrvwCtrl::Scale() const
{
    return ComputeFit().scale;
}

CGeoRect CPrvwCtrl::FittedRect() const
{
    return ComputeFit().rect;
}

void CPrvwCtrl::WidgetToImage(CGeoPoint& p) const
{
    const Fit fit = ComputeFit();
    if (fit.scale <= 0) {
        p = CGeoPoint();
        return;
    }
    // Truncates toward zero. Without a fit, every point maps to the origin.
    p = CGeoPoint(int((p.x - fit.rect.left) / fit.scale), int((p.y - fit.rect.top) / fit.scale));
}

void CPrvwCtrl::ImageToWidget(CGeoPoint& p) const
{
    const Fit fit = ComputeFit();
    // Has no check for a missing fit: with scale 0 every point lands on the empty rectangle's
    // corner.
    p = CGeoPoint(int(p.x * fit.scale) + fit.rect.left, int(p.y * fit.scale) + fit.rect.top);
}

ImageBoard* CPrvwCtrl::FittedSource()
{
    if (!m_image || !m_image->Pixels())
        return nullptr;
    const CGeoRect rect = FittedRect();
    const CGeoSize fitted(rect.Width(), rect.Height());
    // A fit of one pixel or less on either side gives no source.
    if (fitted.cx <= 1 || fitted.cy <= 1)
        return nullptr;
    // An image no larger than the fit in both sides is used as it is; SetPicture scales its render
    // up.
    if (fitted.cx >= m_imageSize.cx && fitted.cy >= m_imageSize.cy)
        return m_image;
    // The copy is rebuilt only when the fitted size changes; on failure it is dropped and no
    // source is given.
    if (!m_reduced || m_reduced->Width() != fitted.cx || m_reduced->Height() != fitted.cy) {
        m_reduced = std::make_unique<ImageBoard>();
        if (!MakeReducedBoard(*m_reduced, *m_image, fitted)) {
            m_reduced.reset();
            return nullptr;
        }
    }
    return m_reduced.get();
}

void CPrvwCtrl::SetPicture(const QImage& render)
{
    const CGeoRect rect = FittedRect();
    if (render.isNull() || rect.Width() <= 1 || rect.Height() <= 1) {
        m_pixmap = QPixmap();
        return;
    }
    if (render.width() == rect.Width() && render.height() == rect.Height())
        m_pixmap = QPixmap::fromImage(render);
    else
        m_pixmap = QPixmap::fromImage(
            render.scaled(rect.Width(), rect.Height(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void CPrvwCtrl::MakePixmap()
{
    // The size is read again because the image may have changed since SetImage.
    if (m_image)
        m_image->GetSize(m_imageSize);
    else
        m_imageSize = CGeoSize();
    ImageBoard* source = FittedSource();
    SetPicture(source ? source->Render() : QImage());
}

void CPrvwCtrl::DrawOverlay(QPainter&) {}

void CPrvwCtrl::resizeEvent(QResizeEvent*)
{
    // Only drops the pixmap; the next paint rebuilds it for the new size.
    DiscardPixmap();
}

void CPrvwCtrl::paintEvent(QPaintEvent*)
{
    // Composed on an image, where overlays may draw by exclusive-or; the grey
    // field is always drawn, image or not, since the widget paints opaquely.
    QImage canvas(size(), QImage::Format_RGB32);
    canvas.fill(QColor(0x99, 0x99, 0x99));
    {
        QPainter p(&canvas);
        if (!HasPixmap())
            MakePixmap();
        const CGeoRect fitted = FittedRect();
        if (HasPixmap() && fitted.Width() > 1 && fitted.Height() > 1)
            p.drawPixmap(fitted.left, fitted.top, m_pixmap);
        // save and restore keep the overlay's pen and composition mode away from the frame.
        p.save();
        DrawOverlay(p);
        p.restore();
        DrawBevelInset(this, p, CGeoRect(0, 0, width(), height()), BevelSunken);
    }
    // The finished picture reaches the widget in one copy.
    QPainter(this).drawImage(0, 0, canvas);
}
