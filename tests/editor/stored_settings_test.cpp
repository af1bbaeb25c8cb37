// Values stored in the settings that no control of the program would give,
// handed on by their owners along the user's road: each is carried out as
// the engine carries it out, and goes back to the settings as it was read.

#include "subview_dialogs_fixture.h"

#include "engine/colordepth.h"
#include "engine/pencode.h"
#include "engine/undostep.h"

#include <climits>

using namespace dialogcmdtest;
using namespace dlgtest;

namespace {

const QString kPrevious = QStringLiteral("Previous");

class StoredSettings : public DialogCommandTest {
protected:
    // A window whose plane holds an ellipse selection, as the fill and
    // stroke commands need.
    COrvelSubView* Selected(bool activate = true)
    {
        COrvelSubView* view = Window(nullptr, 40, 30, activate);
        COrvelCmd& canvas = *view->canvas();
        canvas.selection().SetRect(6, 5, 24, 19, CSelection::KindEllipse);
        canvas.toggleOutline(canvas.selection(), true);
        canvas.stateChanged();
        return view;
    }
    static QImage Picture(COrvelSubView* view) { return EngineRender(*view->canvas()->document()); }
};

} // namespace

// Levels outside 0..255 in the settings reach the levels command as they
// were stored, and the document changes as the engine maps them on a copy.
TEST_F(StoredSettings, LevelsOutsideTheRangeAreCarriedOutAndKept)
{
    const struct {
        int values[5];
    } cases[] = {
        {{-40, 127, 300, 300, -20}},
        {{0, 127, 999, 0, 255}},
        {{INT_MIN, 5, INT_MAX, INT_MAX, INT_MIN}},
    };
    const char* const keys[] = {"LevelValue1", "LevelValue2", "LevelValue3", "LevelValue4", "LevelValue5"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values[0]);
        for (int i = 0; i < 5; ++i)
            WriteSettingInt(kPrevious, QLatin1String(keys[i]), c.values[i]);
        COrvelSubView* view = Window(nullptr);
        const DocState before = Observe(*view->canvas());
        ImageBoard copy;
        copy.Copy(*view->canvas()->document(), true);
        const int* v = c.values;
        Levels(copy, 0x111, LevelRecord{v[0], v[1], v[2], v[3], v[4]});

        ui().dialogs.push_back(Script(nullptr, "OK"));
        Trigger(view, V::IdImageLevel);
        EXPECT_EQ(Picture(view), copy.Render().convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(view->canvas()->document()->UndoCount(), before.undoCount + 1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(ReadSettingInt(kPrevious, QLatin1String(keys[i]), 0), c.values[i]) << keys[i];
        Trigger(view, V::IdEditUndo);
        EXPECT_EQ(Observe(*view->canvas()), before);
        view->close();
    }
}

// A soft edge past the slider's five, stored in the option word, is a soft
// edge to the fill and the stroke: they draw as with any soft edge but 0.
TEST_F(StoredSettings, AStoredSoftEdgePastFiveFillsAndStrokesAsAnySoftEdge)
{
    const struct {
        int id;
        int code;
        int undoId;
    } commands[] = {{V::IdEditFill, CanvasFill, UndoIdFillArea}, {V::IdEditStroke, CanvasStroke, UndoIdStroke}};
    const int32_t pen = int32_t(PenCode::Make(BrushPen, 3));
    for (const int stored : {6, 9, 15}) {
        for (const auto& c : commands) {
            SCOPED_TRACE(testing::Message() << stored << " " << c.code);
            COrvelSubView* twin = Selected(false);
            COrvelSubView* view = Selected();
            // After the activation, which hands the colour cabinet's colours on.
            WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("BrushOption"), stored);
            edit().Serialize(true);
            ASSERT_EQ(edit().GetSoftEdge(), stored);
            edit().SetBrushFlag(pen);
            edit().SetForeColor(0x3366CC);
            const DocState before = Observe(*view->canvas());
            // The pen's fill asks for its colour first: the one offered.
            if (c.code == CanvasFill)
                ui().dialogs.push_back(Script(nullptr, "OKBUTTON"));
            Trigger(view, c.id);
            EXPECT_EQ(view->canvas()->document()->UndoCount(), before.undoCount + 1);
            // What the command carries out with a soft edge the slider gives.
            twin->canvas()->beginUndoStep(c.undoId, UndoPixels);
            const int32_t block[3] = {pen, 0x3366CC, 1};
            twin->canvas()->executeCommand(c.code, block, int(sizeof block));
            EXPECT_EQ(Picture(view), Picture(twin));
            EXPECT_NE(Picture(view), before.frames[0]);
            view->close();
            twin->close();
        }
    }
}
