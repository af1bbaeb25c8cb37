#pragma once
// A fresh settings table for each dialog test, the scripted UiServices (so
// warnings and help are recorded, never shown), and helpers that drive the
// controls as the user does.

#include "controls/marginctrl.h"
#include "controls/tablectrl.h"
#include "engine/imageboard.h"
#include "foundation/core/homedir.h"
#include "foundation/core/settings.h"
#include "foundation/ui/bevel.h"
#include "support/mouse_events.h"
#include "support/scripted_ui.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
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

using testmouse::Move;
using testmouse::Press;
using testmouse::Release;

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

// Remembered channel masks of the levels and tone-curve dialogs under the
// seven colour rows: the mask kept and the row shown. A mask whose row acts
// as it does (all three colours with other bits, under "all") is kept as
// read; one whose row would act on other colours becomes all three.
struct RememberedMask {
    int remembered, kept, row;
};
inline constexpr RememberedMask kRememberedColourMasks[] = {
    {0x1111, 0x1111, 6}, {-1, -1, 6}, {0x7111, 0x7111, 6}, {0x1110, 0x111, 6},
    {0x1001, 0x111, 6},  {0, 0x111, 6}, {0x110, 0x110, 5},
};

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

// The anchor values of the picker's cells drawn pressed in: a sunken
// cell's top-left edge is dark, a raised one's light.
inline std::vector<int> PressedAnchorCells(CMarginCtrl* control)
{
    const QImage shot = Grab(control);
    const QRgb dark = SystemColor(SysColorDark, control).rgb();
    const int w = control->width() - 2, h = control->height() - 2;
    std::vector<int> pressed;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (shot.pixel(1 + column * w / 3, 1 + row * h / 3) == dark)
                pressed.push_back(CMarginCtrl::AnchorOf(column, row));
    return pressed;
}

// The bars of a histogram control as painted: for each inner column, the
// black pixels counted up from the baseline.
inline std::vector<int> HistogramBars(QWidget* control)
{
    const QImage shot = Grab(control);
    std::vector<int> bars;
    const int baseline = control->height() - 2;
    for (int x = 1; x < control->width() - 1; ++x) {
        int n = 0;
        while (baseline - n >= 0 && (shot.pixel(x, baseline - n) & 0xFFFFFF) == 0)
            ++n;
        bars.push_back(n);
    }
    return bars;
}

} // namespace dlgtest

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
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

#include "controls/iconlist.h"
#include "controls/previewbtn.h"
#include "engine/palettes.h"

#include <QPixmap>
#include <algorithm>
#include <functional>

namespace dlgtest {

// The whole working plane with the operation applied to a copy, as the
// command applies it to the document, rendered.
inline QImage ExpectedPicture(ImageBoard& document, const std::function<void(ImageBoard&)>& operation)
{
    ImageBoard copy;
    copy.Copy(document, true);
    if (operation)
        operation(copy);
    return copy.Render().convertToFormat(QImage::Format_RGB32);
}

// Where a pane draws its picture: the inner area, or less when the picture
// is smaller and sits centred.
inline QRect PictureTarget(const CPreviewBtn* pane)
{
    const int iw = pane->width() - 2, ih = pane->height() - 2;
    const CGeoSize size = pane->imageSize();
    return QRect(size.cx < iw ? (iw - size.cx) / 2 : 1, size.cy < ih ? (ih - size.cy) / 2 : 1,
                 std::min(iw, size.cx), std::min(ih, size.cy));
}

// What a preview pane must show: the part of the whole adjusted plane at
// its scroll offset.
inline QImage ExpectedInPane(ImageBoard& document, const CPreviewBtn* pane,
                             const std::function<void(ImageBoard&)>& operation)
{
    const CGeoPoint at = pane->scrollOffset();
    return ExpectedPicture(document, operation).copy(QRect(QPoint(at.x, at.y), PictureTarget(pane).size()));
}

// What the pane shows on the screen of its picture.
inline QImage PaneShows(CPreviewBtn* pane)
{
    return Grab(pane).copy(PictureTarget(pane));
}

// The document's pixels and palette, to show that a dialog left it alone.
inline QByteArray Snapshot(const ImageBoard& board)
{
    QByteArray bytes(reinterpret_cast<const char*>(board.Pixels()), qsizetype(board.ByteCount()));
    if (board.Palette())
        bytes.append(reinterpret_cast<const char*>(board.Palette()), board.PaletteCount() * 4);
    return bytes;
}

// The colour words a swatch list shows, in its order.
inline std::vector<uint32_t> SwatchColors(const CIconList* list)
{
    std::vector<uint32_t> values;
    for (int i = 0; i < list->count(); ++i)
        values.push_back(uint32_t(list->item(i)->value));
    return values;
}

// The colour words of count entries of a built-in palette.
inline std::vector<uint32_t> BuiltinColors(BuiltinPaletteKind kind, int count)
{
    std::vector<PaletteEntry> entries(static_cast<size_t>(count));
    BuiltinPalette(kind, entries.data(), count);
    std::vector<uint32_t> values;
    for (const PaletteEntry& e : entries)
        values.push_back(e.Color());
    return values;
}

// An 8-bit board with a four-entry palette and a pattern of its indexes.
inline void MakePaletteBoard(ImageBoard& board, int width, int height)
{
    const PaletteEntry entries[4] = {{10, 20, 30, 0}, {200, 100, 50, 0}, {0, 255, 128, 0}, {90, 90, 90, 0}};
    board.Create(width, height, 8, 0xFFFFFF, 0, StyleDefault, false, 4, entries);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            board.SetPixel(x, y, uint32_t((x / 3 + y) % 4));
    }
}

// The classes of a widget's child widgets, in the order they were made.
inline QStringList ChildWidgetClasses(const QWidget* parent)
{
    QStringList made;
    for (const QObject* child : parent->children()) {
        if (child->isWidgetType())
            made << QString::fromLatin1(child->metaObject()->className());
    }
    return made;
}

} // namespace dlgtest
