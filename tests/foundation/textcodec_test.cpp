#include "foundation/core/global.h"
#include "foundation/core/textcodec.h"
#include "support/locale_kind.h"

#include <gtest/gtest.h>

namespace {

// "한국어 텍스트" in EUC-KR.
const QByteArray kKoreanEucKr = QByteArray::fromHex("c7d1b1b9beee20c5d8bdbac6ae");
const QString kKorean = QString::fromUtf8("한국어 텍스트");

} // namespace

TEST(TextCodec, EucKrBothWays)
{
    QString text;
    ASSERT_TRUE(DecodeEucKr(kKoreanEucKr, text));
    EXPECT_EQ(text, kKorean);
    QByteArray bytes;
    ASSERT_TRUE(EncodeEucKr(kKorean, bytes));
    EXPECT_EQ(bytes, kKoreanEucKr);
    EXPECT_FALSE(EncodeEucKr(QString::fromUtf8("😀"), bytes));
    // Bytes no EUC-KR text holds: a lone high byte, a cut pair, UTF-8.
    for (const QByteArray& bad : {QByteArray("\x9f\x9f"), QByteArray("a\x80"), QByteArray("\xc7\xd1\xc7"),
                                  QString::fromUtf8("Ä").toUtf8()})
        EXPECT_FALSE(DecodeEucKr(bad, text)) << bad.toHex().constData();
}

TEST(TextCodec, Utf8Strict)
{
    QString text = QStringLiteral("untouched");
    EXPECT_FALSE(DecodeUtf8Strict(kKoreanEucKr, text));
    EXPECT_EQ(text, QStringLiteral("untouched"));
    EXPECT_TRUE(DecodeUtf8Strict(kKorean.toUtf8(), text));
    EXPECT_EQ(text, kKorean);
}

TEST(TextCodec, KoreanLocaleUsesEucKr)
{
    LocaleKind korean(CGlobal::LocaleKorean);
    EXPECT_EQ(UnicodeToLocal(kKorean), kKoreanEucKr);
    EXPECT_EQ(LocalToUnicode(kKoreanEucKr), kKorean);
    EXPECT_EQ(UnicodeToLocal(QStringLiteral("plain.gif")), QByteArray("plain.gif"));
}

TEST(TextCodec, OtherLocalesUseUtf8)
{
    LocaleKind other(CGlobal::LocaleDefault);
    EXPECT_EQ(UnicodeToLocal(kKorean), kKorean.toUtf8());
    EXPECT_EQ(LocalToUnicode(kKorean.toUtf8()), kKorean);
}

// Text goes both ways whole where the local encoding holds it; under the
// Korean kind each character EUC-KR cannot hold becomes one '?', so what is
// shown is never another character. (File names are no local text: the
// program keeps them whole under either kind.)
TEST(TextCodec, TextComesBackWholeOrWithQuestionMarks)
{
    const struct {
        QString text;
        QString korean;
    } cases[] = {
        {QStringLiteral("/home/u/picture.gif"), QStringLiteral("/home/u/picture.gif")},
        {kKorean + QStringLiteral(".bi"), kKorean + QStringLiteral(".bi")},
        {QString::fromUtf8("/tmp/Ωμέγα/😀 smile.png"), QString::fromUtf8("/tmp/Ωμ?γα/? smile.png")},
        {QString::fromUtf8("/tmp/ÄÖÜ/日本.jpg"), QString::fromUtf8("/tmp/??" "?/日本.jpg")},
        {QString::fromUtf8("café"), QStringLiteral("caf?")},
        {QString::fromUtf8("naïve"), QStringLiteral("na?ve")},
    };
    for (const auto& c : cases) {
        {
            LocaleKind other(CGlobal::LocaleDefault);
            EXPECT_EQ(UnicodeToLocal(c.text), c.text.toUtf8()) << qPrintable(c.text);
            EXPECT_EQ(LocalToUnicode(UnicodeToLocal(c.text)), c.text) << qPrintable(c.text);
        }
        LocaleKind korean(CGlobal::LocaleKorean);
        QByteArray eucKr;
        EXPECT_TRUE(EncodeEucKr(c.korean, eucKr)) << qPrintable(c.korean);
        EXPECT_EQ(UnicodeToLocal(c.text).toHex(' '), eucKr.toHex(' ')) << qPrintable(c.text);
        EXPECT_EQ(LocalToUnicode(UnicodeToLocal(c.text)), c.korean) << qPrintable(c.text);
    }
}

