#include "dialogs/serverfonts.h"

#include "engine/fontservice.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Last: Xlib defines macros that clash with Qt's names.
#include <X11/Xlib.h>

namespace {

QStringList ListFonts(Display* display)
{
    int count = 0;
    char** list = XListFonts(display, "*", kMaxServerFontNames, &count);
    QStringList names;
    if (!list)
        return names;
    // Every name the server gives is used, also when it gave as many as
    // were asked for.
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names << QString::fromLatin1(list[i]);
    XFreeFontNames(list);
    return names;
}

} // namespace

QStringList ServerFontNames()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->display())
            return ListFonts(x11->display());
        QStringList names;
        ListXServerFonts(QByteArray(), names);
        return names;
    }
    return FontService::XlfdFontNames();
}

bool ListXServerFonts(const QByteArray& displayName, QStringList& names)
{
    names.clear();
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display)
        return false;
    names = ListFonts(display);
    XCloseDisplay(display);
    return true;
}
