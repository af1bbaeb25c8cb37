#include "foundation/core/global.h"
#include "foundation/core/textcodec.h"

#include <gtest/gtest.h>

namespace {

// "한국어 텍스트" in EUC-KR.
const QByteArray kKoreanEucKr = QByteArray::fromHex("c7d1b1b9beee20c5d8bdbac6ae");
const QString kKorean = QString::fromUtf8("한국어 텍스트");

class LocaleKind {
public:
    explicit LocaleKind(int kind) : m_saved(g_global.m_localeKind) { g_global.m_localeKind = kind; }
    ~LocaleKind() { g_global.m_localeKind = m_saved; }

private:
    int m_saved;
};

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

TEST(TextCodec, FileNamesRoundTripUnderEitherLocale)
{
    const QString names[] = {
        QStringLiteral("/home/u/picture.gif"),
        kKorean + QStringLiteral(".bi"),
        QString::fromUtf8("/tmp/Ωμέγα/😀 smile.png"),
        QString::fromUtf8("/tmp/ÄÖÜ/日本.jpg"),
    };
    for (int kind : {int(CGlobal::LocaleDefault), int(CGlobal::LocaleKorean)}) {
        LocaleKind locale(kind);
        for (const QString& name : names)
            EXPECT_EQ(LocalToUnicode(UnicodeToLocal(name)), name) << kind << " " << qPrintable(name);
    }
}
