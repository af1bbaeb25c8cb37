/*
 * Parses X logical font descriptions into three maps keyed by the shown family name: Add records
 * each family's first encoding, the weights per family and encoding, and the point sizes per
 * family, encoding and weight. Styles and Sizes answer the text dialog's lists from those maps,
 * and BareFamily undoes the suffix Add put on the shown name.
 */
#include "dialogs/fonttables.h"

#include <algorithm>

namespace {

const int kFixedSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72, 128};

} // namespace

// For "-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso8859-1" the split after the leading '-'
// gives 14 fields: the empty add-style field keeps its place, the point size is "120" in tenths,
// and the trailing "iso8859-1" splits into registry and encoding.
bool SplitXlfd(const QString& name, QStringList& fields)
{
    fields.clear();
    if (!name.startsWith(QLatin1Char('-')))
        return false;
    QStringList parts = name.mid(1).split(QLatin1Char('-'));
    if (parts.size() < XlfdFieldCount)
        return false;
    parts.resize(XlfdFieldCount);
    fields = parts;
    return true;
}

QFont::Weight FontWeightOfName(const QString& weightName)
{
    // "book" gives the same weight as "light"; matching is exact, so "Bold" gives normal.
    static const std::pair<const char*, QFont::Weight> kWeights[] = {
        {"bold", QFont::Bold}, {"demibold", QFont::DemiBold}, {"black", QFont::Black},
        {"book", QFont::Light}, {"light", QFont::Light},
    };
    for (const auto& [name, weight] : kWeights) {
        if (weightName == QLatin1String(name))
            return weight;
    }
    return QFont::Normal;
}

CFontTables::CFontTables(const QStringList& names)
{
    QStringList fields;
    for (const QString& name : names) {
        if (SplitXlfd(name, fields))
            Add(fields);
    }
}

void CFontTables::Add(const QStringList& fields)
{
    const QString& family = fields[XlfdFamilyName];
    if (family.contains(QLatin1Char('.')) || family.contains(QLatin1Char(' ')))
        return;
    const QString& foundry = fields[XlfdFoundry];
    // Shown names: foundry "sharefont" adds "..", "freefont" adds nothing, and any other foundry
    // is appended in parentheses, as in "fixed(misc)".
    QString shown = family;
    if (foundry == QLatin1String("sharefont"))
        shown += QStringLiteral("..");
    else if (foundry != QLatin1String("freefont"))
        shown += QLatin1Char('(') + foundry + QLatin1Char(')');
    const QString encoding = fields[XlfdCharsetRegistry] + QLatin1Char('-') + fields[XlfdCharsetEncoding];
    const QString& weight = fields[XlfdWeightName];

    // A family keeps the encoding of its first font; fonts in other
    // encodings are still recorded under their own.
    if (!m_families.contains(shown))
        m_families.insert(shown, encoding);
    // Weights and sizes are keyed by this font's own encoding, so those of a family's later
    // encodings are stored but never reached through Styles.
    QStringList& weights = m_weights[{shown, encoding}];
    if (!weights.contains(weight))
        weights << weight;
    m_sizes[{shown, encoding, weight}] << fields[XlfdPointSize];
}

QStringList CFontTables::Families() const
{
    return m_families.keys();
}

QString CFontTables::EncodingOf(const QString& family) const
{
    return m_families.value(family);
}

std::vector<CFontTables::Style> CFontTables::Styles(const QString& family) const
{
    std::vector<Style> styles;
    const QString encoding = EncodingOf(family);
    const auto found = m_weights.find({family, encoding});
    if (encoding.isEmpty() || found == m_weights.end())
        return styles;
    for (const QString& weight : found->second) {
        if (weight.isEmpty())
            continue;
        // Outside iso8859-1 the encoding is shown too, e.g. "bold(koi8-r)".
        const QString text =
            encoding == kLatin1 ? weight : weight + QLatin1Char('(') + encoding + QLatin1Char(')');
        styles.push_back({text, weight, encoding});
    }
    return styles;
}

QStringList CFontTables::Sizes(const QString& family, const Style& style) const
{
    QStringList sizes;
    // Styles in iso8859-1 get the fixed list whatever sizes the server lists.
    if (style.encoding == kLatin1) {
        for (const int points : kFixedSizes)
            sizes << QString::number(points);
        return sizes;
    }
    const auto found = m_sizes.find({family, style.encoding, style.weight});
    if (found == m_sizes.end())
        return sizes;
    QStringList tenths = found->second;
    tenths.removeDuplicates();
    // Sorting compares strings: tenths "80", "120", "120", "0" dedupe and sort to "0", "120",
    // "80", giving the sizes "12" and "8".
    std::sort(tenths.begin(), tenths.end());
    for (const QString& item : tenths) {
        // Scalable fonts list size 0; a size under one point would make a
        // font of size 0, so it is not offered either.
        const uint points = item.toUInt() / 10;
        if (points != 0)
            sizes << QString::number(points);
    }
    return sizes;
}

QString CFontTables::BareFamily(const QString& shown)
{
    // A '(' is looked for first, so "fixed(misc)" gives "fixed"; otherwise "fixed.." gives "fixed"
    // and a plain name comes back whole.
    const qsizetype open = shown.indexOf(QLatin1Char('('));
    if (open >= 0)
        return shown.left(open);
    const qsizetype dots = shown.indexOf(QStringLiteral(".."));
    return dots >= 0 ? shown.left(dots) : shown;
}
