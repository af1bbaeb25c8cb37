/*
 * Tests for the font tables built from a server's font list. SplitXlfd splits one XLFD name into
 * fields. CFontTables takes the fixture's whole list and gives families, each family's encoding,
 * styles and sizes. BareFamily turns a shown family back into the XLFD family. FontWeightOfName
 * maps a weight name to a QFont weight. Each table-driven test streams the case's name into its
 * failure message, so the failing row is reported.
 */
#include "fontnames_fixture.h"

#include "dialogs/fonttables.h"

#include <gtest/gtest.h>

namespace {

// Collects each style's text in order, so a style vector can be compared with an expected
// QStringList.
QStringList StyleTexts(const std::vector<CFontTables::Style>& styles)
{
    QStringList texts;
    for (const CFontTables::Style& style : styles)
        texts << style.text;
    return texts;
}

// A name parses only if it starts with a dash and has at least fourteen fields after it. Example:
// "-a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p" has sixteen fields, so the family is the second field "b" and
// the encoding the fourteenth, "n". The row ending at "m" has only thirteen fields and fails.
TEST(XlfdFields, SplitsFourteenFieldsAfterTheLeadingDash)
{
    const struct {
        const char* name;
        bool parsed;
        const char* family;
        const char* encoding;
    } cases[] = {
        {"-adobe-helvetica-bold-r-normal--12-120-75-75-p-70-iso8859-1", true, "helvetica", "1"},
        {"-misc-new century-medium-r-normal--12-120-75-75-p-70-iso8859-1", true, "new century", "1"},
        {"-daewoo-mincho-medium-r-normal--16-160-75-75-c-160-ksc5601.1987-0", true, "mincho", "0"},
        // Empty fields count; fields past the fourteenth are dropped.
        {"--------------", true, "", ""},
        {"-a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p", true, "b", "n"},
        {"-a-b-c-d-e-f-g-h-i-j-k-l-m", false, "", ""},
        {"a-b-c-d-e-f-g-h-i-j-k-l-m-n-o", false, "", ""},
        {"fixed", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        // The list starts non-empty, so the test shows that a failed split empties it and a
        // successful one replaces its contents.
        QStringList fields{QStringLiteral("stale")};
        EXPECT_EQ(SplitXlfd(QLatin1String(c.name), fields), c.parsed) << c.name;
        if (!c.parsed) {
            EXPECT_TRUE(fields.isEmpty()) << c.name;
            continue;
        }
        // Asserted rather than expected, because the two lines below index into the fields.
        ASSERT_EQ(fields.size(), XlfdFieldCount) << c.name;
        EXPECT_EQ(fields[XlfdFamilyName], QLatin1String(c.family)) << c.name;
        EXPECT_EQ(fields[XlfdCharsetEncoding], QLatin1String(c.encoding)) << c.name;
    }
}

TEST(FontTables, FamiliesByFoundryWithoutDotsBlanksOrAliases)
{
    const CFontTables tables(fontnames::ServerList());
    EXPECT_EQ(tables.Families(), fontnames::Families());
    EXPECT_EQ(tables.EncodingOf(QStringLiteral("gothic")), QStringLiteral("iso8859-1"));
    // The first font decides, although a later one is in iso8859-1.
    EXPECT_EQ(tables.EncodingOf(QStringLiteral("mincho(daewoo)")), QStringLiteral("ksc5601.1987-0"));
    // "new century" has a blank in its family name, so it is not listed and its encoding comes
    // back as a null QString.
    EXPECT_EQ(tables.EncodingOf(QStringLiteral("new century(misc)")), QString());
}

TEST(FontTables, StylesAndSizesOfEachFamily)
{
    const CFontTables tables(fontnames::ServerList());
    // Style texts of a family whose encoding is not iso8859-1 end in that encoding, as the mincho
    // case below shows.
    const QString ksc = QStringLiteral("(ksc5601.1987-0)");
    const struct {
        QString family;
        QStringList styles;
        std::vector<QStringList> sizes;
    } cases[] = {
        {QStringLiteral("gothic"),
         {QStringLiteral("medium"), QStringLiteral("bold")},
         {fontnames::FixedSizes(), fontnames::FixedSizes()}},
        {QStringLiteral("gothic.."), {QStringLiteral("medium")}, {fontnames::FixedSizes()}},
        // Both bolds, each once, in the order first listed.
        {QStringLiteral("gothic(adobe)"),
         {QStringLiteral("demibold"), QStringLiteral("bold"), QStringLiteral("medium")},
         {fontnames::FixedSizes(), fontnames::FixedSizes(), fontnames::FixedSizes()}},
        // The server's sizes in whole points, distinct, in character-code
        // order of the tenths ("1000" before "160"); scalable size 0 and a
        // size under one point add nothing; the light font in iso8859-1 is
        // never offered.
        {QStringLiteral("mincho(daewoo)"),
         {QStringLiteral("medium") + ksc, QStringLiteral("bold") + ksc},
         {{QStringLiteral("100"), QStringLiteral("16"), QStringLiteral("80")}, {QStringLiteral("24")}}},
    };
    for (const auto& c : cases) {
        const std::vector<CFontTables::Style> styles = tables.Styles(c.family);
        ASSERT_EQ(StyleTexts(styles), c.styles) << c.family.toStdString();
        for (size_t i = 0; i < styles.size(); ++i)
            EXPECT_EQ(tables.Sizes(c.family, styles[i]), c.sizes[i]) << c.family.toStdString() << " " << i;
    }
    // An unknown family gives an empty style list rather than failing.
    EXPECT_TRUE(tables.Styles(QStringLiteral("nothing")).empty());
}

TEST(FontTables, AFamilyOfUnnamedWeightsOffersNoStyle)
{
    // The weight field is empty, so the family is listed but has no style to offer.
    const CFontTables tables({QStringLiteral("-freefont-plain--r-normal--0-0-0-0-p-0-iso8859-1")});
    EXPECT_EQ(tables.Families(), QStringList{QStringLiteral("plain")});
    EXPECT_TRUE(tables.Styles(QStringLiteral("plain")).empty());
}

TEST(FontTables, ShownNamesGoBackToTheBareFamily)
{
    const struct {
        const char* shown;
        const char* bare;
    } cases[] = {
        {"gothic", "gothic"},
        {"gothic..", "gothic"},
        {"gothic(adobe)", "gothic"},
        {"mincho(daewoo)", "mincho"},
        {"(misc)", ""},
        {"", ""},
    };
    // Dots and a "(foundry)" suffix are stripped. A name that is only a suffix, or an empty name,
    // gives an empty family.
    for (const auto& c : cases)
        EXPECT_EQ(CFontTables::BareFamily(QLatin1String(c.shown)), QLatin1String(c.bare)) << c.shown;
}

TEST(FontTables, WeightNames)
{
    const struct {
        const char* name;
        QFont::Weight weight;
    } cases[] = {
        {"bold", QFont::Bold},     {"demibold", QFont::DemiBold}, {"black", QFont::Black},
        {"book", QFont::Light},    {"light", QFont::Light},       {"medium", QFont::Normal},
        {"regular", QFont::Normal}, {"Bold", QFont::Normal},      {"", QFont::Normal},
    };
    // Matching is case-sensitive: "Bold" falls to Normal, like "" and "regular". "book" and
    // "light" both give Light.
    for (const auto& c : cases)
        EXPECT_EQ(FontWeightOfName(QLatin1String(c.name)), c.weight) << c.name;
}

} // namespace
