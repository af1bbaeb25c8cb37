/*
 * Checks CGlobal's defaults, how its locale kind follows the LANG variable, and that WarningBox
 * hands its text to the user interface under the same caption for both a plain string and a
 * QString.
 */
#include "foundation/core/global.h"
#include "foundation/core/messagebox.h"

#include "support/scripted_ui.h"

#include <gtest/gtest.h>

TEST(Global, Defaults)
{
    CGlobal global;
    EXPECT_EQ(global.m_resolution, 72);
    EXPECT_EQ(global.m_unit, 0);
    EXPECT_EQ(global.m_undoDepth, 10);
    EXPECT_EQ(global.Cursor(0), nullptr); // no cursors before LoadCursors
}

TEST(Global, LocaleKindFromLang)
{
    struct Case {
        const char* lang; // nullptr: unset
        int kind;
    } cases[] = {
        {"ko_KR.eucKR", CGlobal::LocaleKorean}, {"ko_KR.EUC-KR", CGlobal::LocaleDefault},
        {"ko_KR.euckr", CGlobal::LocaleDefault}, {"ko_KR", CGlobal::LocaleDefault},
        {"ko_KR.UTF-8", CGlobal::LocaleDefault}, {"C", CGlobal::LocaleDefault},
        {"", CGlobal::LocaleDefault},           {nullptr, CGlobal::LocaleDefault},
    };
    // LANG is saved, set or unset, and restored, so later tests see the environment they started
    // with.
    const QByteArray saved = qgetenv("LANG");
    const bool wasSet = qEnvironmentVariableIsSet("LANG");
    for (const Case& c : cases) {
        if (c.lang)
            qputenv("LANG", c.lang);
        else
            qunsetenv("LANG");
        // The kind is fixed when the object is built, so each row needs a fresh CGlobal; only the
        // exact spelling ko_KR.eucKR gives LocaleKorean.
        CGlobal global;
        EXPECT_EQ(global.m_localeKind, c.kind) << (c.lang ? c.lang : "(unset)");
    }
    if (wasSet)
        qputenv("LANG", saved);
    else
        qunsetenv("LANG");
}

TEST(Global, WarningBoxIsCaptionedOrvel)
{
    // Collects warnings instead of showing them, for as long as ui lives.
    ScopedScriptedUi ui;
    WarningBox("Border 'x' has overlapping ID");
    WarningBox(QStringLiteral("two"));
    ASSERT_EQ(ui.ui.warnings.size(), 2u);
    EXPECT_EQ(ui.ui.warnings[0].caption, QStringLiteral("Orvel"));
    EXPECT_EQ(ui.ui.warnings[0].text, QStringLiteral("Border 'x' has overlapping ID"));
    EXPECT_EQ(ui.ui.warnings[1].caption, QStringLiteral("Orvel"));
}
