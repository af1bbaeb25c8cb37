/*
 * String helpers for file names and messages that cut '/'-separated paths around the first or last
 * separator character, without consulting the file system. GetExtension and FileTypeFromName share
 * one extension rule through ExtensionDot, while RemoveExtension cuts at any last '.'.
 * Output-parameter forms write into their first argument. The split helpers consume text from the
 * front or back, so a caller can loop until they return false.
 */
#include "foundation/core/pathutil.h"

namespace {

// Index of the extension's '.', or -1: the last '.' of the path, when it is
// not the path's first character and lies after the last '/'.
qsizetype ExtensionDot(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // For "dir.d/file" the last '.' (3) lies before the '/' (5), so -1; for ".profile" the dot is
    // at 0, so -1; a path with no '/' gives -1 there, which any dot at 1 or more passes.
    return dot > 0 && dot > path.lastIndexOf(QLatin1Char('/')) ? dot : -1;
}

} // namespace

void SubstituteArg(QString& out, const QString& templ, const QString& arg)
{
    const qsizetype at = templ.indexOf(QLatin1Char('%'));
    if (at < 0)
        out = templ + QLatin1Char(' ') + arg;
    else
        out = templ.left(at) + arg + templ.mid(at + 1);
}

QString SubstituteArg(const QString& templ, const QString& arg)
{
    QString out;
    SubstituteArg(out, templ, arg);
    return out;
}

int FileTypeFromName(const QString& path)
{
    static const struct {
        const char* extension;
        int type;
    } kTypes[] = {
        {"bi", FileTypeBi},   {"bmp", FileTypeBmp},  {"jpg", FileTypeJpeg}, {"jpeg", FileTypeJpeg},
        {"gif", FileTypeGif}, {"tga", FileTypeTga},  {"pcx", FileTypePcx},  {"xbm", FileTypeXbm},
        {"xpm", FileTypeXpm}, {"png", FileTypePng},  {"pnm", FileTypePnm},  {"tiff", FileTypeTiff},
    };
    QString extension;
    if (!GetExtension(path, extension))
        return FileTypeUnknown;
    // The table holds lower-case extensions only, so "PHOTO.JPG" matches "jpg"; any extension not
    // in it, such as "tif", gives FileTypeUnknown.
    extension = extension.toLower();
    for (const auto& t : kTypes) {
        if (extension == QLatin1String(t.extension))
            return t.type;
    }
    return FileTypeUnknown;
}

bool GetExtension(const QString& path, QString& out)
{
    const qsizetype dot = ExtensionDot(path);
    if (dot < 0)
        return false;
    out = path.mid(dot + 1);
    return true;
}

void RemoveExtension(QString& path)
{
    // Unlike GetExtension, a leading dot counts: ".profile" becomes empty and "a.b/c" becomes "a".
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        path.truncate(dot);
}

void StripDirectory(QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        path = path.mid(slash + 1);
}

bool IsAbsolutePath(const QString& text)
{
    return text.startsWith(QLatin1Char('/'));
}

void JoinPath(QString& dir, const QString& name)
{
    // The absolute test comes first, so "/x" joined to "a" gives "/x" rather than "a//x".
    if (IsAbsolutePath(name) || dir.isEmpty()) {
        dir = name;
        return;
    }
    if (name.isEmpty())
        return;
    // "a" and "a/" joined to "b" both give "a/b".
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    dir += name;
}

bool SplitFirst(QString& head, QString& text, QChar separator)
{
    if (text.isEmpty()) {
        head.clear();
        return false;
    }
    // In a loop, text "a,b," gives head "a" (text "b,"), then "b" (text empty), then false: a
    // trailing empty field is never returned.
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        head = text;
        text.clear();
    } else {
        head = text.left(at);
        text = text.mid(at + 1);
    }
    return true;
}

bool SplitLast(QString& tail, QString& text, QChar separator)
{
    if (text.isEmpty()) {
        tail.clear();
        return false;
    }
    // "x/y/z" with '/' gives tail "z" and leaves text "x/y".
    const qsizetype at = text.lastIndexOf(separator);
    if (at < 0) {
        tail = text;
        text.clear();
    } else {
        tail = text.mid(at + 1);
        text.truncate(at);
    }
    return true;
}

bool StringListContains(const QStringList& list, const QString& text)
{
    // Matches a whole element exactly, case included.
    return list.contains(text, Qt::CaseSensitive);
}
