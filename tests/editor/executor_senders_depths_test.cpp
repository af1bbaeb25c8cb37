// Edit > Fill and Edit > Stroke on every depth a user can work on, with the
// foreground the program's own senders leave there: the colour cabinet, the
// picker tool, a stored "ForeColor" word and the fill's colour dialog. On
// palette planes they hand on entry indexes; on grey planes and the alpha
// plane the cabinet and the picker hand on grey colour words, of which the
// engine draws the low byte; a stored word may carry a top byte, which a
// 24-bit plane does not hold. Each goes on as the engine's own call on a
// copy, in one undo step; where the brush kind leaves every pixel as it was
// (blur on a palette), in none.

#include "executor_senders_fixture.h"

#include "controls/iconlist.h"
#include "controls/pickcolor.h"
#include "dialogs/dlgcolor.h"
#include "editor/cabinets/cabinetcolor.h"
#include "editor/cabinets/leftboard.h"
#include "engine/pencode.h"
#include "support/mouse_events.h"

using namespace dialogcmdtest;
using namespace senderstest;

namespace {

// A word a stored "ForeColor" may hold: the settings keep all 32 bits.
constexpr uint32_t kStoredWord = 0xFF3366CC;

enum class Sender { Cabinet, Picker, Stored };

// A press in the picker where a user picks: a swatch of the palette grid,
// else the display (the grey ramp, or the colour field).
void PickIn(CPickColor& picker)
{
    if (picker.paletteInUse()) {
        CIconList* list = picker.paletteList();
        QTest::mouseClick(list, Qt::LeftButton, {}, list->cellRect(std::min(picker.paletteCount() - 1, 5)).center());
        return;
    }
    const QRect d = picker.display();
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(d.left() + d.width() / 5, d.top() + d.height() / 3));
}

// What each kind of plane takes from each sender.
void ExpectHandedOn(Values values, Sender sender, uint32_t value, const ImageBoard& document)
{
    if (values == Values::Indexes) {
        EXPECT_LT(value, uint32_t(document.PaletteCount()));
        return;
    }
    if (sender == Sender::Stored) {
        EXPECT_EQ(value, kStoredWord);
        return;
    }
    if (values == Values::Greys) {
        // A colour word, not the level alone.
        EXPECT_EQ(value, (value & 0xFF) * 0x010101u);
        EXPECT_GT(value, 0xFFu);
    } else {
        EXPECT_LE(value, 0xFFFFFFu);
    }
}

class ExecutorSendersOnEveryDepth : public ExecutorSenders {
protected:
    void SetUp() override
    {
        ExecutorSenders::SetUp();
        m_window->show();
        m_window->loadCabinetState(1);
    }

    CCabinetColor& Cabinet() const { return *m_window->leftBoard()->colorCabinet(); }

    // The window's palette reaches the cabinet as the command that gave the
    // image its depth hands it on.
    void RunOnDepth(const DocSetup& setUp, const std::vector<Row>& rows)
    {
        COrvelSubView* view = Open(setUp);
        g_mainEdit->UpdateStatusInfo(255);
        for (const Row& row : rows)
            Run(view, row);
        Close(view);
    }

    // Leaves the foreground as the sender does and keeps it in value.
    Drive Foreground(Sender sender, Values values, const std::shared_ptr<uint32_t>& value)
    {
        return [this, sender, values, value](COrvelSubView& view) {
            COrvelCmd& canvas = *view.canvas();
            switch (sender) {
            case Sender::Cabinet:
                PickIn(*Cabinet().picker());
                break;
            case Sender::Picker: {
                g_mainEdit->m_drawTool = COrvelCmd::ToolPicker;
                for (int notice = 0; notice < 3; ++notice)
                    canvas.toolStateChanged(notice, COrvelCmd::ToolPicker);
                const QPoint at = canvastest::ViewPixel(canvas, 5, 3);
                testmouse::Press(canvas.viewport(), at, Qt::LeftButton);
                testmouse::Send(canvas.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
                break;
            }
            case Sender::Stored:
                // Loaded into the cabinet at start-up, before any image's
                // palette; then this window's palette reaches it.
                Cabinet().setPalette(0, nullptr, false);
                g_mainEdit->SetForeColor(kStoredWord);
                Cabinet().syncWithEditorState(true);
                g_mainEdit->UpdateStatusInfo(1);
                break;
            }
            *value = g_mainEdit->GetForeColor();
            ExpectHandedOn(values, sender, *value, *canvas.document());
        };
    }
};

} // namespace

