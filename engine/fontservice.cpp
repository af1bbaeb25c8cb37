/*
 * Builds XLFD-style names from the toolkit's font database and turns such a name back into a
 * QFont. It also measures and draws blocks of text lines. Every font used is first passed through
 * TextFont, so measuring and drawing use the same unantialiased font. SplitFirstLine drives both
 * line loops: each call takes one line off the text and hands back the remainder.
 */
#include "engine/fontservice.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// The family field as the text dialog takes it: it passes over families
// holding a blank or a '.', and XLFD fields may not hold '-'. The font
// matcher would take "dejavusanscondensed" for plain "DejaVu Sans", so a
// field is turned back into its family before a font is made of it.
QString XlfdFamily(const QString& family)
{
    QString field;
    for (const QChar c : family)
        if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            field += c.toLower();
    return field;
}

} // namespace

namespace FontService {

QStringList XlfdFontNames()
{
    QStringList names;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        const QStringList styles = QFontDatabase::styles(family);
        for (const QString& style : styles) {
            const int weight = QFontDatabase::weight(family, style);
            const bool italic = QFontDatabase::italic(family, style);
            const bool fixed = QFontDatabase::isFixedPitch(family, style);
            // Scalable, so the dialog offers its fixed sizes for the encoding.
            names << QStringLiteral("-misc-%1-%2-%3-normal--0-0-0-0-%4-0-iso8859-1")
                         .arg(XlfdFamily(family), weight >= QFont::Bold ? QStringLiteral("bold")
                                                                       : QStringLiteral("medium"),
                              italic ? QStringLiteral("i") : QStringLiteral("r"),
                              fixed ? QStringLiteral("m") : QStringLiteral("p"));
        }
    }
    // Styles that differ only in ways the name does not encode give the same name, so duplicates
    // are removed.
    names.removeDuplicates();
    names.sort();
    return names;
}

QString FamilyOfXlfdField(const QString& field)
{
    const QStringList families = QFontDatabase::families();
    // Compares the database families in their field form, so a field maps back to the first family
    // that folds to it.
    const auto found = std::find_if(families.cbegin(), families.cend(),
                                    [&field](const QString& family) { return XlfdFamily(family) == field; });
    return found != families.cend() ? *found : field;
}

QFont FontFromXlfd(const QString& xlfd)
{
    // Fields: 1 foundry, 2 family, 3 weight, 4 slant, 7 pixel size, 8 point size (tenths).
    const QStringList fields = xlfd.split(QLatin1Char('-'));
    QFont font;
    // The split on '-' yields 15 fields for a complete name, field 0 being the empty text before
    // the leading '-'. A shorter name gives the default font, still without antialiasing.
    if (fields.size() < 15)
        return TextFont(font);
    if (!fields[2].isEmpty() && fields[2] != QLatin1String("*"))
        font.setFamily(FamilyOfXlfdField(fields[2]));
    font.setBold(fields[3] == QLatin1String("bold"));
    font.setItalic(fields[4] == QLatin1String("i") || fields[4] == QLatin1String("o"));
    // A pixel size wins over a point size. Point size is given in tenths: 95 gives 9, and 5 is
    // raised to 1.
    const int pixels = fields[7].toInt();
    const int tenths = fields[8].toInt();
    if (pixels > 0)
        font.setPixelSize(pixels);
    else if (tenths > 0)
        font.setPointSize(std::max(tenths / 10, 1));
    return TextFont(font);
}

QFont TextFont(const QFont& font)
{
    QFont plain = font;
    plain.setStyleStrategy(QFont::NoAntialias);
    plain.setHintingPreference(QFont::PreferFullHinting);
    return plain;
}

QRect LineBounds(const QFont& font, const QString& line)
{
    const QFontMetrics metrics(TextFont(font));
    // The zero rectangle with kLineFlags measures the line's natural extent, not a wrapped or
    // clipped one.
    return metrics.boundingRect(QRect(0, 0, 0, 0), kLineFlags, line);
}

QSize MeasureBlock(const QFont& font, const QString& text)
{
    QString line = text;
    QString rest;
    int width = 0;
    int height = 0;
    // Each pass works on the first line while rest holds what follows. The loop ends once text is
    // empty.
    while (SplitFirstLine(line, rest)) {
        const QRect bounds = LineBounds(font, line);
        width = std::max(width, bounds.width());
        height += bounds.height();
        line = rest;
    }
    return QSize(width, height);
}

void DrawBlock(QPainter& painter, const QFont& font, const QString& text, const QRect& box)
{
    const QFont plain = TextFont(font);
    painter.setFont(plain);
    QString line = text;
    QString rest;
    int top = 0;
    // Stops once the next line would start at or below the box's bottom edge.
    while (SplitFirstLine(line, rest) && top < box.height()) {
        painter.drawText(QRect(box.left(), box.top() + top, box.width(), box.height() - top), kLineFlags, line);
        // Advances by the same per-line height that MeasureBlock sums, so drawing and measuring
        // agree.
        top += LineBounds(plain, line).height();
        line = rest;
    }
}

QImage RenderBlock(const QFont& font, const QString& text, int w, int h)
{
    if (w <= 0 || h <= 0)
        return QImage();
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // The background is filled first, since a new QImage's pixels are uninitialised.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::white);
    DrawBlock(painter, font, text, QRect(0, 0, w, h));
    return image;
}

} // namespace FontService

bool SplitFirstLine(QString& text, QString& rest)
{
    if (text.isEmpty()) {
        rest.clear();
        return false;
    }
    // For "a\nb", text becomes "a" and rest "b". For "a\n", rest is empty, so the next call
    // returns false and no trailing empty line is produced. For "a\n\nb", the second call gets
    // empty text and returns false.
    const qsizetype feed = text.indexOf(QLatin1Char('\n'));
    if (feed < 0) {
        rest.clear();
        return true;
    }
    rest = text.mid(feed + 1);
    text.truncate(feed);
    return true;
}
