#include "printing/printpreviewctrl.h"

#include "engine/imageboard.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/units.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {

const QColor kSurround(127, 127, 127);
const QColor kPaper(192, 192, 192);
// Fitted cell pictures kept at most, and their pixels: a sheet page rarely
// shows more, and a few pages of cells as large as the widget fit.
constexpr qsizetype kMaxCachedCells = 256;
constexpr int64_t kMostCachedPixels = int64_t(8) << 20;

} // namespace

CPrintPreviewCtrl::CPrintPreviewCtrl(QWidget* parent, const char* name) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    // The paint handler covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPrintPreviewCtrl::~CPrintPreviewCtrl() = default;

void CPrintPreviewCtrl::setImageLoader(SheetImageLoader load)
{
    m_load = std::move(load);
    ForgetCellPictures();
    update();
}

void CPrintPreviewCtrl::DropCaches()
{
    m_cache = QPixmap();
    ForgetCellPictures();
}

void CPrintPreviewCtrl::ForgetCellPictures()
{
    m_cells.clear();
    m_cachedPixels = 0;
}

void CPrintPreviewCtrl::ClampCurrentPage()
{
    m_currentPage = std::min(m_currentPage, m_pageCount - 1);
}

void CPrintPreviewCtrl::SetSettings(const PrintSettings& settings)
{
    m_settings = settings;
    TakeSizes();
    LayoutPaper(width(), height());
    LayoutMargins();
    DropCaches();
    if (imageMode()) {
        SetPage(m_currentPage);
        return;
    }
    if (m_files.isEmpty())
        return;
    LayoutCells(int(m_files.size()));
    ClampCurrentPage();
    update();
}

void CPrintPreviewCtrl::SetImage(ImageBoard* board)
{
    m_image = board;
    m_frame = QImage();
    m_files.clear();
    m_currentPage = 0;
    m_pageCount = board ? board->FrameCount() : 0;
    SetPage(0);
}

void CPrintPreviewCtrl::SetFileList(const QStringList& files)
{
    m_files = files;
    m_image = nullptr;
    m_frame = QImage();
    m_currentPage = 0;
    m_pageCount = 1;
    DropCaches();
    LayoutCells(int(m_files.size()));
}

void CPrintPreviewCtrl::SetPage(int n)
{
    n = std::min(std::max(n, 0), m_pageCount - 1);
    if (imageMode()) {
        m_cache = QPixmap();
        m_imageRect = CGeoRect();
        // A resize or new settings keep the page: its rendering is kept too.
        if (n != m_framePage || m_frame.isNull()) {
            m_frame = n >= 0 ? m_image->RenderFrame(m_frameRect, n) : QImage();
            m_framePage = n;
        }
        if (n >= 0) {
            CGeoRect frame = m_frameRect;
            ImageRect(n, m_imageRect, frame, m_image->GetResolution(n));
        }
    }
    m_currentPage = n;
    update();
}

void CPrintPreviewCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DropCaches();
    LayoutPaper(width(), height());
    if (imageMode()) {
        SetPage(m_currentPage);
    } else {
        LayoutCells(int(m_files.size()));
        ClampCurrentPage();
    }
}

void CPrintPreviewCtrl::paintEvent(QPaintEvent*)
{
    // Composed on an image, where the margin frame can go by exclusive-or.
    QImage canvas(size(), QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        painter.fillRect(rect(), kSurround);
        painter.fillRect(m_paperRect.ToQRect(), kPaper);
        painter.fillRect(m_pageRect.ToQRect(), Qt::white);
        // A frame that cannot be rendered ends the paint before the frame.
        bool painted = true;
        if (imageMode())
            painted = PaintImage(painter);
        else
            PaintCells(painter);
        if (painted)
            PaintMarginFrame(painter);
    }
    QPainter(this).drawImage(0, 0, canvas);
}

