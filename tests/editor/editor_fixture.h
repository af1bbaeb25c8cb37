/*
 * Provides base fixtures for editor tests. EditorTest points g_homeDir at the test's program
 * directory, then creates the global settings and a CMainEdit published through g_mainEdit;
 * TearDown undoes the last three in reverse order, and the ScopedScriptedUi member lasts the whole
 * test. FakeView stands in for an image window: most of its command overrides only append a Call
 * to calls, and its public fields let a test choose what it reports.
 */
#pragma once
// A fresh settings table and editor state for each test, with the program
// directory in the test's temporary ORVELDIR and the scripted UiServices.

#include "editor/mainedit.h"
#include "editor/mainwindow.h"
#include "editor/startup.h"
#include "editor/viewbase.h"
#include "foundation/core/settings.h"
#include "support/scripted_ui.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_homeDir = testenv::programDir();
        CreateGlobalSettings();
        m_edit = std::make_unique<CMainEdit>();
        g_mainEdit = m_edit.get();
    }
    void TearDown() override
    {
        // The global is cleared before the object it points to is destroyed, so it never points at
        // a dead editor.
        g_mainEdit = nullptr;
        m_edit.reset();
        DestroyGlobalSettings();
    }

    CMainEdit& edit() { return *m_edit; }

    // Declared before m_edit, so it is constructed before the editor and destroyed after it.
    ScopedScriptedUi m_scripted;
    std::unique_ptr<CMainEdit> m_edit;
};

// An image window that records what reaches it.
class FakeView : public COrvelViewBase {
public:
    // Calls compare all three fields, so a test can check calls against an expected list;
    // arguments a command lacks stay 0.
    struct Call {
        QString what;
        int a = 0;
        int b = 0;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    bool modified = false;
    bool answer = true;  // the save question's answer: true closes
    int questionsAsked = 0;
    bool statusBar = true;
    CViewStatus status;
    // setPaneText indexes this array directly, so pane must be 0 to 3.
    QString panes[4];

    void addFrame(int copy) override { calls.push_back({"addFrame", copy}); }
    void deleteFrame() override { calls.push_back({"deleteFrame"}); }
    void moveFrameForward(int v) override { calls.push_back({"forward", v}); }
    void moveFrameBackward(int v) override { calls.push_back({"backward", v}); }
    void slotFrameProperty() override { calls.push_back({"frameProperty"}); }
    void gotoFrame(int i) override { calls.push_back({"goto", i}); }
    // Returns 7 whatever the arguments are, so a test can see whether the caller passes the result
    // on.
    int channelCommand(int c, int r) override { calls.push_back({"channel", c, r}); return 7; }
    void zoomCommand(int code) override { calls.push_back({"zoom", code}); }
    void updateBrush() override { calls.push_back({"updateBrush"}); }
    void finishPolyTool() override { calls.push_back({"finishPoly"}); }
    void toolStateChanged(int state, int tool) override { calls.push_back({"tool", state, tool}); }
    bool statusBarVisible() const override { return statusBar; }
    void setPaneText(int pane, const QString& text) override { panes[pane] = text; }
    // Always succeeds, copying out the status the test set.
    bool viewStatus(CViewStatus& s) const override { s = status; return true; }
    bool isModified() const override { return modified; }
    // Asks the question only when the view is modified, counting each time it asks; an unmodified
    // view closes without asking.
    bool queryClose() override
    {
        if (!modified)
            return true;
        ++questionsAsked;
        return answer;
    }
    // Saving clears modified, so a later queryClose closes without a question.
    bool saveFile() override { calls.push_back({"save"}); modified = false; return true; }
};
