#pragma once
// The thumbnail browser's host in the program: what the browser keeps lives
// in the editor state, and the files it opens go to image windows of the
// application window. Holds nothing itself, so every browser shares one.

#include "browser/thumbnailhost.h"

class CEditorBrowserHost final : public CThumbnailHost {
public:
    int viewMode() const override;
    void setViewMode(int mode) override;
    int sortMode() const override;
    void setSortMode(int mode) override;
    int splitWidth() const override;
    PrintSettings sheetPrintSettings() const override;
    QStringList directoryHistory() const override;
    void rememberDirectory(const QString& path) override;
    void openFile(const QString& path) override;
};
