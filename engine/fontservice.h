#pragma once
// Fonts for text on images: the font list in X logical font description form
// built from the toolkit's font database, and the raster of a block of text
// lines, always without antialiasing so a glyph pixel is either on or off.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace FontService {

// "-misc-family-weight-slant-normal--0-0-0-0-p-0-iso8859-1" for every family
// and style of the font database, sorted; scalable, so sizes 0. The family
// field is the family's name in lower case without blanks, '-' or '.', the
// form the text dialog lists and the font matcher still resolves.
QStringList XlfdFontNames();
// The font database's family that a family field of those names stands for
// ("dejavusanscondensed" gives "DejaVu Sans Condensed", which the font
// matcher alone would take for "DejaVu Sans"); any other field as it is.
QString FamilyOfXlfdField(const QString& field);
// The font a description names (family, weight, slant, pixel or point size);
// an empty family falls back to the application font's.
QFont FontFromXlfd(const QString& xlfd);
// The font with antialiasing turned off.
QFont TextFont(const QFont& font);

// Flags every line is laid out with: left, top, one line.
constexpr int kLineFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;

// Bounding rectangle of one line laid out at (0, 0).
QRect LineBounds(const QFont& font, const QString& line);
// Width of the widest line and the sum of the line heights, in the font the
// lines are drawn in, so a block drawn in a box of this size loses nothing.
QSize MeasureBlock(const QFont& font, const QString& text);
// The lines drawn in the painter's pen at the box's top-left, each below the
// last by its own height, clipped to the box.
void DrawBlock(QPainter& painter, const QFont& font, const QString& text, const QRect& box);
// White glyphs on black, w x h, Format_RGB32; each line below the last by
// its own height. Null for an empty size.
QImage RenderBlock(const QFont& font, const QString& text, int w, int h);

} // namespace FontService

// Text keeps its first line, rest receives everything after the first line
// feed (empty when there is none); false for empty text.
bool SplitFirstLine(QString& text, QString& rest);
