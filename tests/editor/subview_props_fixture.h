#pragma once
// Image windows for the commands with a fill, decoration or property
// dialog: documents of known pixels, a three-frame GIF, what a command can
// change in a document, and the helpers that drive the dialogs' controls
// from a UiServices script.

#include "canvas/canvas_fixture.h"
#include "controls/picker_support.h"

#include "controls/iconlist.h"
#include "controls/pickcolor.h"
#include "dialogs/dlgborder.h"
#include "dialogs/dlgcolor.h"
#include "dialogs/dlgframeprop.h"
#include "dialogs/dlgimageprop.h"
#include "dialogs/dlgpaledit.h"
#include "dialogs/dlgshadow.h"
#include "editor/cabinets/cabinetframe.h"
#include "editor/canvas/canvas_command.h"
#include "engine/borderlist.h"
#include "engine/codecs/codec_support.h"
#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/imagefileinfo.h"
#include "engine/colordepth.h"
#include "engine/undostep.h"
#include "foundation/core/pathutil.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstring>
#include <functional>


namespace propstest {

using namespace canvastest;

using V = COrvelSubView;

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr int32_t kPen = 0x164C005;
constexpr uint32_t kFore = 0x0000FF;
constexpr int kSoftEdge = 2;

enum Fixture {
    Bare,        // 24 bits, no selection
    Selected,    // a fixed ellipse selection
    Floating,    // the selection lifted into a floating block
    Palette16,   // 16 colours, no selection
};

// What the commands here can change in a document.
struct Doc {
    QImage picture;
    int width = 0;
    int height = 0;
    int canvasWidth = 0;
    int canvasHeight = 0;
    int frames = 0;
    int frame = 0;
    std::vector<uint32_t> palette;
    std::array<char, sizeof(FramePropRecord)> record{};
    QString name;
    int looping = 0;
    int loopCount = 0;

    bool operator==(const Doc&) const = default;
};

inline Doc Look(ImageBoard& d)
{
    Doc s;
    s.picture = EngineRender(d);
    s.width = d.Width();
    s.height = d.Height();
    s.canvasWidth = d.CanvasWidth();
    s.canvasHeight = d.CanvasHeight();
    s.frames = d.FrameCount();
    s.frame = d.CurrentFrame();
    for (int i = 0; i < d.PaletteCount(); ++i)
        s.palette.push_back(d.Palette()[i].Color());
    FramePropRecord record;
    d.FrameProperties(record, false, -1);
    std::memcpy(s.record.data(), &record, sizeof record);
    ImagePropRecord image;
    d.ImageProperties(image, false);
    s.name = image.name;
    s.looping = image.looping;
    s.loopCount = image.loopCount;
    return s;
}

inline std::ostream& operator<<(std::ostream& os, const Doc& s)
{
    return os << s.width << "x" << s.height << " on " << s.canvasWidth << "x" << s.canvasHeight << " frame "
              << s.frame << "/" << s.frames << " palette " << s.palette.size() << " name "
              << s.name.toStdString() << " loop " << s.looping << "/" << s.loopCount;
}

// The document with what the window keeps about it.
struct State {
    Doc doc;
    int undoCount = 0;
    QString undoName;
    bool modified = false;

