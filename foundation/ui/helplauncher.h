#pragma once
// Opens one page of the HTML help: writes the page selector
// "help/contextid.htm" under the program directory and opens the frame set
// "help/index.htm" in "netscape", else in the desktop's default browser.

#include <QString>

// page: a page of help/html, optionally with an anchor ("image05.htm?#level").
// False, after a warning box, when the selector cannot be written or no browser starts.
bool showHelp(const QString& page);
// Opens an address in "netscape" or the default browser; false, after a warning, when neither starts.
bool openInBrowser(const QString& target);
// The selector page's text for a page reference.
QByteArray helpSelectorText(const QString& page);
