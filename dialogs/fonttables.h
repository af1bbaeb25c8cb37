#pragma once
// The text dialog's view of a font list in X logical font description form:
// fonts grouped by shown family name, then by encoding and weight, with the
// point sizes listed for each.

#include <QFont>
#include <QMap>
#include <QString>
#include <QStringList>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

// The fields of an X logical font description, in order.
enum XlfdField {
    XlfdFoundry,
    XlfdFamilyName,
    XlfdWeightName,
    XlfdSlant,
    XlfdSetwidthName,
    XlfdAddStyleName,
    XlfdPixelSize,
    XlfdPointSize,
    XlfdResolutionX,
    XlfdResolutionY,
    XlfdSpacing,
    XlfdAverageWidth,
    XlfdCharsetRegistry,
    XlfdCharsetEncoding,
    XlfdFieldCount
};

// The 14 fields of a name beginning with '-'; false (fields empty) for a
// name that does not begin with '-' or has fewer fields. Fields past the
// fourteenth are ignored.
bool SplitXlfd(const QString& name, QStringList& fields);

// The weight a weight name asks for: "bold", "demibold", "black", "book" and
// "light" (exact case), any other name normal.
QFont::Weight FontWeightOfName(const QString& weightName);

class CFontTables {
public:
    // The encoding whose styles are shown bare and offered the fixed sizes.
    static inline const QString kLatin1 = QStringLiteral("iso8859-1");

    // One row of the style list.
    struct Style {
        QString text;
        QString weight;
        QString encoding;
    };

    CFontTables() = default;
    // Names in the order the server lists them; names that are not in XLFD
    // form and families holding a '.' or a blank are passed over.
    explicit CFontTables(const QStringList& names);

    // The shown family names in ascending order of their character codes.
    QStringList Families() const;
    // The encoding of the family's first font; empty for an unknown family.
    QString EncodingOf(const QString& family) const;
    // The weights listed in the family's first encoding, each once, in the
    // order first listed.
    std::vector<Style> Styles(const QString& family) const;
    // Whole points: the fixed sizes for styles in iso8859-1, otherwise the
    // distinct non-zero sizes the server lists, in character-code order.
    QStringList Sizes(const QString& family, const Style& style) const;

    // "name" from "name", "name.." and "name(foundry)".
    static QString BareFamily(const QString& shown);

private:
    void Add(const QStringList& fields);

    // Shown family name to the encoding of its first font.
    QMap<QString, QString> m_families;
    // (family, encoding) to its weights, each once.
    std::map<std::pair<QString, QString>, QStringList> m_weights;
    // (family, encoding, weight) to its point sizes in tenths, repeats included.
    std::map<std::tuple<QString, QString, QString>, QStringList> m_sizes;
};
