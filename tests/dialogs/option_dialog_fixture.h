#pragma once
// The dialog test set-up with what the option dialogs' tests also ask: the
// help page a Help button chose, and whether a "Previous" value is stored.

#include "../controls/dialog_fixture.h"
#include "foundation/ui/helplauncher.h"

#include <QFile>

class OptionDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        QFile::remove(SelectorPath());
    }

    static QString SelectorPath() { return g_homeDir + QStringLiteral("/help/contextid.htm"); }
    // The help page the last help request chose.
    static bool HelpShows(const QString& page)
    {
        QFile file(SelectorPath());
        return file.open(QIODevice::ReadOnly) && file.readAll() == helpSelectorText(page);
    }
    // A "Previous" value, or absent when the table has none.
    static int SettingOr(const char* key, int absent)
    {
        const QString k = QStringLiteral("Previous|") + QLatin1String(key);
        return g_settings->entries().contains(k) ? ReadSettingInt(QStringLiteral("Previous"), QLatin1String(key), 0)
                                                 : absent;
    }
};
