#pragma once
// File names, message templates and string lists.

#include <QChar>
#include <QString>
#include <QStringList>

// File-type codes, chosen by a file name's lower-cased extension; the same
// codes name the image formats everywhere.
enum FileType : int {
    FileTypeUnknown = -1,
    FileTypeBi = 1,
    FileTypeBmp = 2,
    FileTypeJpeg = 4,
    FileTypeGif = 5,
    FileTypeTga = 7,
    FileTypePcx = 8,
    FileTypeXbm = 9,
    FileTypeXpm = 10,
    FileTypePng = 11,
    FileTypePnm = 12,
    FileTypeTiff = 17,
};

// out = templ with its first '%' replaced by arg; without a '%', templ, a
// blank and arg.
void SubstituteArg(QString& out, const QString& templ, const QString& arg);
QString SubstituteArg(const QString& templ, const QString& arg);

int FileTypeFromName(const QString& path);
// The text after the last '.', when that '.' is not the first character
// and lies after the last '/'. false (out untouched) without one; a name
// ending in '.' has an empty extension.
bool GetExtension(const QString& path, QString& out);
// Cuts at the last '.' wherever it stands, in a directory name too: callers
// pass names without their directory.
void RemoveExtension(QString& path);
// Keeps the text after the last '/'.
void StripDirectory(QString& path);
bool IsAbsolutePath(const QString& text);
// dir = dir joined to name by exactly one '/'. An absolute name replaces
// dir, an empty dir becomes name, an empty name leaves dir.
void JoinPath(QString& dir, const QString& name);
// head = text before the first separator, text = the rest after it; without
// a separator head = text and text becomes empty. false only for empty text.
bool SplitFirst(QString& head, QString& text, QChar separator);
// tail = text after the last separator, text = what precedes it; without a
// separator tail = text and text becomes empty. false only for empty text.
bool SplitLast(QString& tail, QString& text, QChar separator);
bool StringListContains(const QStringList& list, const QString& text);
