#include "engine/codecs/qtformat.h"

#include <QIODevice>

namespace {

bool StartsWith(const QByteArray& head, const char* signature, qsizetype length)
{
    return head.size() >= length && std::equal(signature, signature + length, head.constData());
}

// A line (with its line feed) of 299 bytes or more does not fit Qt's line
// buffer: it is not C text.
constexpr int kXbmMostSide = 32767;

// The line at offset as Qt's readLine into the buffer gives it (at most 299
// bytes, its line feed kept), and offset moved past it.
QByteArray XbmLine(const QByteArray& head, qsizetype& offset)
{
    const qsizetype end = head.indexOf('\n', offset);
    const qsizetype length = std::min<qsizetype>(end < 0 ? head.size() - offset : end + 1 - offset, kXbmLineBuffer - 1);
    const QByteArray line = head.mid(offset, length);
    offset += length;
    return line;
}

// "#define", blanks, a name of letters, digits, '_' and '.', blanks, then a
// whole decimal number; 0 otherwise. Qt drops the line's last byte (its line feed)
// first.
int XbmDefine(QByteArray line)
{
    line.chop(1);
    if (!line.startsWith("#define"))
        return 0;
    qsizetype at = 7;
    const auto blank = [&](qsizetype i) { return i < line.size() && (line[i] == ' ' || line[i] == '\t'); };
    const auto nameChar = [&](qsizetype i) {
        if (i >= line.size())
            return false;
        const char c = line[i];
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    };
    while (blank(at))
        ++at;
    while (nameChar(at))
        ++at;
    while (blank(at))
        ++at;
    bool ok = false;
    const int value = line.mid(at).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QSize XbmHeaderSize(const QByteArray& head)
{
    // Lines before the first one that begins with '#' are passed over, all
    // of them within the first 4 KB; that line gives the width, the next the
    // height, whatever their names.
    qsizetype offset = 0;
    QByteArray line;
    do {
        if (offset >= head.size())
            return {};
        line = XbmLine(head, offset);
        if (line.size() >= kXbmLineBuffer - 1 || offset >= kXbmHeaderArea)
            return {};
    } while (!line.startsWith('#'));
    const int width = XbmDefine(line);
    if (offset >= head.size())
        return {};
    const int height = XbmDefine(XbmLine(head, offset));
    if (width < 1 || width > kXbmMostSide || height < 1 || height > kXbmMostSide)
        return {};
    return QSize(width, height);
}

QByteArray RecognizeQtFormat(QIODevice& device)
{
    const QByteArray head = device.peek(kXbmHeaderBytes);
    if (StartsWith(head, "\x89PNG\r\n\x1A\n", 8))
        return "png";
    if (StartsWith(head, "\xFF\xD8", 2))
        return "jpeg";
    if (StartsWith(head, "BM", 2))
        return "bmp";
    if (head.size() >= 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6') {
        static const char* const kinds[] = {"pbm", "pgm", "ppm"};
        return kinds[(head[1] - '1') % 3];
    }
    if (StartsWith(head, "/* XPM", 6))
        return "xpm";
    if (XbmHeaderSize(head).isValid())
        return "xbm";
    return {};
}