TEST_F(ExecutorSendersOnEveryDepth, FillsAndStrokesTakeTheForegroundTheSendersHandOn)
{
    const struct {
        const char* what;
        int32_t pen;
        int soft;
        bool stroke;
        // Blur averages colours, which a palette's indexes are not.
        bool onPalettes;
    } commands[] = {
        {"fill with the blur brush", int32_t(PenCode::Make(BrushBlur, 5, 30)), 2, false, false},
        {"fill with the smudge brush", int32_t(PenCode::Make(BrushSmudge, 5, 30)), 0, false, true},
        {"stroke", int32_t(PenCode::Make(BrushPen, 3)), 0, true, true},
    };
    const std::pair<const char*, Sender> senders[] = {
        {"cabinet", Sender::Cabinet}, {"picker tool", Sender::Picker}, {"stored word", Sender::Stored}};
    for (const Depth& depth : kDepths) {
        SCOPED_TRACE(depth.what);
        const DocSetup setUp = depth.setUp;
        std::vector<Row> rows;
        for (const auto& [name, sender] : senders) {
            for (const auto& c : commands) {
                auto value = std::make_shared<uint32_t>(0);
                const Drive foreground = Foreground(sender, depth.values, value);
                const int32_t pen = c.pen;
                const int soft = c.soft;
                const bool stroke = c.stroke;
                const bool changes = c.onPalettes || depth.values != Values::Indexes;
                rows.push_back({std::string(name) + ", " + c.what,
                                [=](COrvelSubView& view) {
                                    foreground(view);
                                    UseBrush(pen, soft);
                                    Trigger(&view, stroke ? V::IdEditStroke : V::IdEditFill);
                                },
                                changes ? Engine([=](ImageBoard& b, CSelection& s) {
                                    if (stroke)
                                        StrokeOf(pen, *value)(b, s);
                                    else
                                        FillOf(pen, *value, soft)(b, s);
                                })
                                        : Engine()});
            }
        }
        // The pen brush's fill asks for its colour: an entry's index on a
        // plane with a palette (the alpha plane's grey one included), else a word.
        auto chosen = std::make_shared<uint32_t>(0);
        const int32_t pen = int32_t(PenCode::Make(BrushPen, 5));
        rows.push_back({"fill's colour dialog",
                        [=, this](COrvelSubView& view) {
                            UseBrush(pen, 0);
                            ui().dialogs.push_back(Script([](QDialog* d) { PickIn(*d->findChild<CPickColor*>()); },
                                                          "OKBUTTON", [chosen](QDialog* d) {
                                                              *chosen = d->findChild<CPickColor*>()->foreground().value;
                                                          }));
                            Trigger(&view, V::IdEditFill);
                            const ImageBoard& document = *view.canvas()->document();
                            if (document.PaletteCount() > 0)
                                EXPECT_LT(*chosen, uint32_t(document.PaletteCount()));
                            else
                                EXPECT_LE(*chosen, 0xFFFFFFu);
                        },
                        [=](ImageBoard& b, CSelection& s) { FillOf(pen, *chosen, 0)(b, s); }});
        RunOnDepth([setUp](ImageBoard& d, CSelection& s) {
            if (setUp)
                setUp(d, s);
            Ellipse(d, s);
        }, rows);
    }
}

