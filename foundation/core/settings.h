#pragma once
// All persistent settings: one in-memory table of text values under the key
// section + '|' + key name, loaded from and saved to the settings file.
// Typed accessors work on g_settings and keep the file self-describing:
// reading an absent integer or string with a default enters the default.

#include "foundation/core/geometry.h"

#include <QMap>
#include <QString>

inline constexpr char kSettingsFileName[] = ".orvelrc";
inline constexpr char kSettingsHeaderName[] = "Orvel-Infomation-file";
// What SettingValue returns for an absent or empty value.
inline constexpr char kSettingNull[] = "NULL";

class SettingsTable {
public:
    void SetSetting(const QString& key, const QString& value);
    // The value, or "NULL" when absent or empty; an absent key is entered
    // with an empty value.
    QString SettingValue(const QString& key);
    // true when the value is not empty; an absent key is entered empty.
    bool HasSetting(const QString& key);
    void EraseSetting(const QString& key);

    // false (table unchanged) when the file is missing or cannot be read.
    // A file that cannot be settings (far larger than any, a device or pipe, or
    // not empty but without the header) is also set aside: renamed beside
    // itself, so that nothing written later replaces what the user had.
    // Where it cannot be renamed it stays, and no save writes over it.
    bool LoadSettingsFile(const QString& path, const QString& headerName);
    // What the user should be told of the last load: where a file was set
    // aside, or that it stayed; empty when there is nothing to tell.
    QString LoadMessage() const;
    // Writes every entry sorted and grouped by section. On failure warns the
    // user, returns false and leaves the earlier file whole.
    bool SaveSettingsFile(const QString& path, const QString& headerName);

    const QMap<QString, QString>& entries() const { return m_entries; }

private:
    void SetAside(const QString& path);

    QMap<QString, QString> m_entries;
    QString m_asidePath;   // where the last load set its file aside
    QString m_keptPath;    // a file the last load could not set aside
};

// The one table of the run; null until CreateGlobalSettings. Start-up creates
// it after the application object, shut-down destroys it before.
extern SettingsTable* g_settings;
void CreateGlobalSettings();
void DestroyGlobalSettings();

// The accessors below do nothing (and return the default) while g_settings
// is null.

// Stored as unsigned 32-bit decimal text: -1 is "4294967295".
void WriteSettingInt(const QString& section, const QString& key, int value);
// Text that is not an unsigned decimal number (a '-', other characters, an
// overflow) reads as 0.
int ReadSettingInt(const QString& section, const QString& key, int defaultValue);
void WriteSettingString(const QString& section, const QString& key, const QString& text);
// The length of out, or -1 (out empty) when absent, empty or "NULL".
int ReadSettingString(const QString& section, const QString& key, QString& out);
// The value, empty when absent; unlike the readers above it enters nothing,
// so reading the entries of a list leaves the table as it was.
QString LookUpSetting(const QString& section, const QString& key);
// The length of out.
int ReadSettingStringDef(const QString& section, const QString& key, QString& out,
                         const QString& defaultValue);
// Each pair as x, a comma, y and a comma, in signed decimal.
void WriteSettingPairs(const QString& section, const QString& key, const CGeoPoint* pairs, int count);
// The number of whole pairs read (the x of a half pair is still written),
// or -1 when absent, empty or "NULL".
int ReadSettingPairs(const QString& section, const QString& key, CGeoPoint* pairs, int count);