    bool operator==(const State&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const State& s)
{
    return os << s.doc << " undo " << s.undoCount << " " << s.undoName.toStdString() << " modified "
              << s.modified;
}

inline State Observe(COrvelCmd& canvas)
{
    return {Look(*canvas.document()), canvas.document()->UndoCount(), canvas.undoName(), canvas.isModified()};
}

template <class Dialog>
Dialog* As(QDialog* d)
{
    auto* dialog = qobject_cast<Dialog*>(d);
    EXPECT_NE(dialog, nullptr);
    return dialog;
}

inline void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

inline void Click(QDialog* dialog, const char* name)
{
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// A click on a check box's indicator.
inline void Toggle(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Sets a colour picker to red, green and blue through its three sliders.
inline void PickRgb(CPickColor* picker, int red, int green, int blue)
{
    TypeInto(picker->slider(0), QString::number(red));
    TypeInto(picker->slider(1), QString::number(green));
    TypeInto(picker->slider(2), QString::number(blue));
}

inline int Result(QDialog* d)
{
    return d->result();
}

class PropsCommands : public ImageWindowTest {
protected:
    // The border library of the editor state, read once as the program does.
    void UseBorders(const QString& base) { edit().m_borderList.SetBaseDir(base); }

    // The border dialog shows the notice and cannot be accepted; even a run
    // reported as accepted sends nothing.
    void ExpectBorderRefused(const char* notice)
    {
        COrvelSubView* view = Window(Bare);
        const State before = Observe(*view->canvas());
        for (const bool claimAccepted : {false, true}) {
            QString shown;
            bool okEnabled = true;
            Script([&, claimAccepted](QDialog* d) {
                auto* label = d->findChild<QLabel*>(QStringLiteral("BORDERNOTICE"));
                shown = label && !label->isHidden() ? label->text() : QString();
                okEnabled = d->findChild<QPushButton*>(QStringLiteral("OKBUTTON"))->isEnabled();
                Click(d, "OKBUTTON");
                EXPECT_NE(d->result(), QDialog::Accepted);
                return claimAccepted ? int(QDialog::Accepted) : Result(d);
            });
            view->slotEditBorder();
            EXPECT_EQ(shown, QLatin1String(notice));
            EXPECT_FALSE(okEnabled);
            EXPECT_EQ(Observe(*view->canvas()), before);
        }
        Close(view);
    }

    COrvelSubView* Window(Fixture fixture)
    {
        COrvelSubView* view = m_window->createSubView(CDocumentSource::blank(nullptr), QString());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        COrvelCmd& canvas = *view->canvas();
        ImageBoard& d = *canvas.document();
        MakePattern(d, kWidth, kHeight);
        if (fixture == Palette16)
            ConvertColorDepth(d, 16, nullptr, 0, 0);
        canvas.refreshAfterResize();
        if (fixture == Selected || fixture == Floating) {
            canvas.selection().SetRect(6, 5, 24, 19, CSelection::KindEllipse);
            canvas.toggleOutline(canvas.selection(), true);
        }
        if (fixture == Floating)
            canvas.floatSelection(true, CGeoPoint(8, 8));
        canvas.markAllChanged(false);
        canvas.stateChanged();
        Activate(view);
        canvas.setFocus();
        // After the activation, which hands the colour cabinet's colours to the editor state.
        edit().SetBrushFlag(kPen);
        edit().SetForeColor(kFore);
        edit().m_brushOption = kSoftEdge;
        return view;
    }

    // Three frames of a 16-colour GIF opened from its file; the middle frame,
    // 6 by 4 at (1, 1), has a transparent colour 3 and is current.
    COrvelSubView* Animation()
    {
        std::vector<uint8_t> first(12 * 10), second(6 * 4), third(5 * 5);
        for (size_t i = 0; i < first.size(); ++i)
            first[i] = uint8_t(i % 16);
        for (size_t i = 0; i < second.size(); ++i)
            second[i] = uint8_t(i % 3 == 0 ? 3 : 7 + i % 5);
        for (size_t i = 0; i < third.size(); ++i)
            third[i] = uint8_t(15 - i % 16);
        QFile file(Path("three.gif"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(codectest::GifBuilder()
                       .Header(12, 10, 4)
                       .Control(0x04, 10, 0)
                       .Image(0, 0, 12, 10, first, 4)
                       .Control(0x05, 20, 3)
                       .Image(1, 1, 6, 4, second, 4)
                       .Control(0x08, 30, 0)
                       .Image(2, 2, 5, 5, third, 4)
                       .Trailer()
                       .Data());
        file.close();
        COrvelSubView* view = Open(Path("three.gif"));
        if (!view)
            return nullptr;
        view->gotoFrame(1);
        view->canvas()->markAllChanged(false);
        Activate(view);
        view->canvas()->setFocus();
        return view;
    }

    // The document of a new window of the fixture after the command, begun
    // under the undo step, ran on it directly.
    Doc Direct(Fixture fixture, int code, const std::vector<int32_t>& block, int undoId, int undoFlags)
    {
        COrvelSubView* copy = Window(fixture);
        copy->canvas()->beginUndoStep(undoId, undoFlags);
        copy->canvas()->executeCommand(code, block.data(), int(block.size() * 4));
        const Doc doc = Look(*copy->canvas()->document());
        Close(copy);
        return doc;
    }

    static void Trigger(COrvelSubView* view, int id)
    {
        QAction* action = view->commands().action(id);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    void Script(std::function<int(QDialog*)> script) { ui().dialogs.push_back(std::move(script)); }
};

} // namespace propstest
