#pragma once
// A fresh settings table for each dialog test, the scripted UiServices (so
// warnings and help are recorded, never shown), and mouse helpers that send
// events with the buttons held, as a drag delivers them.

#include "dialogs/tablectrl.h"
#include "editor/startup.h"
#include "engine/imageboard.h"
#include "foundation/core/settings.h"
#include "support/scripted_ui.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_homeDir = testenv::programDir();
        QDir(g_homeDir).mkpath(QStringLiteral("help"));
        CreateGlobalSettings();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DestroyGlobalSettings();
    }

    ScriptedUiServices& ui() { return m_scripted.ui; }

    ScopedScriptedUi m_scripted;
};

// A test of one dialog class: the dialog under test and its named controls.
template <class Dialog>
class DialogFixture : public DialogTest {
protected:
    void TearDown() override
    {
        m_dialog.reset();
        DialogTest::TearDown();
    }
    Dialog& Make()
    {
        m_dialog.reset();
        m_dialog = std::make_unique<Dialog>();
        return *m_dialog;
    }
    template <class Control = QLineEdit>
    Control* Find(const char* name) const
    {
        return m_dialog->template findChild<Control*>(QString::fromLatin1(name));
    }
    QLineEdit* Edit(const char* name) const { return Find(name); }
    QString Text(const char* name) const { return Find(name)->text(); }
    bool Accepted() const { return m_dialog->result() == QDialog::Accepted; }

    std::unique_ptr<Dialog> m_dialog;
};

namespace dlgtest {

inline void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                  Qt::MouseButtons held = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : held;
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
inline void Press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { Mouse(w, QEvent::MouseButtonPress, p, b, b); }
inline void Move(QWidget* w, QPoint p, Qt::MouseButtons held = Qt::LeftButton)
{
    Mouse(w, QEvent::MouseMove, p, Qt::NoButton, held);
}
inline void Release(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { Mouse(w, QEvent::MouseButtonRelease, p, b); }
inline void Drag(QWidget* w, QPoint from, QPoint to)
{
    Press(w, from);
    Move(w, to);
    Release(w, to);
}

// A 24-bit board whose pixel (x, y) is (x * 7 + y, y * 5, (x + y) * 3) mod 256.
inline void MakeRampBoard(ImageBoard& board, int width, int height)
{
    board.Create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            board.SetPixelColor(x, y, uint32_t((x * 7 + y) & 0xFF) | uint32_t((y * 5) & 0xFF) << 8
                                          | uint32_t(((x + y) * 3) & 0xFF) << 16);
    }
}

// The grid of a table control as its owner receives it.
inline std::vector<int32_t> CutTableOf(const CTableCtrl& table)
{
    const int size = table.GetCutTable(0, nullptr);
    std::vector<int32_t> words(size_t(size) / 4);
    EXPECT_EQ(table.GetCutTable(size, words.data()), size);
    return words;
}

inline QImage Grab(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace dlgtest

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dlgtest {

// Replaces an edit's text by typing, as the user does: every key edits.
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Chooses a row of a closed combo box with the keyboard, which the combo
// box reports as activated.
inline void ChooseRow(QComboBox* combo, int row)
{
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

// A click on a check box's indicator.
inline void Toggle(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

inline void Click(QWidget* parent, const char* objectName)
{
    auto* button = parent->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    ASSERT_TRUE(button) << objectName;
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace dlgtest
