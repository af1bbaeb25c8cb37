#include "foundation/core/settings.h"

#include "foundation/core/messagebox.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <algorithm>

SettingsTable* g_settings = nullptr;

void CreateGlobalSettings()
{
    if (!g_settings)
        g_settings = new SettingsTable;
}

void DestroyGlobalSettings()
{
    delete g_settings;
    g_settings = nullptr;
}

void SettingsTable::SetSetting(const QString& key, const QString& value)
{
    m_entries.insert(key, value);
}

QString SettingsTable::SettingValue(const QString& key)
{
    const QString& value = m_entries[key];
    return value.isEmpty() ? QString::fromLatin1(kSettingNull) : value;
}

bool SettingsTable::HasSetting(const QString& key)
{
    return !m_entries[key].isEmpty();
}

void SettingsTable::EraseSetting(const QString& key)
{
    m_entries.remove(key);
}

bool SettingsTable::LoadSettingsFile(const QString& path, const QString& headerName)
{
    m_asidePath.clear();
    m_keptPath.clear();
    Store store(Store::ModeRead, path, headerName, QString());
    if (!store.isOk()) {
        qWarning("Orvel: couldn't read ini from %s", qUtf8Printable(path));
        // An empty file holds nothing to keep.
        const Store::ReadState state = store.readState();
        if (state == Store::ReadTooLarge || (state == Store::ReadBadHeader && QFileInfo(path).size() > 0))
            SetAside(path);
        return false;
    }
    QString section = QStringLiteral("INIT_START");
    while (store.readEntry()) {
        // A record whose group differs from the current section is the
        // section change itself and carries no value.
        if (store.group() != section) {
            section = store.group();
            continue;
        }
        SetSetting(section + QLatin1Char('|') + store.key(), store.value());
    }
    return true;
}

void SettingsTable::SetAside(const QString& path)
{
    // The first free name of path.set-aside, path.set-aside-2, ...; a name
    // already taken, even by a dangling link, is never replaced.
    for (int n = 1; n <= 100; ++n) {
        const QString aside = path + (n == 1 ? QStringLiteral(".set-aside") : QStringLiteral(".set-aside-%1").arg(n));
        const QFileInfo taken(aside);
        if (taken.exists() || taken.isSymLink())
            continue;
        if (QDir().rename(path, aside))
            m_asidePath = aside;
        break;
    }
    if (m_asidePath.isEmpty())
        m_keptPath = path;
}

QString SettingsTable::LoadMessage() const
{
    if (!m_asidePath.isEmpty())
        return SubstituteArg(QCoreApplication::translate("SettingsTable", "SIDS_SETTINGS_ASIDE"), m_asidePath);
    if (!m_keptPath.isEmpty())
        return SubstituteArg(QCoreApplication::translate("SettingsTable", "SIDS_SETTINGS_KEPT"), m_keptPath);
    return {};
}

bool SettingsTable::SaveSettingsFile(const QString& path, const QString& headerName)
{
    auto fail = [&path] {
        qWarning("Dovrik: couldn't save settings to %s", qUtf8Printable(path));
        WarningBox(SubstituteArg(QCoreApplication::translate("SettingsTable", "SIDS_SETTINGS_WRITE"), path));
        return false;
    };
    // What the load could not set aside is the user's, not ours to replace.
    if (!m_keptPath.isEmpty() && QFileInfo(path) == QFileInfo(m_keptPath))
        return fail();

    Store store(Store::ModeWrite, path, headerName, QString());
    if (!store.isOk())
        return fail();

    // Sorted as "section|key=value" texts, the way earlier files were, so a
    // section's entries are contiguous and its group line written once.
    QStringList lines;
    lines.reserve(m_entries.size());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        lines << it.key() + QLatin1Char('=') + it.value();
    std::sort(lines.begin(), lines.end());

    // The first entry always gets a group line, even in the empty section:
    // an entry before any group line reads back as a section change.
    QString previous;
    bool first = true;
    bool written = true;
    for (const QString& line : std::as_const(lines)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString tableKey = line.left(eq);
        const qsizetype bar = tableKey.lastIndexOf(QLatin1Char('|'));
        const QString section = bar < 0 ? QString() : tableKey.left(bar);
        const QString name = tableKey.mid(bar + 1);
        if (first || section != previous)
            written = written && store.writeGroup(section);
        written = written && store.writeEntry(name, line.mid(eq + 1));
        previous = section;
        first = false;
    }
    if (!written || !store.commit())
        return fail();
    return true;
}

namespace {

QString TableKey(const QString& section, const QString& key)
{
    return section + QLatin1Char('|') + key;
}

// Unsigned 32-bit decimal, white space and a '+' allowed; anything else 0.
int ParseUnsigned(const QString& text)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok, 10);
    return ok ? int(value) : 0;
}

} // namespace

void WriteSettingInt(const QString& section, const QString& key, int value)
{
    if (g_settings)
        g_settings->SetSetting(TableKey(section, key), QString::number(uint(value)));
}

int ReadSettingInt(const QString& section, const QString& key, int defaultValue)
{
    if (!g_settings)
        return defaultValue;
    const QString tableKey = TableKey(section, key);
    if (!g_settings->HasSetting(tableKey)) {
        g_settings->SetSetting(tableKey, QString::number(uint(defaultValue)));
        return defaultValue;
    }
    return ParseUnsigned(g_settings->SettingValue(tableKey));
}

void WriteSettingString(const QString& section, const QString& key, const QString& text)
{
    if (g_settings)
        g_settings->SetSetting(TableKey(section, key), text);
}

int ReadSettingString(const QString& section, const QString& key, QString& out)
{
    out.clear();
    if (!g_settings)
        return -1;
    const QString value = g_settings->SettingValue(TableKey(section, key));
    if (value == QLatin1String(kSettingNull))
        return -1;
    out = value;
    return int(out.size());
}

QString LookUpSetting(const QString& section, const QString& key)
{
    return g_settings ? g_settings->entries().value(TableKey(section, key)) : QString();
}

int ReadSettingStringDef(const QString& section, const QString& key, QString& out,
                         const QString& defaultValue)
{
    out = defaultValue;
    if (!g_settings)
        return int(out.size());
    const QString tableKey = TableKey(section, key);
    if (g_settings->HasSetting(tableKey))
        out = g_settings->SettingValue(tableKey);
    else
        g_settings->SetSetting(tableKey, defaultValue);
    return int(out.size());
}

void WriteSettingPairs(const QString& section, const QString& key, const CGeoPoint* pairs, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::number(pairs[i].x) + QLatin1Char(',') + QString::number(pairs[i].y) + QLatin1Char(',');
    WriteSettingString(section, key, text);
}

int ReadSettingPairs(const QString& section, const QString& key, CGeoPoint* pairs, int count)
{
    if (!g_settings)
        return -1;
    const QString text = g_settings->SettingValue(TableKey(section, key));
    if (text == QLatin1String(kSettingNull))
        return -1;
    // Signed decimal up to the next comma; malformed numbers read as 0, an
    // empty field or a missing comma ends the list. Read in place: a long
    // value costs its length once, not once a number.
    qsizetype at = 0;
    auto next = [&text, &at](int& out) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), at);
        if (comma <= at)
            return false;
        out = QStringView(text).mid(at, comma - at).trimmed().toInt();
        at = comma + 1;
        return true;
    };
    int read = 0;
    for (int i = 0; i < count && at < text.size(); ++i) {
        if (!next(pairs[i].x) || !next(pairs[i].y))
            break;
        ++read;
    }
    return read;
}