// A field of a few bytes holds the longest start of the text that is whole
// characters of the local encoding.
TEST(TextCodec, LocalPrefixEndsOnACharacterBoundary)
{
    struct Case {
        int kind;
        QString text;
        int maxBytes;
        QString kept;
    };
    const Case cases[] = {
        {CGlobal::LocaleDefault, QStringLiteral("short"), 30, QStringLiteral("short")},
        {CGlobal::LocaleDefault, QString(40, QChar('x')), 30, QString(30, QChar('x'))},
        // Three bytes a syllable in UTF-8: 10 fit whole in 30, and 9 in 29 or 28.
        {CGlobal::LocaleDefault, QString::fromUtf8("가나다라마바사아자차카"), 30, QString::fromUtf8("가나다라마바사아자차")},
        {CGlobal::LocaleDefault, QString::fromUtf8("가나다라마바사아자차카"), 29, QString::fromUtf8("가나다라마바사아자")},
        {CGlobal::LocaleDefault, QString::fromUtf8("a가나다라마바사아자차"), 30, QString::fromUtf8("a가나다라마바사아자")},
        // Four bytes: the emoji goes whole.
        {CGlobal::LocaleDefault, QString::fromUtf8("ab😀"), 5, QStringLiteral("ab")},
        {CGlobal::LocaleDefault, QString::fromUtf8("ab😀"), 6, QString::fromUtf8("ab😀")},
        // Two bytes a syllable in EUC-KR: an odd start moves the cut.
        {CGlobal::LocaleKorean, QString::fromUtf8("가나다라마바사아자차카타파하가나"), 30,
         QString::fromUtf8("가나다라마바사아자차카타파하가")},
        {CGlobal::LocaleKorean, QString::fromUtf8("a가나다라마바사아자차카타파하가"), 30,
         QString::fromUtf8("a가나다라마바사아자차카타파하")},
        // A character EUC-KR cannot hold is one byte, '?', under the Korean kind.
        {CGlobal::LocaleKorean, QString::fromUtf8("한글 café 한글 café 한글 café 한글"), 30,
         QString::fromUtf8("한글 caf? 한글 caf? 한글 caf? ")},
        {CGlobal::LocaleDefault, QStringLiteral("abc"), 0, QString()},
    };
    for (const Case& c : cases) {
        LocaleKind locale(c.kind);
        const QByteArray kept = LocalPrefix(UnicodeToLocal(c.text), c.maxBytes);
        EXPECT_LE(kept.size(), c.maxBytes) << qPrintable(c.text);
        EXPECT_EQ(LocalToUnicode(kept), c.kept) << c.kind << " " << qPrintable(c.text) << " " << c.maxBytes;
    }
}

// The start of a text that fits a field takes whole characters while
// their local bytes fit: a surrogate pair goes whole (one '?' under the
// Korean kind), and nothing at all fits in no bytes.
TEST(TextCodec, TheLocalStartOfATextTakesWholeCharactersThatFit)
{
    const struct {
        int kind;
        QString text;
        int maxBytes;
        QByteArray kept;
    } cases[] = {
        {CGlobal::LocaleDefault, QString::fromUtf8("가나다"), 8, QString::fromUtf8("가나").toUtf8()},
        {CGlobal::LocaleDefault, QString::fromUtf8("가나다"), 9, QString::fromUtf8("가나다").toUtf8()},
        {CGlobal::LocaleDefault, QString::fromUtf8("ab😀"), 5, "ab"},
        {CGlobal::LocaleDefault, QString::fromUtf8("ab😀"), 6, QString::fromUtf8("ab😀").toUtf8()},
        {CGlobal::LocaleKorean, QString::fromUtf8("한글 café"), 8, "\xC7\xD1\xB1\xDB caf"},
        {CGlobal::LocaleKorean, QString::fromUtf8("한글 café"), 9, "\xC7\xD1\xB1\xDB caf?"},
        {CGlobal::LocaleKorean, QString::fromUtf8("a😀b"), 2, "a?"},
        {CGlobal::LocaleDefault, QStringLiteral("abc"), 0, ""},
    };
    for (const auto& c : cases) {
        LocaleKind locale(c.kind);
        EXPECT_EQ(LocalPrefix(c.text, c.maxBytes).toHex(' '), c.kept.toHex(' '))
            << c.kind << " " << qPrintable(c.text) << " " << c.maxBytes;
    }
}

