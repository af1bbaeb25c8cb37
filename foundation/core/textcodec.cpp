#include "foundation/core/textcodec.h"

#include "foundation/core/global.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// ICU's name; the locale-style name "ko_KR.eucKR" is not a codec name in Qt 6.
constexpr char kEucKr[] = "EUC-KR";

} // namespace

bool DecodeUtf8Strict(const QByteArray& bytes, QString& out)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    out = text;
    return true;
}

bool DecodeEucKr(const QByteArray& bytes, QString& out)
{
    QStringDecoder decoder(kEucKr, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid()) {
        out = QString::fromLatin1(bytes);
        return false;
    }
    out = decoder.decode(bytes);
    return !decoder.hasError();
}

bool EncodeEucKr(const QString& text, QByteArray& out)
{
    QStringEncoder encoder(kEucKr, QStringEncoder::Flag::Stateless);
    if (!encoder.isValid())
        return false;
    out = encoder.encode(text);
    return !encoder.hasError();
}

QString LocalToUnicode(const QByteArray& local)
{
    QString text;
    if (g_global.m_localeKind == CGlobal::LocaleKorean && DecodeEucKr(local, text))
        return text;
    return QString::fromUtf8(local);
}

QByteArray UnicodeToLocal(const QString& text)
{
    QByteArray bytes;
    if (g_global.m_localeKind == CGlobal::LocaleKorean && EncodeEucKr(text, bytes))
        return bytes;
    return text.toUtf8();
}