void CPrintPreviewCtrl::PaintMarginFrame(QPainter& painter)
{
    // White by exclusive-or: dark on the white page, light over a dark picture.
    QPen pen(Qt::white, 1, Qt::DashLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const CGeoRect m = ToScreen(m_marginRect);
    painter.drawLine(m.left, m.top, m.left, m.bottom);
    painter.drawLine(m.right, m.top, m.right, m.bottom);
    painter.drawLine(m.left, m.top, m.right, m.top);
    painter.drawLine(m.left, m.bottom, m.right, m.bottom);
}

bool CPrintPreviewCtrl::PaintImage(QPainter& painter)
{
    if (m_imageRect.Width() <= 3 || m_imageRect.Height() <= 3)
        return true;
    if (m_frame.isNull())
        return false;
    if (m_cache.isNull()) {
        // Only the part on the widget is scaled: at a high zoom the whole
        // image rectangle can be many times the widget's size.
        const QRect visible = m_imageRect.ToQRect() & rect();
        if (visible.isEmpty())
            return true;
        QImage scaled(visible.size(), QImage::Format_ARGB32_Premultiplied);
        scaled.fill(Qt::transparent);
        // Sampled as the toolkit's plain transformation samples, not smoothed.
        QPainter p(&scaled);
        p.drawImage(QRectF(m_imageRect.left - visible.left(), m_imageRect.top - visible.top(), m_imageRect.Width(),
                           m_imageRect.Height()),
                    m_frame);
        p.end();
        m_cache = QPixmap::fromImage(scaled);
        m_cacheAt = visible.topLeft();
    }
    painter.drawPixmap(m_cacheAt, m_cache);
    return true;
}

void CPrintPreviewCtrl::PaintCells(QPainter& painter)
{
    m_captionFont.setPixelSize(std::max(1, int(DeviceDpiY() * m_scale * 12 / 72)));
    painter.setFont(m_captionFont);
    painter.setPen(Qt::black);
    ForEachSheetCell(m_currentPage, m_files.size(),
                     [&](CGeoRect& cell, int64_t file) { DrawCell(&painter, cell, m_files[file]); });
}

void CPrintPreviewCtrl::DrawCell(QPainter* painter, CGeoRect& cell, const QString& name)
{
    CGeoRect band;
    const bool names = CutNameBand(cell, band);
    const CGeoRect r = ToScreen(cell);
    const bool shown = r.Width() > 2 && r.Height() > 2;
    // A picture at its actual size is drawn wherever the print draws it: from
    // each cell the print fills, whatever the cell's size on the widget.
    const bool printed = cell.Width() > 2 && cell.Height() > 2;
    if ((m_settings[PrintSettings::Flags] & PrintSettings::FlagActualSize) ? printed : shown) {
        const CellPicture& picture = PictureOf(name, cell);
        if (!picture.pixmap.isNull())
            painter->drawPixmap(picture.at, picture.pixmap);
    }
    if (names && shown) {
        QString text = name;
        StripDirectory(text);
        painter->drawText(ToScreen(band).ToQRect(), Qt::TextWordWrap | Qt::AlignCenter, text);
    }
}

CGeoRect CPrintPreviewCtrl::PictureOnScreen(const CGeoRect& cell, const CGeoSize& size) const
{
    // At its actual size the picture takes the printed rectangle, scaled,
    // beyond the cell where the print goes beyond it; fitted, it fills the
    // cell as the widget shows it.
    if (m_settings[PrintSettings::Flags] & PrintSettings::FlagActualSize)
        return ToScreen(PictureInCell(cell, size));
    CGeoRect r = ToScreen(cell);
    FitRect(r, size, m_settings[PrintSettings::Flags]);
    return r;
}

const CPrintPreviewCtrl::CellPicture& CPrintPreviewCtrl::PictureOf(const QString& path, const CGeoRect& cell)
{
    const QString key =
        QStringLiteral("%1|%2,%3,%4,%5").arg(path).arg(cell.left).arg(cell.top).arg(cell.right).arg(cell.bottom);
    auto found = m_cells.constFind(key);
    if (found != m_cells.constEnd())
        return *found;

    // Only the part of the picture on the widget is made: a picture can be
    // many times the widget's size. A file that cannot be read, or a picture
    // off the widget, is remembered as a null picture; a fitted picture
    // stays in its cell, so a cell off the widget is not read at all.
    CellPicture kept;
    const bool actualSize = m_settings[PrintSettings::Flags] & PrintSettings::FlagActualSize;
    const bool mayShow = actualSize || !(ToScreen(cell).ToQRect() & rect()).isEmpty();
    const QImage image = m_load && mayShow ? m_load(path) : QImage();
    const CGeoRect target = image.isNull() ? CGeoRect() : PictureOnScreen(cell, CGeoSize(image.width(), image.height()));
    const QRect visible = target.ToQRect() & rect();
    const int64_t pixels = int64_t(visible.width()) * visible.height();
    if (m_cells.size() >= kMaxCachedCells || m_cachedPixels + pixels > kMostCachedPixels)
        ForgetCellPictures();
    if (!visible.isEmpty()) {
        QImage part(visible.size(), QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::transparent);
        // Sampled as the toolkit's plain transformation samples, not smoothed.
        QPainter p(&part);
        p.drawImage(QRectF(target.left - visible.left(), target.top - visible.top(), target.Width(), target.Height()),
                    image);
        p.end();
        kept = {QPixmap::fromImage(part), visible.topLeft()};
        m_cachedPixels += pixels;
    }
    return *m_cells.insert(key, kept);
}
