#include "printing/printtarget.h"

#include "foundation/core/uiservices.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

class QPrinterTarget final : public PrintTarget {
public:
    QPrinterTarget() : m_printer(QPrinter::HighResolution) { m_printer.setFullPage(true); }

    void setDocName(const QString& name) override { m_printer.setDocName(name); }

    bool setup(QWidget* parent, int pageCount, PageRange& chosen) override
    {
        const int pages = std::max(pageCount, 1);
        if (!UiServices::instance().printerSetup(&m_printer, parent, 1, pages))
            return false;
        chosen = ChosenPages(m_printer, pages);
        return true;
    }

    PrinterMetrics metrics() const override
    {
        return {m_printer.logicalDpiX(), m_printer.logicalDpiY(), m_printer.width(), m_printer.height()};
    }

    bool begin() override
    {
        if (!m_painter.begin(&m_printer))
            return false;
        // Pictures print with their own pixels: without this a PDF stores
        // every picture that is not grey as a lossy JPEG.
        m_painter.setRenderHint(QPainter::LosslessImageRendering);
        return true;
    }
    bool newPage() override { return m_printer.newPage(); }

    void drawImage(const QRect& target, const QImage& image) override
    {
        if (target.isEmpty() || image.isNull() || !m_painter.isActive())
            return;
        // Only a reduction is made here, pixel for pixel as a pixmap is
        // scaled; enlarging is left to the device.
        if (image.width() > target.width() || image.height() > target.height()) {
            const QImage reduced = image.scaled(std::min(image.width(), target.width()),
                                                std::min(image.height(), target.height()),
                                                Qt::IgnoreAspectRatio, Qt::FastTransformation);
            m_painter.drawImage(QRectF(target), reduced);
        } else {
            m_painter.drawImage(QRectF(target), image);
        }
    }

    void drawCaption(const QRect& box, const QString& text, int pixelSize) override
    {
        if (box.isEmpty() || !m_painter.isActive())
            return;
        m_painter.fillRect(box, Qt::white);
        QFont font;
        font.setPixelSize(std::max(pixelSize, 1));
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        m_painter.drawText(box, Qt::TextWordWrap | Qt::AlignCenter, text);
    }

    bool end() override { return m_painter.isActive() && m_painter.end(); }

private:
    QPrinter m_printer;
    QPainter m_painter;
};

} // namespace

std::unique_ptr<PrintTarget> MakePrinterTarget()
{
    return std::make_unique<QPrinterTarget>();
}

PageRange ChosenPages(const QPrinter& printer, int pageCount)
{
    const int last = pageCount - 1;
    // Qt counts pages from 1 and reads from-page 0 as "all pages".
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1)
        return PageRange::all();
    // A range beyond the job is empty rather than moved onto other pages.
    const int to = printer.toPage() < 1 ? last : std::min(printer.toPage() - 1, last);
    return {printer.fromPage() - 1, to};
}
