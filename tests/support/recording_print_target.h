#pragma once
// A print target for tests: answers its set-up dialog from a script, gives
// fixed metrics and records the job's pages, pictures and captions.

#include "printing/printtarget.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

class RecordingPrintTarget : public PrintTarget {
public:
    struct Picture {
        int page;
        QRect target;
        QImage image;
    };
    struct Caption {
        int page;
        QRect box;
        QString text;
        int pixelSize;
    };

    // Script.
    PrinterMetrics given{72, 72, 595, 842};
    bool accepts = true;
    std::optional<PageRange> range; // the pages chosen in set-up; all without
    std::optional<PrinterMetrics> chosenPaper; // another page chosen in set-up
    bool starts = true;
    std::function<void()> duringSetup; // runs as the set-up dialog shows

    // Record.
    QString docName;
    int setups = 0;
    int offeredPages = 0;
    bool begun = false;
    bool ended = false;
    int pages = 0;
    std::vector<Picture> pictures;
    std::vector<Caption> captions;
    int made = 0; // targets lent out through lend()

    void setDocName(const QString& name) override { docName = name; }
    bool setup(QWidget*, int pageCount, PageRange& chosen) override
    {
        ++setups;
        offeredPages = pageCount;
        if (duringSetup)
            duringSetup();
        if (!accepts)
            return false;
        chosen = range ? *range : PageRange::all();
        if (chosenPaper)
            given = *chosenPaper;
        return true;
    }
    PrinterMetrics metrics() const override { return given; }
    bool begin() override
    {
        begun = starts;
        pages = starts ? 1 : 0;
        return starts;
    }
    bool newPage() override
    {
        ++pages;
        return true;
    }
    void drawImage(const QRect& target, const QImage& image) override
    {
        pictures.push_back({pages - 1, target, image});
    }
    void drawCaption(const QRect& box, const QString& text, int pixelSize) override
    {
        captions.push_back({pages - 1, box, text, pixelSize});
    }
    bool end() override
    {
        ended = true;
        return begun;
    }
};

// Stands for a recorder that outlives it, so a command may own its printer.
class LentPrintTarget : public PrintTarget {
public:
    explicit LentPrintTarget(RecordingPrintTarget& r) : m_r(r) {}
    void setDocName(const QString& name) override { m_r.setDocName(name); }
    bool setup(QWidget* parent, int pageCount, PageRange& chosen) override
    {
        return m_r.setup(parent, pageCount, chosen);
    }
    PrinterMetrics metrics() const override { return m_r.metrics(); }
    bool begin() override { return m_r.begin(); }
    bool newPage() override { return m_r.newPage(); }
    void drawImage(const QRect& target, const QImage& image) override { m_r.drawImage(target, image); }
    void drawCaption(const QRect& box, const QString& text, int pixelSize) override
    {
        m_r.drawCaption(box, text, pixelSize);
    }
    bool end() override { return m_r.end(); }

private:
    RecordingPrintTarget& m_r;
};

// A factory of printers that all record into r.
inline PrintTargetFactory lend(RecordingPrintTarget& r)
{
    return [&r]() -> std::unique_ptr<PrintTarget> {
        ++r.made;
        return std::make_unique<LentPrintTarget>(r);
    };
}