// The brush kinds that change no pixel of some planes: the tone kinds on a
// plane of a byte a pixel or less, blur on a palette, a transparency of 100
// (the end of the tool cabinet's slider) for the spray and, through a
// selection, for the brush and water where a transparency blends (grey, the
// alpha plane, colour words; a palette's indexes are written whole). A
// stroke on 1 and 4 bits paints with the pen whatever its kind. There the
// fill or stroke leaves no step and the image unmodified; elsewhere it is
// the engine's own call, in one step.
TEST_F(ExecutorSendersOnEveryDepth, FillsAndStrokesThatChangeNoPixelLeaveNoStep)
{
    // Bits of the depths of kDepths, in their order.
    enum : unsigned { Bit1 = 1, Bit4 = 2, Palette8 = 4, Grey8 = 8, Rgb24 = 16, Rgb32 = 32, Alpha = 64 };
    constexpr unsigned kWords = Rgb24 | Rgb32;
    constexpr unsigned kGreys = Grey8 | Alpha;
    constexpr unsigned kPalettes = Bit1 | Bit4 | Palette8;
    constexpr unsigned kEverywhere = kWords | kGreys | kPalettes;
    enum class On { Both, Selection, Plane };
    const struct {
        const char* what;
        int kind;
        int transparency;
        bool stroke;
        On on;
        unsigned changes;
    } commands[] = {
        {"burn", BrushBurn, 30, false, On::Both, kWords},
        {"dodge", BrushDodge, 30, false, On::Both, kWords},
        {"saturate", BrushSaturate, 30, false, On::Both, kWords},
        {"desaturate", BrushDesaturate, 30, false, On::Both, kWords},
        {"burn stroke", BrushBurn, 30, true, On::Selection, kWords | Bit1 | Bit4},
        {"desaturate stroke", BrushDesaturate, 30, true, On::Selection, kWords | Bit1 | Bit4},
        {"blur", BrushBlur, 30, false, On::Both, kGreys | kWords},
        {"spray at 100", BrushSpray, 100, false, On::Both, 0},
        {"spray stroke at 100", BrushSpray, 100, true, On::Selection, 0},
        {"brush at 100", BrushBrush, 100, false, On::Both, kPalettes},
        {"water at 100", BrushWater, 100, false, On::Selection, kPalettes},
        // Filled whole, the water kind paints like the pen.
        {"water at 100", BrushWater, 100, false, On::Plane, kEverywhere},
        {"brush at 99", BrushBrush, 99, false, On::Both, kEverywhere},
        {"pen", BrushPen, 100, false, On::Both, kEverywhere},
    };
    static_assert(std::size(kDepths) == 7);
    for (size_t i = 0; i < std::size(kDepths); ++i) {
        const Depth& depth = kDepths[i];
        SCOPED_TRACE(depth.what);
        const unsigned here = 1u << i;
        // An entry other than 0, a grey or a colour word the pattern's
        // pixels are not; the kinds that ask for their colour take the
        // colour dialog's answer (on a palette, the entry's index).
        const uint32_t foreground = depth.values == Values::Indexes ? 1u
            : depth.values == Values::Greys                         ? 0xF0F0F0u
                                                                    : 0xF0E0D0u;
        for (const bool selected : {true, false}) {
            std::vector<Row> rows;
            for (const auto& c : commands) {
                if (c.on == (selected ? On::Plane : On::Selection))
                    continue;
                const int32_t pen = int32_t(PenCode::Make(c.kind, 3, c.transparency));
                const bool stroke = c.stroke;
                auto value = std::make_shared<uint32_t>(foreground);
                rows.push_back({std::string(c.what) + (selected ? " in a selection" : ""),
                                [=, this](COrvelSubView& view) {
                                    UseBrush(pen, 0);
                                    g_mainEdit->SetForeColor(foreground);
                                    *value = foreground;
                                    ui().dialogs.push_back(Script(nullptr, "OKBUTTON", [value](QDialog* d) {
                                        *value = As<CDlgColor>(d)->m_color;
                                    }));
                                    Trigger(&view, stroke ? V::IdEditStroke : V::IdEditFill);
                                },
                                [=](ImageBoard& b, CSelection& s) {
                                    if (stroke)
                                        StrokeOf(pen, *value)(b, s);
                                    else
                                        FillOf(pen, *value, 0)(b, s);
                                }});
                if ((c.changes & here) == 0)
                    rows.back().engine = Engine();
            }
            RunOnDepth([setUp = depth.setUp, selected](ImageBoard& b, CSelection& s) {
                if (setUp)
                    setUp(b, s);
                if (selected)
                    Ellipse(b, s);
            }, rows);
        }
    }
}