// Bytes that are no text of the local encoding (a GIF comment another
// program wrote in Latin-1) keep their first bytes as they are; the cut moves
// back off a character only in text of the local encoding.
TEST(TextCodec, LocalPrefixMovesOffACharacterOnlyInLocalText)
{
    // Latin-1 "Café de la Gare, été 1998 · «©» Lyon": the bytes at the cut
    // are no start of a character in UTF-8, nor text in EUC-KR.
    const QByteArray latin1("Caf\xE9 de la Gare, \xE9t\xE9 1998 \xB7 \xAB\xA9\xBB Lyon");
    const QByteArray x28(28, 'x'), x29(29, 'x');
    const QByteArray hanUtf8("\xED\x95\x9C"), hanEucKr("\xC7\xD1");
    const struct {
        int kind;
        QByteArray bytes;
        QByteArray kept;
    } cases[] = {
        {CGlobal::LocaleDefault, latin1, latin1.left(30)},
        {CGlobal::LocaleKorean, latin1, latin1.left(30)},
        {CGlobal::LocaleDefault, x29 + "\xE9\xE9\xE9", x29 + "\xE9"},
        // UTF-8 text is cut where a character ends under either kind, as
        // it is shown as UTF-8 under either.
        {CGlobal::LocaleDefault, x28 + hanUtf8, x28},
        {CGlobal::LocaleKorean, x28 + hanUtf8, x28},
        {CGlobal::LocaleKorean, x29 + hanEucKr, x29},
        // Latin-1 "é" runs are EUC-KR text under the Korean kind.
        {CGlobal::LocaleKorean, "a" + QByteArray(40, '\xE9'), "a" + QByteArray(28, '\xE9')},
        {CGlobal::LocaleDefault, "a" + QByteArray(40, '\xE9'), "a" + QByteArray(29, '\xE9')},
    };
    for (const auto& c : cases) {
        LocaleKind locale(c.kind);
        EXPECT_EQ(LocalPrefix(c.bytes, 30).toHex(' '), c.kept.toHex(' ')) << c.kind << " " << c.bytes.toHex().constData();
    }
}

// Under the Korean kind, bytes that are no whole EUC-KR text (a name cut
// inside a character at a field's end, a pair of the Windows extension)
// are still read as EUC-KR, a replacement character for each byte or pair
// it cannot read; only bytes that are strictly UTF-8 are read as UTF-8.
TEST(TextCodec, KoreanBytesThatAreNoWholeEucKrAreReadAsEucKr)
{
    QByteArray syllables, more;
    ASSERT_TRUE(EncodeEucKr(QString::fromUtf8("가나다라마바사아자차카타파하"), syllables));
    ASSERT_TRUE(EncodeEucKr(QString::fromUtf8("방각하"), more));
    const QChar replacement(QChar::ReplacementCharacter);
    const struct {
        QByteArray bytes;
        QString korean;
        QString other;
    } cases[] = {
        // 30 bytes cut inside the fifteenth syllable.
        {"a" + syllables + "\xB0", QString::fromUtf8("a가나다라마바사아자차카타파하") + replacement,
         QString()},
        // "한글", a pair EUC-KR has no character for (0x8C 0x63), "방각하":
        // the lead is not read, the ASCII byte after it is.
        {kKoreanEucKr.left(4) + "\x8C\x63" + more,
         QString::fromUtf8("한국") + replacement + QStringLiteral("c") + QString::fromUtf8("방각하"), QString()},
        // Bytes in the pair range that name no character, and a byte past
        // the range before "글": one replacement each, the text around kept.
        {QByteArray("x\xAD\xA1y\xFF\xB1\xDB"),
         QStringLiteral("x") + replacement + QStringLiteral("y") + replacement + QString::fromUtf8("글"), QString()},
        // The ends of the pair range: "￢" (0xA1 0xFE), then a lone 0xFE.
        {QByteArray("\xA1\xFE\xFE"), QString::fromUtf8("￢") + replacement, QString()},
        {QByteArray("a\x80" "b\x9F"), QStringLiteral("a") + replacement + QStringLiteral("b") + replacement,
         QStringLiteral("a") + replacement + QStringLiteral("b") + replacement},
        // Latin-1 "café" ends in a lone lead byte.
        {QByteArray("caf\xE9"), QStringLiteral("caf") + replacement, QStringLiteral("caf") + replacement},
        // Text another program wrote in UTF-8 reads as UTF-8 under either kind.
        {QString::fromUtf8("한글 café").toUtf8(), QString::fromUtf8("한글 café"), QString::fromUtf8("한글 café")},
        {QByteArray("line1\r\nline2"), QStringLiteral("line1\r\nline2"), QStringLiteral("line1\r\nline2")},
    };
    for (const auto& c : cases) {
        {
            LocaleKind korean(CGlobal::LocaleKorean);
            EXPECT_EQ(LocalToUnicode(c.bytes).toStdString(), c.korean.toStdString()) << c.bytes.toHex(' ').constData();
        }
        if (!c.other.isNull()) {
            LocaleKind other(CGlobal::LocaleDefault);
            EXPECT_EQ(LocalToUnicode(c.bytes).toStdString(), c.other.toStdString()) << c.bytes.toHex(' ').constData();
        }
    }
}
