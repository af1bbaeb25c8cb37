#pragma once
// What the thumbnail browser needs of the program around it: the settings
// kept between its windows and runs (view and sort mode, the folder tree's
// width, the contact sheets' layout, the folders visited) and opening a file
// for editing. The program hands one to every browser window; a window
// without one keeps its defaults and opens nothing.

#include "printing/printsettings.h"

#include <QString>
#include <QStringList>

class CThumbnailHost {
public:
    virtual ~CThumbnailHost() = default;

    // A CLibFile::ViewMode and a CBmpList::SortMode.
    virtual int viewMode() const = 0;
    virtual void setViewMode(int mode) = 0;
    virtual int sortMode() const = 0;
    virtual void setSortMode(int mode) = 0;
    // The width of the folder tree in a new window.
    virtual int splitWidth() const = 0;
    // The contact sheets' layout a new window starts with.
    virtual PrintSettings sheetPrintSettings() const = 0;
    // The folders visited, the most recent last.
    virtual QStringList directoryHistory() const = 0;
    // A folder shown; one already in the history keeps its place.
    virtual void rememberDirectory(const QString& path) = 0;
    virtual void openFile(const QString& path) = 0;
};
