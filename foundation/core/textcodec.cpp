#include "foundation/core/textcodec.h"

#include "foundation/core/global.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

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
    // ICU passes the single bytes 0x80..0x9F through as C1 controls, which
    // no EUC-KR text holds: such bytes are not EUC-KR.
    if (!decoder.hasError() &&
        std::none_of(out.cbegin(), out.cend(), [](QChar c) { return c.unicode() >= 0x80 && c.unicode() <= 0x9F; }))
        return true;
    // Pair by pair, as EUC-KR is built: ASCII bytes stand for themselves,
    // two bytes of 0xA1..0xFE make a character. ICU would drop a lead byte
    // at the end and read what it cannot read as controls.
    out.clear();
    auto byte = [&bytes](qsizetype i) { return uint8_t(bytes[i]); };
    auto inPairRange = [](uint8_t b) { return b >= 0xA1 && b <= 0xFE; };
    for (qsizetype i = 0; i < bytes.size();) {
        if (byte(i) < 0x80) {
            out += QChar(byte(i++));
            continue;
        }
        if (i + 1 < bytes.size() && inPairRange(byte(i)) && inPairRange(byte(i + 1))) {
            // ICU reads a pair that names no character as U+FFFD.
            out += QStringDecoder(kEucKr, QStringDecoder::Flag::Stateless).decode(bytes.mid(i, 2));
            i += 2;
            continue;
        }
        // A lead byte with no second byte of the range is not read; the
        // byte after it starts afresh.
        out += QChar(QChar::ReplacementCharacter);
        ++i;
    }
    return false;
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
    if (g_global.m_localeKind != CGlobal::LocaleKorean)
        return QString::fromUtf8(local);
    // Bytes that are no EUC-KR but strictly UTF-8 are text another program
    // wrote in UTF-8; anything else is EUC-KR that could not be read whole
    // (cut inside a character, a pair of the Windows extension).
    QString text, utf8;
    if (!DecodeEucKr(local, text) && DecodeUtf8Strict(local, utf8))
        return utf8;
    return text;
}

QByteArray UnicodeToLocal(const QString& text)
{
    if (g_global.m_localeKind != CGlobal::LocaleKorean)
        return text.toUtf8();
    QByteArray bytes;
    if (EncodeEucKr(text, bytes))
        return bytes;
    // Character by character: one EUC-KR cannot hold (a surrogate pair is
    // one) becomes '?', which reads back as itself.
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i).unicode() < 0x80) {
            bytes += char(text.at(i++).unicode());
            continue;
        }
        const qsizetype length =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        QByteArray character;
        bytes += EncodeEucKr(text.mid(i, length), character) ? character : QByteArray("?");
        i += length;
    }
    return bytes;
}

QByteArray LocalPrefix(const QByteArray& local, int maxBytes)
{
    if (maxBytes <= 0)
        return QByteArray();
    if (local.size() <= maxBytes)
        return local;
    auto byte = [&local](qsizetype i) { return uint8_t(local[i]); };
    QString text;
    if (g_global.m_localeKind == CGlobal::LocaleKorean && DecodeEucKr(local, text)) {
        // Every character of EUC-KR text beyond ASCII is two bytes.
        qsizetype n = 0;
        while (n < maxBytes) {
            const qsizetype step = byte(n) < 0x80 ? 1 : 2;
            if (n + step > maxBytes)
                break;
            n += step;
        }
        return local.left(n);
    }
    // Bytes that are no text (Latin-1 another program wrote) are cut where
    // the field ends.
    if (!DecodeUtf8Strict(local, text))
        return local.left(maxBytes);
    // UTF-8: the cut moves back off the continuation bytes of the character
    // it would split (at most three).
    qsizetype n = maxBytes;
    for (int back = 0; back < 3 && n > 0 && (byte(n) & 0xC0) == 0x80; ++back)
        --n;
    return local.left(n);
}

QByteArray LocalPrefix(const QString& text, int maxBytes)
{
    // Every character takes a byte at least and two UTF-16 units at most,
    // so no longer start can fit: a text of any length costs the same.
    for (qsizetype n = std::min<qsizetype>(text.size(), 2 * qsizetype(maxBytes)); n > 0; --n) {
        if (n < text.size() && text.at(n).isLowSurrogate())
            continue;
        const QByteArray bytes = UnicodeToLocal(text.left(n));
        if (bytes.size() <= maxBytes)
            return bytes;
    }
    return QByteArray();
}
