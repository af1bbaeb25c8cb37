#include "foundation/core/store.h"

#include "foundation/core/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace {

bool IsBlank(QChar c) { return c.isSpace(); }

// A record cannot span lines: line breaks inside a name or value become blanks.
QString OneLine(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

// The bytes decoded as UTF-8, or as EUC-KR when they are not valid UTF-8
// (files written by older versions in the local encoding).
QString DecodeFile(const QByteArray& bytes)
{
    QString text;
    if (DecodeUtf8Strict(bytes, text))
        return text;
    DecodeEucKr(bytes, text);
    return text;
}

} // namespace

Store::Store() = default;

Store::Store(int mode, const QString& path, const QString& name, const QString& version)
    : m_path(path), m_name(name), m_version(version), m_mode(mode)
{
    if (mode == ModeRead) {
        const QFileInfo info(path);
        if (!info.exists())
            return;
        // A folder cannot be read, and no write can replace it.
        m_readState = ReadFailed;
        if (info.isDir())
            return;
        // Only a plain file of a settings file's size is read: a device or a
        // pipe could never end, and a huge file would take the start with it.
        m_readState = ReadTooLarge;
        if (!info.isFile() || info.size() > kMaxReadBytes)
            return;
        m_readState = ReadFailed;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.read(kMaxReadBytes + 1);
        if (file.error() != QFileDevice::NoError)
            return;
        if (bytes.size() > kMaxReadBytes) {
            m_readState = ReadTooLarge;
            return;
        }
        m_lines = DecodeFile(bytes).split(QLatin1Char('\n'));
        for (QString& line : m_lines) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        }
        m_ok = true;
        m_readState = ReadDone;
        if (!readHeader()) {
            m_ok = false;
            m_readState = ReadBadHeader;
            m_lines.clear();
        }
    } else if (mode == ModeWrite) {
        m_out = std::make_unique<QSaveFile>(path);
        if (!m_out->open(QIODevice::WriteOnly)) {
            m_out.reset();
            return;
        }
        m_ok = true;
        if (!writeHeader()) {
            m_ok = false;
            m_out.reset();
        }
    }
}

Store::~Store() = default; // an uncommitted QSaveFile discards what was written

bool Store::isOk() const
{
    if (!m_ok)
        return false;
    return !m_out || m_out->error() == QFileDevice::NoError;
}

bool Store::readHeader()
{
    const QString first = m_lines.isEmpty() ? QString() : m_lines.first();
    m_nextLine = 1;
    const QStringList words = first.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || !words[0].startsWith(QLatin1Char('#'))) {
        qWarning("Store: Missing or bad header in file %s", qUtf8Printable(m_path));
        return false;
    }
    if (words.size() < 2 || words[1].toLower() != m_name.toLower()) {
        qWarning("Store: Bad header in file %s", qUtf8Printable(m_path));
        return false;
    }
    if (words.size() >= 3
        && (words[2].compare(QLatin1String("v"), Qt::CaseInsensitive) == 0
            || words[2].compare(QLatin1String("version"), Qt::CaseInsensitive) == 0))
        m_version = words.size() >= 4 ? words[3] : QString();
    else
        m_version = QStringLiteral("NONE");
    return true;
}

bool Store::writeHeader()
{
    QString header = QStringLiteral("# ") + OneLine(m_name);
    if (!m_version.isEmpty())
        header += QStringLiteral(" v ") + OneLine(m_version);
    return write(header);
}

QString Store::nextLine()
{
    if (m_mode != ModeRead || !m_ok)
        return {};
    while (m_nextLine < m_lines.size()) {
        const QString& line = m_lines[m_nextLine++];
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')))
            return line;
    }
    return {};
}

bool Store::readEntry()
{
    const QString line = nextLine();
    if (line.isEmpty())
        return false;

    // Words up to the first one beginning with '=' form the key.
    QStringList keyWords;
    qsizetype i = 0;
    const qsizetype n = line.size();
    bool sawEquals = false;
    while (i < n) {
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        const qsizetype start = i;
        while (i < n && !IsBlank(line[i]))
            ++i;
        if (line[start] == QLatin1Char('=')) {
            sawEquals = true;
            break;
        }
        keyWords << line.mid(start, i - start);
    }
    QString key = keyWords.join(QLatin1Char(' '));
    // The value is the rest after the '=' word and its one separating blank,
    // verbatim: runs of blanks and leading or trailing blanks survive.
    QString value;
    if (sawEquals && i < n)
        value = line.mid(i + 1);

    if (key.size() >= 2 && key.startsWith(QLatin1Char('[')) && key.endsWith(QLatin1Char(']'))) {
        key = key.mid(1, key.size() - 2);
        m_group = key;
    }
    m_key = key;
    m_value = value;
    return true;
}

QString Store::group() const { return m_mode == ModeRead ? m_group : QString(); }
QString Store::key() const { return m_mode == ModeRead ? m_key : QString(); }
QString Store::value() const { return m_mode == ModeRead ? m_value : QString(); }

bool Store::write(const QString& text)
{
    if (m_mode != ModeWrite || !m_out)
        return false;
    const QByteArray bytes = text.toUtf8();
    if (m_out->write(bytes) != bytes.size())
        return false;
    return m_out->error() == QFileDevice::NoError;
}

bool Store::writeGroup(const QString& group)
{
    return write(QStringLiteral("\n[") + OneLine(group) + QLatin1Char(']'));
}

bool Store::writeEntry(const QString& key, const QString& value)
{
    return write(QLatin1Char('\n') + OneLine(key) + QStringLiteral(" = ") + OneLine(value));
}

bool Store::writeEntry(const QString& key, int value)
{
    return writeEntry(key, QString::number(value));
}

bool Store::writeComment(const QString& text)
{
    return write(QStringLiteral("\n#") + OneLine(text));
}

bool Store::appendText(const QString& text)
{
    return write(QStringLiteral(", ") + OneLine(text));
}

bool Store::appendInt(int value)
{
    return appendText(QString::number(value));
}

bool Store::commit()
{
    if (m_mode != ModeWrite || !m_out)
        return false;
    // QSaveFile::commit does not notice a buffered write that fails in its
    // final flush (a full disk), so flush and check first.
    if (!isOk() || !m_out->flush() || m_out->error() != QFileDevice::NoError) {
        m_out->cancelWriting();
        m_out.reset();
        m_ok = false;
        return false;
    }
    const bool done = m_out->commit();
    m_out.reset();
    m_ok = false;
    return done;
}
