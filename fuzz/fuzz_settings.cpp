// The settings file: the store reads it, the table takes its entries, the
// editor state loads from the table and stores into it, and the table is
// written and read again. No count or size in the file makes the load enter
// more than the state's own keys and one history key for each entry the
// table held, nor keep more directories than that; a file the load sets
// aside is the input, whole.

#include "editor/mainedit.h"
#include "editor/startup.h"
#include "foundation/core/settings.h"
#include "fuzz/fuzz_support.h"

#include <QGuiApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt<QGuiApplication>();
    g_homeDir = fuzz::Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The keys of the section "Variables" and the history's count.
    constexpr qsizetype kStateKeys = 64;
    const QString path = fuzz::WriteFile(QStringLiteral("orvelrc"),
                                         QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString header = QLatin1String(kSettingsHeaderName);
    CreateGlobalSettings();
    g_settings->LoadSettingsFile(path, header);
    // Each run finds the names beside the file free again.
    const QString aside = path + QStringLiteral(".set-aside");
    if (QFile::exists(aside)) {
        if (fuzz::ReadFile(aside) != QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))
            abort();
        QFile::remove(aside);
    }
    const qsizetype read = g_settings->entries().size();
    {
        CMainEdit edit;
        g_mainEdit = &edit;
        edit.Serialize(true);
        // The history reads no further than the table holds entries.
        const qsizetype mostHeld = read + kStateKeys;
        if (g_settings->entries().size() > 2 * mostHeld || edit.m_dirHistory.size() > mostHeld)
            abort();
        edit.Serialize(false);
        g_mainEdit = nullptr;
    }
    const QString saved = fuzz::Folder() + QStringLiteral("/saved");
    if (g_settings->SaveSettingsFile(saved, header)) {
        SettingsTable again;
        again.LoadSettingsFile(saved, header);
    }
    DestroyGlobalSettings();
    return 0;
}
