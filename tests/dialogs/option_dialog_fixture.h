#pragma once
// For the tests of the option dialogs: a fresh settings table, the program
// directory with its help folder, the scripted UiServices (warnings, dialogs
// and help are recorded, never shown), and helpers that drive controls as
// the user does.

#include "editor/helplauncher.h"
#include "editor/startup.h"
#include "foundation/core/settings.h"
#include "support/mouse_events.h"
#include "support/scripted_ui.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

class OptionDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_homeDir = testenv::programDir();
        QDir(g_homeDir).mkpath(QStringLiteral("help"));
        QFile::remove(SelectorPath());
        CreateGlobalSettings();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DestroyGlobalSettings();
    }

    ScriptedUiServices& ui() { return m_scripted.ui; }

    static QString SelectorPath() { return g_homeDir + QStringLiteral("/help/contextid.htm"); }
    // The help page the last help request chose.
    static bool HelpShows(const QString& page)
    {
        QFile file(SelectorPath());
        return file.open(QIODevice::ReadOnly) && file.readAll() == helpSelectorText(page);
    }
    static int SettingOr(const char* key, int absent)
    {
        const QString k = QStringLiteral("Previous|") + QLatin1String(key);
        return g_settings->entries().contains(k) ? ReadSettingInt(QStringLiteral("Previous"), QLatin1String(key), 0)
                                                 : absent;
    }

    ScopedScriptedUi m_scripted;
};

namespace optdlg {

inline QImage Grab(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline void Click(QWidget* parent, const char* objectName)
{
    auto* button = parent->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    ASSERT_TRUE(button) << objectName;
    QTest::mouseClick(button, Qt::LeftButton);
}

// A click on a check box's or radio button's indicator, which every style
// counts as a hit whatever the text's width.
inline void Toggle(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Replaces an edit's text by typing, key by key, as the user does.
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace optdlg
