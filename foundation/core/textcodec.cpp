#include "foundation/core/textcodec.h"

#include "foundation/core/global.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

namespace {

// ICU's name; the locale-style name "ko_KR.eucKR" is not a codec name in Qt 6.
constexpr char kEucKr[] = "EUC-KR";

bool Korean()
{
    return g_global.m_localeKind == CGlobal::LocaleKorean;
}

// One EUC-KR encoder for many pieces of text. Qt keeps an encoder's error
// once it had one (resetState leaves it), so a piece it cannot hold leaves a
// fresh encoder for the next.
class EucKrEncoder {
public:
    EucKrEncoder() { Renew(); }

    // false when it cannot hold all of text.
    bool Encode(QStringView text, QByteArray& out)
    {
        if (!m_encoder->isValid())
            return false;
        out = m_encoder->encode(text);
        if (!m_encoder->hasError())
            return true;
        Renew();
        return false;
    }

    // Where the text cannot be held whole, character by character: one it
    // cannot hold (a surrogate pair is one) becomes '?', which reads back as
    // itself.
    QByteArray EncodeOrMark(QStringView text)
    {
        QByteArray bytes;
        if (Encode(text, bytes))
            return bytes;
        bytes.clear();
        for (qsizetype i = 0; i < text.size();) {
            if (text.at(i).unicode() < 0x80) {
                bytes += char(text.at(i++).unicode());
                continue;
            }
            const qsizetype length =
                text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
            QByteArray character;
            bytes += Encode(text.sliced(i, length), character) ? character : QByteArray("?");
            i += length;
        }
        return bytes;
    }

private:
    void Renew() { m_encoder.emplace(kEucKr, QStringEncoder::Flag::Stateless); }

    std::optional<QStringEncoder> m_encoder;
};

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
            decoder.resetState();
            out += decoder.decode(QByteArrayView(bytes).sliced(i, 2));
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
    return EucKrEncoder().Encode(text, out);
}

QString LocalToUnicode(const QByteArray& local)
{
    if (!Korean())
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
    if (!Korean())
        return text.toUtf8();
    return EucKrEncoder().EncodeOrMark(text);
}

QByteArray LocalPrefix(const QByteArray& local, int maxBytes)
{
    if (maxBytes <= 0)
        return QByteArray();
    if (local.size() <= maxBytes)
        return local;
    auto byte = [&local](qsizetype i) { return uint8_t(local[i]); };
    QString text;
    if (Korean() && DecodeEucKr(local, text)) {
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
    // Each character's bytes in turn while they fit, each encoded once; the
    // cut never falls before a low surrogate, so a pair stays whole.
    std::optional<EucKrEncoder> encoder;
    if (Korean())
        encoder.emplace();
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i + 1;
        while (end < text.size() && text.at(end).isLowSurrogate())
            ++end;
        const QStringView character = QStringView(text).sliced(i, end - i);
        const QByteArray local = encoder ? encoder->EncodeOrMark(character) : character.toUtf8();
        if (bytes.size() + local.size() > maxBytes)
            break;
        bytes += local;
        i = end;
    }
    return bytes;
}
