#pragma once
// The font names the text dialog lists, in X logical font description form:
// the X server's own list when the program runs on X11, otherwise the
// toolkit's font database written in the same form.

#include <QByteArray>
#include <QStringList>

// At most this many names are asked of the X server.
inline constexpr int kMaxServerFontNames = 32767;

QStringList ServerFontNames();
// The fonts of the X server with the given display name (empty: $DISPLAY)
// over a connection of its own; false when the display cannot be opened.
bool ListXServerFonts(const QByteArray& displayName, QStringList& names);
