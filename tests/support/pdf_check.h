#pragma once
// Printing to a PDF file and reading it back through poppler-utils: pdfinfo
// for the pages and their size, pdftoppm for the pixels of a page, pdfimages
// for the pictures the file stores.

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace pdfcheck {

// A printer set-up that chooses a PDF file of this paper at dpi and accepts;
// for ScriptedUiServices::printerScript.
inline std::function<bool(QPrinter*)> ToPdf(const QString& pdf, int dpi, QPageSize::PageSizeId paper = QPageSize::A4,
                                           QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    return [=](QPrinter* printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setResolution(dpi);
        printer->setPageSize(QPageSize(paper));
        printer->setPageOrientation(orientation);
        return true;
    };
}

// Rendered colours match within a few levels.
inline bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3
           && std::abs(qBlue(a) - qBlue(b)) <= 3;
}

inline ::testing::AssertionResult PixelIs(const QImage& page, QPoint at, QRgb expected)
{
    if (!page.rect().contains(at))
        return ::testing::AssertionFailure() << "(" << at.x() << ", " << at.y() << ") is off the page";
    const QRgb got = page.pixel(at);
    if (Near(got, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << at.x() << ", " << at.y() << ") is " << std::hex << got
                                         << ", not " << expected;
}

inline QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The size of every page in points, in page order.
inline std::vector<QSizeF> PageSizes(const QString& pdf)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("9999"), pdf});
    std::vector<QSizeF> sizes;
    static const QRegularExpression line(QStringLiteral("Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    for (auto it = line.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// The document name the job gave the file.
inline QString Title(const QString& pdf)
{
    static const QRegularExpression title(QStringLiteral("Title:\\s+(.*)\n"));
    const auto m = title.match(Run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

inline int PageCount(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(Run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Page n (from 1) rendered at dpi.
inline QImage RenderPage(const QString& pdf, int page, int dpi)
{
    const QString prefix = pdf + QStringLiteral("-page%1").arg(page);
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                                     QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".ppm")).convertToFormat(QImage::Format_RGB32);
}

// A picture as the file stores it: its encoding as pdfimages lists it
// ("image" for raw or deflated pixels, "jpeg" for a lossy one) and its pixels.
struct StoredImage {
    int page = 0;
    QString encoding;
    QImage pixels;
};

// Every picture of the file in order, soft masks left out.
inline std::vector<StoredImage> StoredImages(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-stored");
    Run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
    std::vector<StoredImage> images;
    // Two header lines, then: page num type width height color comp bpc enc ...
    const QStringList lines = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
        if (f.size() < 9 || f[2] != QLatin1String("image"))
            continue;
        const QString file = prefix + QStringLiteral("-%1.png").arg(f[1].toInt(), 3, 10, QLatin1Char('0'));
        images.push_back({f[0].toInt(), f[8], QImage(file).convertToFormat(QImage::Format_RGB32)});
    }
    return images;
}

} // namespace pdfcheck
