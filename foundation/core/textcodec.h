#pragma once
// Local byte text: what the files and the text tool keep as bytes. The local
// encoding is EUC-KR under the Korean locale kind (CGlobal) and UTF-8
// otherwise.

#include <QByteArray>
#include <QString>

// Under the Korean locale kind, bytes that are not valid EUC-KR but strictly
// valid UTF-8 (text another program wrote in UTF-8) are decoded as UTF-8;
// any other bytes as EUC-KR, a replacement character for what cannot be read
// (a character cut at a field's end). Each character EUC-KR cannot hold is
// encoded as '?'. File names are no local text: one that passes through
// here (shown under the Korean kind) is UTF-8.
QString LocalToUnicode(const QByteArray& local);
QByteArray UnicodeToLocal(const QString& text);
// The first maxBytes bytes of local text; where they are whole text (valid
// EUC-KR under the Korean kind, or valid UTF-8), the cut moves back to where
// a character ends: a field of fixed size never holds half a character.
QByteArray LocalPrefix(const QByteArray& local, int maxBytes);
// The local bytes of the longest start of the text that fits in maxBytes,
// never cut inside a character.
QByteArray LocalPrefix(const QString& text, int maxBytes);

// Fixed-encoding helpers, whatever the locale.
// Decodes strictly: false (out untouched) when the bytes are not valid UTF-8.
bool DecodeUtf8Strict(const QByteArray& bytes, QString& out);
// false when the bytes are not valid EUC-KR; out holds the decoded text
// with a replacement character in that case for each byte or pair it cannot
// read, the ASCII bytes as they are.
bool DecodeEucKr(const QByteArray& bytes, QString& out);
// false when the text holds characters EUC-KR cannot encode.
bool EncodeEucKr(const QString& text, QByteArray& out);
