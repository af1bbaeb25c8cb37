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

    // false (table unchanged) when the file is missing or has a bad header.
    bool LoadSettingsFile(const QString& path, const QString& headerName);
    // Writes every entry sorted and grouped by section. On failure warns the
    // user, returns false and leaves the earlier file whole.
    bool SaveSettingsFile(const QString& path, const QString& headerName);

    const QMap<QString, QString>& entries() const { return m_entries; }

private:
    QMap<QString, QString> m_entries;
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
