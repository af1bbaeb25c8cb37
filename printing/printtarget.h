#pragma once
// Where a print job goes: the printer, with its set-up dialog, metrics, pages
// and drawing. The program prints through a QPrinter (a printer, or a PDF
// file when the user prints to a file); tests substitute a recording target.

#include <QString>
#include <climits>
#include <functional>
#include <memory>

class QImage;
class QPrinter;
class QRect;
class QWidget;

// The printer's page in device pixels.
struct PrinterMetrics {
    int dpiX = 0;
    int dpiY = 0;
    int width = 0;
    int height = 0;
};

// Pages of a job, counted from 0, first to last inclusive; a job prints
// only the pages it has.
struct PageRange {
    int first = 0;
    int last = -1;
    // Every page, however many the job turns out to have.
    static PageRange all() { return {0, INT_MAX}; }
    bool isEmpty() const { return last < first; }
    bool operator==(const PageRange&) const = default;
};

class PrintTarget {
public:
    virtual ~PrintTarget() = default;

    virtual void setDocName(const QString& name) = 0;
    // The set-up dialog, offering the pages 1 to pageCount; false when the
    // user cancels. On acceptance chosen holds the pages, counted from 0.
    virtual bool setup(QWidget* parent, int pageCount, PageRange& chosen) = 0;
    virtual PrinterMetrics metrics() const = 0;
    // Starts the job on its first page; false when the printer cannot start.
    virtual bool begin() = 0;
    virtual bool newPage() = 0;
    // The whole image fills target (device pixels): never a copy scaled up
    // to the printer's resolution.
    virtual void drawImage(const QRect& target, const QImage& image) = 0;
    // White box with the text word-wrapped and centred, in a font of pixelSize.
    virtual void drawCaption(const QRect& box, const QString& text, int pixelSize) = 0;
    // Ends the job; false when it could not be completed.
    virtual bool end() = 0;
};

using PrintTargetFactory = std::function<std::unique_ptr<PrintTarget>()>;

// A printer with the toolkit's defaults at its high resolution, printing the
// whole paper (the record's margins are the only margins).
std::unique_ptr<PrintTarget> MakePrinterTarget();

// The pages a printer set-up dialog left on the printer, offered as 1 to
// pageCount: "all pages" (from 0) is PageRange::all(); a range ends at the
// last page offered.
PageRange ChosenPages(const QPrinter& printer, int pageCount);
