// Every step a user can take while the plane worked on (the image, or the
// alpha channel) is hidden: each plane stays shown or hidden as it was, but
// where the step's own purpose makes a plane (a frame or channel added), and
// its undo gives every plane back shown or hidden as it was. Steps of one
// plane, of every plane, the frame and channel steps, Frame Properties from
// the menu and the cabinet, and the hand's Ctrl drag.

#include "executor_senders_fixture.h"

#include "dialogs/dlgbright.h"
#include "dialogs/dlgrotate.h"
#include "editor/cabinets/cabinetframe.h"
#include "editor/mainedit.h"
#include "engine/undostep.h"
#include "foundation/core/settings.h"
#include "support/mouse_events.h"

#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

using namespace dialogcmdtest;
using namespace dlgtest;
using namespace senderstest;

namespace {

using Shown = std::vector<bool>;

// Each plane of the document shown or hidden, in the planes' order.
Shown ShownPlanes(ImageBoard& d)
{
    d.StorePlane();
    Shown shown;
    for (int i = 0; i < d.PlaneCount(); ++i)
        shown.push_back((d.Plane(i)->flags & PlaneShown) != 0);
    return shown;
}

std::string Text(const Shown& shown)
{
    std::string text;
    for (const bool s : shown)
        text += s ? 'S' : 'h';
    return text;
}

QLineEdit* EditOf(QDialog* d, const char* name)
{
    return d->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// A dialog whose edits are typed (the keep-ratio box off) and accepted.
std::function<int(QDialog*)> Typed(std::vector<std::pair<const char*, const char*>> edits, const char* ok,
                                   const char* ratio = nullptr)
{
    return Script(
        [=](QDialog* d) {
            if (ratio) {
                QAbstractButton* box = ByText(d, ratio);
                if (box && box->isChecked())
                    Toggle(box);
            }
            for (const auto& [name, text] : edits)
                TypeInto(EditOf(d, name), QString::fromLatin1(text));
        },
        ok);
}

class ShownPlanesTest : public ExecutorSenders {
protected:
    // Two frames of the pattern, each with an alpha channel; frame 0 is
    // worked on, its image plane or its alpha channel, which is hidden.
    COrvelSubView* OpenHidden(bool alphaWorkedOn)
    {
        return Open([alphaWorkedOn](ImageBoard& d, CSelection&) {
            d.AddChannelToCurrent();
            AlphaRamp(d);
            d.InsertFrame(true, 1, 1, true);
            d.GotoFrame(0, alphaWorkedOn ? 1 : 0);
            d.SetChannelVisible(alphaWorkedOn ? 1 : 0, false);
        });
    }
    // A fixed selection, then the item.
    Drive Selected(int id)
    {
        return [id](COrvelSubView& view) {
            view.canvas()->selection().SetRect(3, 2, 14, 10, CSelection::KindRect);
            view.canvas()->stateChanged();
            Trigger(&view, id);
        };
    }
    // The item, its question answered.
    Drive Answered(int id, UiServices::Button answer)
    {
        return [this, id, answer](COrvelSubView& view) {
            ui().answers.push_back(answer);
            Trigger(&view, id);
        };
    }
    // A left drag of the tool across the picture, with the keys held.
    Drive ToolDrag(int tool, Qt::KeyboardModifiers mods)
    {
        return [this, tool, mods](COrvelSubView& view) {
            COrvelCmd& canvas = *view.canvas();
            edit().m_drawTool = tool;
            for (int notice = 0; notice < 3; ++notice)
                canvas.toolStateChanged(notice, tool);
            QWidget* viewport = canvas.viewport();
            const auto at = [&](int x, int y) { return canvastest::ViewPixel(canvas, x, y); };
            testmouse::Send(viewport, QEvent::MouseMove, at(4, 4), Qt::NoButton, Qt::NoButton, mods);
            testmouse::Send(viewport, QEvent::MouseButtonPress, at(4, 4), Qt::LeftButton, Qt::LeftButton, mods);
            testmouse::Send(viewport, QEvent::MouseMove, at(8, 6), Qt::NoButton, Qt::LeftButton, mods);
            testmouse::Send(viewport, QEvent::MouseMove, at(12, 9), Qt::NoButton, Qt::LeftButton, mods);
            testmouse::Send(viewport, QEvent::MouseButtonRelease, at(12, 9), Qt::LeftButton, Qt::NoButton, mods);
        };
    }
};

} // namespace

TEST_F(ShownPlanesTest, EveryStepAndItsUndoKeepEachPlaneShownOrHidden)
{
    // What a step's own purpose does to the planes' order: frame 0's two
    // planes then frame 1's, before.
    using Expect = std::function<Shown(const Shown&)>;
    const Expect same = [](const Shown& s) { return s; };
    const Expect frameAdded = [](const Shown& s) { return Shown{s[0], s[1], true, true, s[2], s[3]}; };
    const Expect frameDeleted = [](const Shown& s) { return Shown{s[2], s[3]}; };
    const Expect frameMoved = [](const Shown& s) { return Shown{s[2], s[3], s[0], s[1]}; };
    const Expect alphaDeleted = [](const Shown& s) { return Shown{s[0], s[2], s[3]}; };
    struct Row {
        const char* what;
        Drive drive;
        Expect expect;
        // Colour models are the image plane's.
        bool imagePlaneOnly = false;
    };
    const std::vector<Row> rows = {
        // One plane's pixels, palette or the selection.
        {"brush stroke", ToolDrag(COrvelCmd::ToolBrush, {}), same},
        {"fill", Dialog(V::IdEditFill, Script(nullptr, "OKBUTTON")), same},
        {"delete", Item(V::IdEditDelete), same},
        {"select all", Item(V::IdSelectAll), same},
        {"stroke", Selected(V::IdEditStroke), same},
        {"brightness", Dialog(V::IdImageBrightness, Script([](QDialog* d) {
                                  TypeInto(SliderOf(d, CDlgBright::kBrightnessSlider)->editBox(), QStringLiteral("40"));
                              }, "OKBUTTON")),
         same},
        {"levels",
         [this](COrvelSubView& view) {
             WriteSettingInt(QStringLiteral("Previous"), QStringLiteral("LevelValue5"), 200);
             Dialog(V::IdImageLevel, Script(nullptr, "OK"))(view);
         },
         same},
        {"16 colours", Dialog(V::IdImage16Color, Script(nullptr, "OKBUTTON")), same, true},
        {"grey, this frame", Answered(V::IdImageGray, UiServices::No), same, true},
        {"grey, all frames", Answered(V::IdImageGray, UiServices::Yes), same, true},
        // Every plane.
        {"canvas size", Dialog(V::IdImagePaperSize, Typed({{"WIDTH", "30"}, {"HEIGHT", "20"}}, "OK", "RATIO2")), same},
        {"image size", Dialog(V::IdImageSize, Typed({{"WIDTH", "30"}, {"HEIGHT", "20"}}, "OKBUTTON", "RATIO")), same},
        {"crop", Selected(V::IdEditCrop), same},
        {"quarter turn", Item(V::IdImageRotate90), same},
        {"flip", Item(V::IdImageHFlip), same},
        {"free rotation", Dialog(V::IdImageRotate, Script([](QDialog* d) {
                                     TypeInto(As<CDlgRotate>(d)->AngleSlider()->editBox(), QStringLiteral("10"));
                                 }, "OKBUTTON")),
         same},
        {"frame properties", Dialog(V::IdFrameProperty, Typed({{"DelayTimeEdit", "250"}}, "OKBUTTON")), same},
        {"frame properties of the cabinet",
         [this](COrvelSubView&) {
             ui().dialogs.push_back(Typed({{"DelayTimeEdit", "250"}}, "OKBUTTON"));
             g_mainEdit->FrameCommand(CCabinetFrame::FrameProperty, 0);
         },
         same},
        {"hand's Ctrl drag", ToolDrag(COrvelCmd::ToolHand, Qt::ControlModifier), same},
        // Frames and channels.
        {"next frame", Item(V::IdFrameNext), same},
        {"add frame", Item(V::IdFrameAdd), frameAdded},
        {"add a copy", Item(V::IdFrameAddCopy), frameAdded},
        {"delete frame", Item(V::IdFrameDelete), frameDeleted},
        {"move frame forward", Item(V::IdFrameMoveForward), frameMoved},
        {"delete alpha", Item(V::IdChannelDeleteAlpha), alphaDeleted},
    };
    for (const bool alphaWorkedOn : {false, true}) {
        std::vector<Row> all = rows;
        // The other plane made the one worked on.
        all.push_back({"the other channel", Item(alphaWorkedOn ? V::IdChannelImageActive : V::IdChannelAlphaActive), same});
        for (const Row& row : all) {
            if (row.imagePlaneOnly && alphaWorkedOn)
                continue;
            SCOPED_TRACE(testing::Message() << row.what << (alphaWorkedOn ? ", alpha hidden" : ", image hidden"));
            COrvelSubView* view = OpenHidden(alphaWorkedOn);
            ImageBoard& d = *view->canvas()->document();
            const Shown before = ShownPlanes(d);
            ASSERT_EQ(Text(before), alphaWorkedOn ? "ShSS" : "hSSS");
            const int steps = d.UndoCount();
            row.drive(*view);
            ui().dialogs.clear();
            if (d.UndoCount() != steps + 1) {
                ADD_FAILURE() << "no step";
                Close(view);
                continue;
            }
            EXPECT_EQ(Text(ShownPlanes(d)), Text(row.expect(before))) << "after the step";
            Trigger(view, V::IdEditUndo);
            EXPECT_EQ(d.UndoCount(), steps);
            EXPECT_EQ(Text(ShownPlanes(d)), Text(before)) << "after its undo";
            Close(view);
        }
    }
}

// Commands that are no step of the document but pass through its planes
// (the cells of a multiple crop, a file written) leave each plane shown or
// hidden as it was.
TEST_F(ShownPlanesTest, WalksThatMakeNoStepKeepEachPlaneShownOrHidden)
{
    struct Row {
        const char* what;
        Drive drive;
    };
    // The frames question answered, and the JPEG options accepted.
    const auto saveAs = [this](const char* name) {
        return [this, name](COrvelSubView& view) {
            ui().fileNames.push_back(Path(QString::fromLatin1(name)));
            ui().answers.push_back(UiServices::Yes);
            ui().dialogs.push_back(Script(nullptr, "OK"));
            Trigger(&view, V::IdFileSaveAs);
            EXPECT_TRUE(QFile::exists(Path(QString::fromLatin1(name))));
        };
    };
    const Row rows[] = {
        {"multiple crop", Dialog(V::IdImageMultiCrop, Script(nullptr, "OKBUTTON"))},
        {"saved as bi", saveAs("planes.bi")},
        {"saved as JPEG", saveAs("planes.jpg")},
    };
    for (const bool alphaWorkedOn : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.what << (alphaWorkedOn ? ", alpha hidden" : ", image hidden"));
            COrvelSubView* view = OpenHidden(alphaWorkedOn);
            ImageBoard& d = *view->canvas()->document();
            const Shown before = ShownPlanes(d);
            const int views = int(m_window->views().size());
            row.drive(*view);
            ui().dialogs.clear();
            ui().answers.clear();
            EXPECT_GE(int(m_window->views().size()), views);
            EXPECT_EQ(Text(ShownPlanes(d)), Text(before));
            EXPECT_EQ(d.CurrentChannel(), alphaWorkedOn ? 1 : 0);
            for (COrvelViewBase* other : m_window->views())
                if (other != view)
                    Close(qobject_cast<COrvelSubView*>(other));
            Close(view);
        }
    }
}
