// Every command the executor checks, from each of its senders over the
// whole domain the sender can produce: the option dialogs through their own
// controls (every anchor cell in every unit, both ends of every slider and
// edit), the menu items, keys and accelerators, the frame and channel
// commands of the cabinet, the hand tool, and the remembered settings the
// dialogs hand on. What the executor takes changes the document exactly as
// the engine's own call changes a copy of it, in one undo step that brings
// it back; what it refuses changes nothing and leaves no step.

#include "executor_senders_fixture.h"

#include "controls/graphctrl.h"
#include "controls/marginctrl.h"
#include "dialogs/dlgborder.h"
#include "dialogs/dlgbright.h"
#include "dialogs/dlgcolorgraph.h"
#include "dialogs/dlgframeprop.h"
#include "dialogs/dlgimagesize.h"
#include "dialogs/dlglevel.h"
#include "dialogs/dlgpapersize.h"
#include "dialogs/dlgrotate.h"
#include "dialogs/dlgselectpal.h"
#include "dialogs/dlgshadow.h"
#include "editor/cabinets/cabinetframe.h"
#include "editor/mainedit.h"
#include "engine/borderlist.h"
#include "engine/colordepth.h"
#include "engine/palettes.h"
#include "engine/pencode.h"
#include "engine/planetransform.h"
#include "engine/random.h"
#include "engine/tonecurve.h"
#include "engine/undostep.h"
#include "foundation/core/settings.h"

#include <QButtonGroup>
#include <QListWidget>
#include <cstring>
#include <memory>

using namespace dialogcmdtest;
using namespace dlgtest;
using namespace senderstest;

namespace {

// Two colours with an alpha channel: the 1 GiB limit counted at 8 bits for
// the alpha plane refuses what the 1-bit image plane could hold.
void MonoWithAlpha(ImageBoard& d, CSelection& s)
{
    ConvertColorDepth(d, 2, nullptr, 0, 0);
    WithAlpha(d, s);
}

// A second frame, 10 x 6 at (5, 4), current.
void TwoFrames(ImageBoard& d, CSelection&)
{
    d.InsertFrame(false, 1, 1, true);
    d.Create(10, 6, 24, 0x00FF00);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            d.SetPixel(x, y, uint32_t(x * 20 + y * 30));
    CGeoPoint offset(5, 4);
    d.SetFrameOffset(offset);
}

void SetChecked(QAbstractButton* box, bool on)
{
    if (box && box->isChecked() != on)
        Toggle(box);
}

QLineEdit* EditOf(QDialog* d, const char* name)
{
    return d->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// ---- 105 canvas size and 106 image size ----

// What each unit's edits are typed, at 72 dots per inch, to a size other
// than 24 x 16.
const char* const kTyped[6][2] = {{"30", "20"}, {"1", "0.5"}, {"10", "5"}, {"0.5", "0.25"}, {"30", "20"}, {"150", "50"}};

// The size dialogs' edits, unit and keep ratio (off).
void TypeSize(QDialog* d, const char* unitCombo, const char* ratio, int unit, const char* width, const char* height)
{
    SetChecked(ByText(d, ratio), false);
    ChooseRow(d->findChild<QComboBox*>(QString::fromLatin1(unitCombo)), unit);
    TypeInto(EditOf(d, "WIDTH"), QString::fromLatin1(width));
    TypeInto(EditOf(d, "HEIGHT"), QString::fromLatin1(height));
}

// The canvas size dialog typed in the unit; cell -1 leaves the anchor picker
// as it opened.
std::function<int(QDialog*)> CanvasSize(int unit, const char* width, const char* height, int cell, const Sent& sent)
{
    return Script(
        [=](QDialog* d) {
            TypeSize(d, "UNIT", "RATIO2", unit, width, height);
            if (cell >= 0) {
                CMarginCtrl* anchor = d->findChild<CMarginCtrl*>();
                const QPoint centre(anchor->width() * (2 * (cell % 3) + 1) / 6, anchor->height() * (2 * (cell / 3) + 1) / 6);
                QTest::mouseClick(anchor, Qt::LeftButton, {}, centre);
            }
        },
        "OK",
        [sent](QDialog* d) {
            auto* dialog = As<CDlgPaperSize>(d);
            *sent = {dialog->newWidth, dialog->newHeight, dialog->anchorWord};
        });
}

std::function<int(QDialog*)> ImageSize(int unit, const char* width, const char* height, bool resample, const Sent& sent)
{
    return Script(
        [=](QDialog* d) {
            TypeSize(d, "UNITCOMBOBOX", "RATIO", unit, width, height);
            SetChecked(ByText(d, "RES"), resample);
        },
        "OKBUTTON",
        [sent](QDialog* d) {
            auto* dialog = As<CDlgImageSize>(d);
            *sent = {dialog->newWidth, dialog->newHeight, dialog->samplingWord};
        });
}

Engine CanvasSizeOf(const Sent& sent)
{
    return [sent](ImageBoard& b, CSelection&) { b.SetCanvasSize((*sent)[0], (*sent)[1], uint32_t((*sent)[2])); };
}

Engine ScaleOf(const Sent& sent)
{
    return [sent](ImageBoard& b, CSelection&) { b.ScaleImage((*sent)[0], (*sent)[1], uint32_t((*sent)[2])); };
}

} // namespace

// Each of the nine cells in each of the six units, on an image plane with
// its alpha channel: the picker's value and the percent marks go on to the
// engine, which places the picture by them.
TEST_F(ExecutorSenders, CanvasSizeFromEveryAnchorCellInEveryUnit)
{
    std::vector<Row> rows;
    for (int unit = 0; unit < 6; ++unit) {
        for (int cell = 0; cell < 9; ++cell) {
            const int anchor = (1 << (cell % 3)) | (16 << (cell / 3));
            auto sent = std::make_shared<std::vector<int32_t>>();
            const Drive dialog = Dialog(V::IdImagePaperSize, CanvasSize(unit, kTyped[unit][0], kTyped[unit][1], cell, sent));
            rows.push_back({"unit " + std::to_string(unit) + " anchor " + std::to_string(anchor),
                            [=](COrvelSubView& view) {
                                dialog(view);
                                ASSERT_EQ(sent->size(), 3u);
                                EXPECT_EQ((*sent)[2], anchor | (unit == 5 ? CDlgImageSize::kPercent : 0));
                            },
                            CanvasSizeOf(sent)});
        }
    }
    RunAll(WithAlpha, rows);
}

// The anchor remembered from a bottom-right pick, and values a remembered
// setting hands on as the picker and the engine read them: without a left
// or centre bit the picture keeps the right edge, without a top or middle
// bit the bottom.
TEST_F(ExecutorSenders, CanvasSizeOfARememberedAnchor)
{
    std::vector<Row> rows;
    for (const int remembered : {0x44, 0x08, 0x80, 0x77, 0x00}) {
        for (const int unit : {0, 5}) {
            auto sent = std::make_shared<std::vector<int32_t>>();
            const Drive dialog = Dialog(V::IdImagePaperSize, CanvasSize(unit, kTyped[unit][0], kTyped[unit][1], -1, sent));
            rows.push_back({"remembered " + std::to_string(remembered) + " unit " + std::to_string(unit),
                            [=](COrvelSubView& view) {
                                Remember("ResizeAlign", remembered);
                                dialog(view);
                                ASSERT_EQ(sent->size(), 3u);
                                EXPECT_EQ((*sent)[2] & 0xFF, remembered);
                            },
                            CanvasSizeOf(sent)});
        }
    }
    RunAll(nullptr, rows);
}

// A remembered anchor with bits beside a cell's: the picker opens with no
// cell pressed in, OK hands the value on as stored (its percent marks
// only from the unit), the canvas changes as it does for the anchor's low
// byte, and the low byte is what is remembered.
TEST_F(ExecutorSenders, CanvasSizeOfARememberedAnchorWithOtherBits)
{
    const struct {
        int stored, unit;
        std::vector<int> pressed;
        int word;
    } cases[] = {
        {0x122, 0, {}, 0x122}, {0x08, 0, {}, 0x08}, {0x44, 0, {0x44}, 0x44},
        {0x144, 5, {}, 0x30144}, {0x10022, 0, {}, 0x22},
    };
    std::vector<Row> rows;
    for (const auto& c : cases) {
        auto sent = std::make_shared<std::vector<int32_t>>();
        auto pressed = std::make_shared<std::vector<int>>();
        const Drive dialog = Dialog(V::IdImagePaperSize, [=](QDialog* d) {
            *pressed = PressedAnchorCells(d->findChild<CMarginCtrl*>());
            return CanvasSize(c.unit, kTyped[c.unit][0], kTyped[c.unit][1], -1, sent)(d);
        });
        // What places the picture: the anchor's byte and the unit's percent marks.
        const int placement = (c.stored & 0xFF) | (c.unit == 5 ? CDlgImageSize::kPercent : 0);
        const std::string what = "remembered 0x" + QString::number(c.stored, 16).toStdString();
        rows.push_back({what + " unit " + std::to_string(c.unit),
                        [=](COrvelSubView& view) {
                            Remember("ResizeAlign", c.stored);
                            dialog(view);
                            EXPECT_EQ(*pressed, c.pressed);
                            ASSERT_EQ(sent->size(), 3u);
                            EXPECT_EQ((*sent)[2], c.word);
                            EXPECT_EQ(ReadSettingInt(QStringLiteral("Previous"), QStringLiteral("ResizeAlign"), -1),
                                      c.stored & 0xFF);
                        },
                        [=](ImageBoard& b, CSelection&) {
                            b.SetCanvasSize((*sent)[0], (*sent)[1], uint32_t(placement));
                        }});
    }
    RunAll(nullptr, rows);
}

// Each unit, resampled or not, on an image plane with its alpha channel.
TEST_F(ExecutorSenders, ImageSizeInEveryUnitResampledOrNot)
{
    std::vector<Row> rows;
    for (int unit = 0; unit < 6; ++unit) {
        for (const bool resample : {false, true}) {
            auto sent = std::make_shared<std::vector<int32_t>>();
            const Drive dialog = Dialog(V::IdImageSize, ImageSize(unit, kTyped[unit][0], kTyped[unit][1], resample, sent));
            rows.push_back({"unit " + std::to_string(unit) + (resample ? " resampled" : ""),
                            [=](COrvelSubView& view) {
                                dialog(view);
                                ASSERT_EQ(sent->size(), 3u);
                                EXPECT_EQ((*sent)[2], (unit == 5 ? CDlgImageSize::kPercent : 0)
                                                          | (resample ? CDlgImageSize::kResample : 0));
                            },
                            ScaleOf(sent)});
        }
    }
    RunAll(WithAlpha, rows);
}

// Both ends of the size edits on a 4 x 3 picture: a side of 1 and of 65535
// pixels, 70000 percent (2800 pixels) and the widest percentage there is;
// the size the picture has changes nothing.
TEST_F(ExecutorSenders, SizesAtTheEndsOfTheirEdits)
{
    const struct {
        const char* what;
        int unit;
        const char* width;
        const char* height;
        bool taken;
    } ends[] = {
        {"1 x 1", 0, "1", "1", true},
        {"65535 x 1", 0, "65535", "1", true},
        {"1 x 65535", 0, "1", "65535", true},
        {"70000 percent", 5, "70000", "100", true},
        {"1638375 percent", 5, "1638375", "100", true},
        {"the size it has", 0, "4", "3", false},
        {"100 percent", 5, "100", "100", false},
    };
    std::vector<Row> rows;
    for (const auto& e : ends) {
        for (const bool canvas : {true, false}) {
            auto sent = std::make_shared<std::vector<int32_t>>();
            rows.push_back({std::string(canvas ? "canvas " : "image ") + e.what,
                            canvas ? Dialog(V::IdImagePaperSize, CanvasSize(e.unit, e.width, e.height, 0, sent))
                                   : Dialog(V::IdImageSize, ImageSize(e.unit, e.width, e.height, true, sent)),
                            e.taken ? (canvas ? CanvasSizeOf(sent) : ScaleOf(sent)) : Engine()});
        }
    }
    RunAll(nullptr, rows, 4, 3);
}

// A size one plane of the frame cannot have changes neither: two colours
// at 32769 x 32769 are 134 MB, but their alpha channel would pass 1 GiB at
// 8 bits a pixel, as would a true-colour image plane at 65535 x 5462 beside
// its alpha channel worked on. The dialogs count the deepest plane and say
// so; what they hand on the executor takes as the engine does.
TEST_F(ExecutorSenders, SizesThatOnePlaneOfTheFrameCannotHaveAreRefused)
{
    const auto refusedWithWarning = [this](const Drive& dialog) {
        return RefusedWithWarning(dialog, "IDS_SIZE_TOO_LARGE");
    };
    auto sent = std::make_shared<std::vector<int32_t>>();
    RunAll(MonoWithAlpha, {
        {"canvas", refusedWithWarning(Dialog(V::IdImagePaperSize, CanvasSize(0, "32769", "32769", 0, sent))), {}},
        {"image", refusedWithWarning(Dialog(V::IdImageSize, ImageSize(0, "32769", "32769", false, sent))), {}},
        {"both planes can", Dialog(V::IdImagePaperSize, CanvasSize(0, "40", "20", 8, sent)), CanvasSizeOf(sent)},
    }, 8, 8);
    RunAll(AlphaPlane, {
        {"canvas", refusedWithWarning(Dialog(V::IdImagePaperSize, CanvasSize(0, "65535", "5462", 0, sent))), {}},
        {"image", refusedWithWarning(Dialog(V::IdImageSize, ImageSize(0, "65535", "5462", false, sent))), {}},
    }, 8, 8);
}

// The second frame of two at the right end of a canvas as wide as a plane
// may be: a size the frame itself could have, but whose canvas would
// stretch past a plane's side, is refused in its dialog with the size
// message (the dialog stays open); a size that keeps the canvas goes on.
TEST_F(ExecutorSenders, SizesThatStretchTheFramesCanvasPastAPlanesSideAreRefused)
{
    const DocSetup farFrame = [](ImageBoard& d, CSelection& s) {
        TwoFrames(d, s);
        CGeoPoint offset(kMaxPlaneSide - 10, 0);
        d.SetFrameOffset(offset);
    };
    const auto refused = [this](const Drive& dialog) { return RefusedWithWarning(dialog, "IDS_SIZE_TOO_LARGE"); };
    auto sent = std::make_shared<std::vector<int32_t>>();
    // Cells 0 and 2: the picture at the top left (the canvas grows right)
    // and at the top right (it grows left).
    RunAll(farFrame, {
        {"canvas grown right", refused(Dialog(V::IdImagePaperSize, CanvasSize(0, "11", "6", 0, sent))), {}},
        {"canvas grown right, in percent", refused(Dialog(V::IdImagePaperSize, CanvasSize(5, "200", "100", 0, sent))), {}},
        {"image grown about its centre", refused(Dialog(V::IdImageSize, ImageSize(0, "12", "6", false, sent))), {}},
        {"canvas grown left", Dialog(V::IdImagePaperSize, CanvasSize(0, "11", "6", 2, sent)), CanvasSizeOf(sent)},
        {"image shrunk", Dialog(V::IdImageSize, ImageSize(0, "8", "5", true, sent)), ScaleOf(sent)},
    });
}

// ---- 108 brightness and contrast, 109 levels, 110 tone curve ----

namespace {

std::function<int(QDialog*)> Bright(int brightness, int contrast, const Sent& sent)
{
    return Script(
        [=](QDialog* d) {
            TypeInto(SliderOf(d, CDlgBright::kBrightnessSlider)->editBox(), QString::number(brightness));
            TypeInto(SliderOf(d, CDlgBright::kContrastSlider)->editBox(), QString::number(contrast));
        },
        "OKBUTTON",
        [sent](QDialog* d) {
            auto* dialog = As<CDlgBright>(d);
            *sent = {dialog->brightness, dialog->contrast};
        });
}

// The levels dialog opened on remembered values, on a channel row (-1:
// the one it opens on).
std::function<int(QDialog*)> LevelsDialog(int row, const Sent& sent)
{
    return Script(
        [=](QDialog* d) {
            if (row >= 0)
                ChooseRow(d->findChild<QComboBox*>(QStringLiteral("CHANNELCOMBOBOX")), row);
        },
        "OK",
        [sent](QDialog* d) {
            auto* l = As<CDlgLevel>(d);
            *sent = {l->channelMask, l->inputBlack, l->inputMiddle, l->inputWhite, l->outputBlack, l->outputWhite};
        });
}

Engine LevelsOf(const Sent& sent)
{
    return [sent](ImageBoard& b, CSelection&) {
        const std::vector<int32_t>& w = *sent;
        Levels(b, w[0], LevelRecord{w[1], w[2], w[3], w[4], w[5]});
    };
}

void RememberLevels(std::array<int, 5> levels)
{
    const char* keys[] = {"LevelValue1", "LevelValue2", "LevelValue3", "LevelValue4", "LevelValue5"};
    for (size_t i = 0; i < 5; ++i)
        Remember(keys[i], levels[i]);
}

// The tone-curve dialog on a kind (-1: as it opens) and its parameter (none:
// as it opens) and a channel row (-1: as it opens); it hands on the mask and
// the curve.
std::function<int(QDialog*)> CurveDialog(int kind, const char* parameter, int row, const Sent& sent)
{
    return Script(
        [=](QDialog* d) {
            if (row >= 0)
                ChooseRow(d->findChild<QComboBox*>(QStringLiteral("CHANNELCOMBOBOX")), row);
            if (kind >= 0)
                ChooseRow(d->findChild<QComboBox*>(QStringLiteral("GRAPHCOMBOBOX")), kind);
            if (parameter)
                TypeInto(As<CDlgColorGraph>(d)->ParameterSlider()->editBox(), QString::fromLatin1(parameter));
        },
        "OKBUTTON",
        [sent](QDialog* d) {
            auto* g = As<CDlgColorGraph>(d);
            const int length = g->curve->SerializeCurve(nullptr, 0);
            sent->assign(1 + size_t(length + 3) / 4, 0);
            (*sent)[0] = g->channelMask;
            g->curve->SerializeCurve(sent->data() + 1, length);
        });
}

Engine CurveOf(const Sent& sent)
{
    return [sent](ImageBoard& b, CSelection&) {
        ToneCurve curve;
        ASSERT_TRUE(curve.DeserializeCurve(sent->data() + 1, int(sent->size() - 1) * 4));
        uint8_t table[256];
        curve.MakeLookupTable(table);
        ApplyCurve(b, (*sent)[0], table);
    };
}

} // namespace

TEST_F(ExecutorSenders, BrightnessAndContrastAtTheEndsOfTheirSliders)
{
    const std::pair<int, int> ends[] = {{-99, 0}, {100, 0}, {0, -99}, {0, 100}, {100, 100}, {-99, -99}};
    for (const DocSetup& setUp : {DocSetup(), DocSetup(Palette16), DocSetup(AlphaPlane)}) {
        std::vector<Row> rows;
        for (const auto& [brightness, contrast] : ends) {
            auto sent = std::make_shared<std::vector<int32_t>>();
            rows.push_back({std::to_string(brightness) + " " + std::to_string(contrast),
                            Dialog(V::IdImageBrightness, Bright(brightness, contrast, sent)),
                            [sent](ImageBoard& b, CSelection&) { BrightnessContrast(b, (*sent)[0], (*sent)[1], 0); }});
        }
        RunAll(setUp, rows);
    }
}

// Every channel row, and remembered levels at both ends of their range (the
// dialog holds a remembered value to 0..255); on an alpha channel any
// remembered mask, which the engine does not read on one-byte pixels.
TEST_F(ExecutorSenders, LevelsOfEveryChannelAndRememberedMask)
{
    const std::array<int, 5> middle = {50, 127, 200, 20, 230};
    const std::array<std::array<int, 5>, 4> ends = {{{0, 0, 0, 0, 0}, {255, 255, 255, 255, 255}, {0, 127, 255, 255, 0},
                                                     {-40, 127, 300, -5, 999}}};
    for (const DocSetup& setUp : {DocSetup(), DocSetup(Palette16)}) {
        std::vector<Row> rows;
        for (int row = 0; row < 7; ++row) {
            auto sent = std::make_shared<std::vector<int32_t>>();
            const Drive dialog = Dialog(V::IdImageLevel, LevelsDialog(row, sent));
            rows.push_back({"row " + std::to_string(row),
                            [=](COrvelSubView& view) {
                                RememberLevels(middle);
                                dialog(view);
                            },
                            LevelsOf(sent)});
        }
        for (const auto& levels : ends) {
            auto sent = std::make_shared<std::vector<int32_t>>();
            const Drive dialog = Dialog(V::IdImageLevel, LevelsDialog(6, sent));
            rows.push_back({"levels " + std::to_string(levels[0]) + " " + std::to_string(levels[4]),
                            [=](COrvelSubView& view) {
                                RememberLevels(levels);
                                dialog(view);
                            },
                            LevelsOf(sent)});
        }
        RunAll(setUp, rows);
    }
    std::vector<Row> alpha;
    for (const int mask : {0, 0x1000, -1, 0x111, 0x222, 0x001}) {
        auto sent = std::make_shared<std::vector<int32_t>>();
        const Drive dialog = Dialog(V::IdImageLevel, LevelsDialog(-1, sent));
        alpha.push_back({"alpha channel, remembered mask " + std::to_string(mask),
                         [=](COrvelSubView& view) {
                             Remember("LevelChannel", mask);
                             RememberLevels(middle);
                             dialog(view);
                             ASSERT_EQ(sent->size(), 6u);
                             EXPECT_EQ((*sent)[0], mask);
                         },
                         LevelsOf(sent)});
    }
    RunAll(AlphaPlane, alpha);
}

// Every kind at both ends of its parameter's slider, every channel row, and
// on an alpha channel any remembered mask. The line, one saw tooth and a
// spline of its two ends alone keep every value: no step.
TEST_F(ExecutorSenders, ToneCurvesOfEveryKindChannelAndRememberedMask)
{
    struct Parameter {
        const char* text;
        bool keepsEveryValue;
    };
    struct Kind {
        int kind;
        std::vector<Parameter> parameters;
    };
    const Kind kinds[] = {
        {ToneCurve::KindLine, {{nullptr, true}}},
        {ToneCurve::KindElliptic, {{"-99", false}, {"100", false}}},
        {ToneCurve::KindGamma, {{"-99", false}, {"100", false}}},
        {ToneCurve::KindSine, {{"45", false}, {"720", false}}},
        {ToneCurve::KindSaw, {{"1", true}, {"20", false}}},
        {ToneCurve::KindStep, {{"1", false}, {"20", false}}},
        {ToneCurve::KindTriangle, {{"1", false}, {"20", false}}},
        {ToneCurve::KindBSpline, {{nullptr, true}}},
    };
    for (const DocSetup& setUp : {DocSetup(), DocSetup(Palette16)}) {
        std::vector<Row> rows;
        for (const Kind& k : kinds) {
            for (const Parameter& p : k.parameters) {
                auto sent = std::make_shared<std::vector<int32_t>>();
                rows.push_back({"kind " + std::to_string(k.kind) + " " + (p.text ? p.text : ""),
                                Dialog(V::IdImageColor, CurveDialog(k.kind, p.text, 6, sent)),
                                p.keepsEveryValue ? Engine() : CurveOf(sent)});
            }
        }
        for (int row = 0; row < 6; ++row) {
            auto sent = std::make_shared<std::vector<int32_t>>();
            rows.push_back({"gamma on row " + std::to_string(row),
                            Dialog(V::IdImageColor, CurveDialog(ToneCurve::KindGamma, "-60", row, sent)), CurveOf(sent)});
        }
        RunAll(setUp, rows);
    }
    std::vector<Row> alpha;
    for (const int mask : {0, 0x1000, -1, 0x111, 0x100}) {
        auto sent = std::make_shared<std::vector<int32_t>>();
        const Drive dialog = Dialog(V::IdImageColor, CurveDialog(ToneCurve::KindGamma, "70", -1, sent));
        alpha.push_back({"alpha channel, remembered mask " + std::to_string(mask),
                         [=](COrvelSubView& view) {
                             Remember("GraphChannel", mask);
                             dialog(view);
                             ASSERT_FALSE(sent->empty());
                             EXPECT_EQ((*sent)[0], mask);
                         },
                         CurveOf(sent)});
    }
    RunAll(AlphaPlane, alpha);
}

// OK on a dialog as it opens (brightness and contrast 0, the identity
// levels and curve) keeps every value: no step, no modified mark, on every
// depth, on every channel row, and on an alpha plane under a remembered
// mask of the alpha channel (4096), of a palette image too. The smallest
// change the dialogs make, even one that reaches some pixels of one
// channel only, makes its step.
TEST_F(ExecutorSenders, AdjustmentsThatKeepEveryValueMakeNoStep)
{
    std::vector<Depth> depths(std::begin(kDepths), std::end(kDepths));
    depths.push_back({"the alpha plane of 16 colours",
                      [](ImageBoard& d, CSelection& s) {
                          Palette16(d, s);
                          AlphaPlane(d, s);
                      },
                      Values::Greys});
    for (const Depth& depth : depths) {
        SCOPED_TRACE(depth.what);
        ImageBoard probe;
        CSelection none;
        MakePattern(probe, kW, kH);
        if (depth.setUp)
            depth.setUp(probe, none);
        const bool alpha = probe.IsChannelPlane(-1, -1);
        // The dialogs open on what they remember: the white ends at 255 or
        // 254, and on an alpha plane the alpha channel's own mask.
        const auto remembering = [alpha](const char* maskKey, const char* whiteKey, int white, Drive dialog) {
            return [=](COrvelSubView& view) {
                if (alpha)
                    Remember(maskKey, 0x1000);
                Remember(whiteKey, white);
                dialog(view);
            };
        };
        std::vector<Row> unchanged = {
            {"brightness as it opens", Dialog(V::IdImageBrightness, Script(nullptr, "OKBUTTON")), {}}};
        std::vector<Row> changed;
        for (const auto& [brightness, contrast] : {std::pair(1, 0), std::pair(0, 1)}) {
            auto sent = std::make_shared<std::vector<int32_t>>();
            changed.push_back(
                {"brightness " + std::to_string(brightness) + " contrast " + std::to_string(contrast),
                 Dialog(V::IdImageBrightness, Bright(brightness, contrast, sent)),
                 [sent](ImageBoard& b, CSelection&) { BrightnessContrast(b, (*sent)[0], (*sent)[1], 0); }});
        }
        // The channel rows the dialogs offer (-1: the one they open on); an
        // alpha plane has one.
        for (int row = -1; row < (alpha ? 0 : 7); ++row) {
            const std::string on = " on row " + std::to_string(row);
            auto levels = std::make_shared<std::vector<int32_t>>();
            auto curve = std::make_shared<std::vector<int32_t>>();
            unchanged.push_back({"levels as they open" + on,
                                 remembering("LevelChannel", "LevelValue5", 255,
                                             Dialog(V::IdImageLevel, LevelsDialog(row, levels))),
                                 {}});
            unchanged.push_back({"curve as it opens" + on,
                                 remembering("GraphChannel", "GraphEndY", 255,
                                             Dialog(V::IdImageColor, CurveDialog(-1, nullptr, row, curve))),
                                 {}});
            levels = std::make_shared<std::vector<int32_t>>();
            curve = std::make_shared<std::vector<int32_t>>();
            changed.push_back({"output white 254" + on,
                               remembering("LevelChannel", "LevelValue5", 254,
                                           Dialog(V::IdImageLevel, LevelsDialog(row, levels))),
                               LevelsOf(levels)});
            changed.push_back({"curve ending at 254" + on,
                               remembering("GraphChannel", "GraphEndY", 254,
                                           Dialog(V::IdImageColor, CurveDialog(-1, nullptr, row, curve))),
                               CurveOf(curve)});
        }
        // Each in a window of its own, so that the modified mark it leaves is its own.
        for (const Row& row : unchanged) {
            COrvelSubView* view = Open(depth.setUp);
            EXPECT_FALSE(view->canvas()->isModified());
            Run(view, row);
            Close(view);
        }
        RunAll(depth.setUp, changed);
    }
}

// Levels and a tone curve ask only the channels their mask names: on a
// picture without red, whose green and blue values the table moves, the red
// row keeps every value it maps (no step, the image unmodified), and a row
// naming green makes its step. Brightness and contrast name no channel: they
// move what the table moves of any.
TEST_F(ExecutorSenders, AdjustmentsAskOnlyTheChannelsTheirMaskNames)
{
    // Pixels, or a palette's entries, of no red.
    const auto noRed = [](ImageBoard& d) {
        if (d.PaletteCount() > 0) {
            std::vector<PaletteEntry> entries(d.Palette(), d.Palette() + d.PaletteCount());
            for (PaletteEntry& e : entries)
                e.red = 0;
            d.SetPalette(int(entries.size()), entries.data());
            return;
        }
        for (int y = 0; y < d.Height(); ++y)
            for (int x = 0; x < d.Width(); ++x)
                d.SetPixel(x, y, d.GetPixel(x, y) & 0xFFFFFF00u);
    };
    const Depth depths[] = {
        {"24 bits", [=](ImageBoard& d, CSelection&) { noRed(d); }, Values::Words},
        {"32 bits",
         [=](ImageBoard& d, CSelection& s) {
             Deep(d, s);
             noRed(d);
         },
         Values::Words},
        {"16 colours",
         [=](ImageBoard& d, CSelection& s) {
             Palette16(d, s);
             noRed(d);
         },
         Values::Indexes},
        {"256 colours",
         [=](ImageBoard& d, CSelection& s) {
             Palette256(d, s);
             noRed(d);
         },
         Values::Indexes},
    };
    // The rows of the channel list: red, green, red and green.
    constexpr int kRed = 0;
    constexpr int kGreen = 1;
    constexpr int kRedAndGreen = 3;
    for (const Depth& depth : depths) {
        SCOPED_TRACE(depth.what);
        std::vector<Row> unchanged;
        std::vector<Row> changed;
        for (const int row : {kRed, kGreen, kRedAndGreen}) {
            const std::string on = " on row " + std::to_string(row);
            // Both tables keep 0 and move every green and blue value above it.
            auto levels = std::make_shared<std::vector<int32_t>>();
            auto curve = std::make_shared<std::vector<int32_t>>();
            Row level = {"output white 254" + on,
                         [=, this](COrvelSubView& view) {
                             Remember("LevelValue5", 254);
                             Dialog(V::IdImageLevel, LevelsDialog(row, levels))(view);
                         },
                         LevelsOf(levels)};
            Row graph = {"curve ending at 254" + on,
                         [=, this](COrvelSubView& view) {
                             Remember("GraphEndY", 254);
                             Dialog(V::IdImageColor, CurveDialog(-1, nullptr, row, curve))(view);
                         },
                         CurveOf(curve)};
            if (row == kRed) {
                level.engine = graph.engine = Engine();
                unchanged.push_back(level);
                unchanged.push_back(graph);
            } else {
                changed.push_back(level);
                changed.push_back(graph);
            }
        }
        auto sent = std::make_shared<std::vector<int32_t>>();
        changed.push_back({"brightness -1", Dialog(V::IdImageBrightness, Bright(-1, 0, sent)),
                           [sent](ImageBoard& b, CSelection&) { BrightnessContrast(b, (*sent)[0], (*sent)[1], 0); }});
        // Each in a window of its own, so that the modified mark it leaves is its own.
        for (const Row& row : unchanged) {
            COrvelSubView* view = Open(depth.setUp);
            ASSERT_FALSE(view->canvas()->isModified());
            Run(view, row);
            Close(view);
        }
        RunAll(depth.setUp, changed);
    }
}

// ---- 103 shadow, 111 emboss, 102 border ----

namespace {

// The shadow dialog: a type button (-1: as remembered) and the sliders'
// values (none: as remembered).
std::function<int(QDialog*)> Relief(int type, const char* depth, const char* angle, const char* trans, const Sent& sent)
{
    return Script(
        [=](QDialog* d) {
            auto* dialog = As<CDlgShadow>(d);
            if (type >= 0)
                Toggle(dialog->TypeButtons()->button(type));
            const std::pair<int, const char*> values[] = {
                {CDlgShadow::kDepthSlider, depth}, {CDlgShadow::kAngleSlider, angle}, {CDlgShadow::kTransSlider, trans}};
            for (const auto& [id, text] : values) {
                if (text)
                    TypeInto(dialog->Slider(id)->editBox(), QString::fromLatin1(text));
            }
        },
        "OKBUTTON",
        [sent](QDialog* d) {
            auto* s = As<CDlgShadow>(d);
            *sent = {s->type, s->depth, s->angle, s->trans};
        });
}

Engine ReliefOf(bool emboss, const Sent& sent)
{
    return [emboss, sent](ImageBoard& b, CSelection& s) {
        s.BuildMask();
        CGeoRect out;
        const std::vector<int32_t>& w = *sent;
        if (emboss)
            b.DrawEmbossInRect(s.OrderedRect(), &s.mask, w[0], w[1], w[2], w[3], out);
        else
            b.DrawShadowInRect(s.OrderedRect(), &s.mask, w[0], w[1], w[2], w[3], out);
    };
}

std::function<int(QDialog*)> BorderDialog(int row, int slider, bool enlarge, const Sent& sent)
{
    return Script(
        [=](QDialog* d) {
            auto* dialog = As<CDlgBorder>(d);
            QListWidget* list = dialog->BorderList();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(row)).center());
            TypeInto(dialog->WidthSlider()->editBox(), QString::number(slider));
            SetChecked(ByText(d, "ENLARGEIMAGE"), enlarge);
        },
        "OKBUTTON",
        [sent](QDialog* d) {
            auto* b = As<CDlgBorder>(d);
            *sent = {b->borderIndex, b->enlarge, b->borderWidth};
        });
}

// The border around the selection or the plane, the canvas grown to hold
// an enlarged one, as the library draws it.
Engine BorderOf(const Sent& sent)
{
    return [sent](ImageBoard& b, CSelection& s) {
        CBorderList& library = g_mainEdit->m_borderList;
        const int index = (*sent)[0];
        const int scale = (*sent)[2];
        CGeoRect insets;
        ASSERT_TRUE(library.GetInsets(insets, index, scale));
        const CGeoRect plane(0, 0, b.Width(), b.Height());
        const CGeoRect target = s.IsValid() ? s.OrderedRect() : plane;
        CGeoRect inner(target.left + insets.left, target.top + insets.top, target.right - insets.right,
                       target.bottom - insets.bottom);
        if ((*sent)[1]) {
            const CGeoRect grown(target.left - insets.left, target.top - insets.top, target.right + insets.right,
                                 target.bottom + insets.bottom);
            inner = target;
            if (!(grown.left >= 0 && grown.top >= 0 && grown.right <= plane.right && grown.bottom <= plane.bottom)) {
                const CGeoRect canvas = plane | grown;
                b.OffsetCanvas(canvas);
                inner.Offset(-canvas.left, -canvas.top);
                if (s.IsValid())
                    s.Offset(-canvas.left, -canvas.top);
            }
        }
        BoardBorderTarget target2(b);
        library.DrawBorder(target2, index, inner, scale, nullptr, 16);
    };
}

} // namespace

// Each type, both ends of the depth, angle and transparency sliders, and a
// remembered depth below 0; a transparency of 100 draws nothing. A relief
// that changes no pixel (its falloff rounds to nothing, or it falls wholly
// past a small plane's edges) leaves no step and the image unmodified.
TEST_F(ExecutorSenders, ShadowAndEmbossAtTheEndsOfTheirSliders)
{
    enum class Draws { Both, ShadowOnly, Neither };
    for (const bool emboss : {false, true}) {
        const int id = emboss ? V::IdEditEmboss : V::IdEditShadow;
        std::vector<Row> rows;
        std::vector<Row> small;
        const auto row = [&](const std::string& what, int type, const char* depth, const char* angle, const char* trans,
                             Draws draws, int rememberedDepth = 0) {
            auto sent = std::make_shared<std::vector<int32_t>>();
            const Drive dialog = Dialog(id, Relief(type, depth, angle, trans, sent));
            const bool drawn = draws == Draws::Both || (draws == Draws::ShadowOnly && !emboss);
            return Row{what,
                       [=](COrvelSubView& view) {
                           if (rememberedDepth)
                               Remember("ShadowDepth", rememberedDepth);
                           dialog(view);
                       },
                       drawn ? ReliefOf(emboss, sent) : Engine()};
        };
        const auto add = [&](auto&&... args) { rows.push_back(row(args...)); };
        for (int type = 0; type < 4; ++type)
            add("type " + std::to_string(type), type, "6", "30", "1", Draws::Both);
        add("depth 1", 1, "1", "0", "30", Draws::ShadowOnly);
        add("hard depth 1", 0, "1", "0", "30", Draws::Both);
        add("depth 100", 0, "100", "0", "1", Draws::Both);
        add("angle 359", 2, "6", "359", "30", Draws::Both);
        add("transparency 99", 3, "6", "45", "99", Draws::Neither);
        add("hard transparency 99", 0, "6", "45", "99", Draws::Both);
        add("transparency 100", 3, "6", "45", "100", Draws::Neither);
        add("remembered depth -100", 1, nullptr, "200", "1", Draws::Both, -100);
        RunAll(Ellipse, rows, 160, 120);
        // Cast a hundred pixels to the right of a 24 pixel wide plane.
        RunAll(Ellipse, {row("depth 100 past the plane", 0, "100", "0", "1", Draws::Neither)});
    }
}

// The first and the last border of the library, at both ends of the width
// slider, enlarging or not, around the plane and around a selection. A
// border whose insets pass the selection draws nothing there, and one drawn
// again over itself changes no pixel: neither leaves a step.
TEST_F(ExecutorSenders, BordersAtTheEndsOfTheirSlider)
{
    const int last = edit().m_borderList.GetCount() - 1;
    ASSERT_GE(last, 1);
    for (const bool selected : {false, true}) {
        std::vector<Row> rows;
        for (const int index : {0, last}) {
            for (const int slider : {0, 180}) {
                for (const bool enlarge : {false, true}) {
                    auto sent = std::make_shared<std::vector<int32_t>>();
                    const bool draws = !selected || slider == 0 || enlarge;
                    rows.push_back({"border " + std::to_string(index) + " slider " + std::to_string(slider)
                                        + (enlarge ? " enlarged" : ""),
                                    Dialog(V::IdEditBorder, BorderDialog(index, slider, enlarge, sent)),
                                    draws ? BorderOf(sent) : Engine()});
                }
            }
            // Enlarging around a selection within the plane keeps the canvas.
            for (const bool enlarge : {false, true}) {
                if (enlarge && !selected)
                    continue;
                auto sent = std::make_shared<std::vector<int32_t>>();
                const Drive border = Dialog(V::IdEditBorder, BorderDialog(index, 0, enlarge, sent));
                rows.push_back({"border " + std::to_string(index) + (enlarge ? " enlarged" : "") + " drawn twice",
                                [border](COrvelSubView& view) {
                                    border(view);
                                    border(view);
                                },
                                BorderOf(sent)});
            }
        }
        RunAll(selected ? DocSetup(Ellipse) : DocSetup(), rows, 40, 30);
    }
}

// ---- 100 fill and 117 stroke ----

// Every brush kind the word can hold (15: none, as a remembered word hands
// it on), soft edges 0 and 5, with and without a selection, the first and
// last palette entry, and a remembered word with bits no field reads.
TEST_F(ExecutorSenders, FillsAndStrokesOfEveryBrushKind)
{
    constexpr uint32_t kColour = 0x3366CC;
    const auto fill = [this](const std::string& what, int32_t pen, uint32_t colour, int soft) {
        const Drive item = Item(V::IdEditFill);
        return Row{what,
                   [=, this](COrvelSubView& view) {
                       UseBrush(pen, soft);
                       g_mainEdit->SetForeColor(colour);
                       // The colour dialog of the kinds that ask, accepted as it opens.
                       ui().dialogs.push_back(Script(nullptr, "OKBUTTON"));
                       item(view);
                   },
                   FillOf(pen, colour, soft)};
    };
    for (const DocSetup& setUp : {DocSetup(Ellipse), DocSetup()}) {
        std::vector<Row> rows;
        for (int kind = 0; kind < 16; ++kind) {
            const int32_t pen = int32_t(PenCode::Make(kind, 5, 30, EdgeLinear | 0x2000));
            for (const int soft : {0, 5})
                rows.push_back(fill("fill kind " + std::to_string(kind) + " soft " + std::to_string(soft), pen, kColour, soft));
        }
        const int32_t extra = int32_t(uint32_t(PenCode::Make(BrushPen, 3)) | 0x30000000u | PenCode::kFillFlag | 0xC0u);
        rows.push_back(fill("fill of a word with bits no field reads", extra, kColour, 2));
        RunAll(setUp, rows);
    }
    std::vector<Row> palette;
    for (const uint32_t index : {0u, 15u})
        palette.push_back(fill("entry " + std::to_string(index), int32_t(PenCode::Make(BrushBrush, 5, 20)), index, 5));
    RunAll([](ImageBoard& d, CSelection& s) { Palette16(d, s); Ellipse(d, s); }, palette);

    std::vector<Row> strokes;
    for (int kind = 0; kind < 16; ++kind) {
        const int32_t pen = int32_t(PenCode::Make(kind, 3, 30));
        const Drive item = Item(V::IdEditStroke);
        strokes.push_back({"stroke kind " + std::to_string(kind),
                           [=](COrvelSubView& view) {
                               UseBrush(pen, 5);
                               g_mainEdit->SetForeColor(kColour);
                               item(view);
                           },
                           StrokeOf(pen, kColour)});
    }
    RunAll(Ellipse, strokes);
}

// ---- 101 crop, 112 select ----

namespace {

DocSetup Selected(CGeoRect r, int kind = CSelection::KindRect)
{
    return [=](ImageBoard&, CSelection& s) { s.SetRect(r.left, r.top, r.right - 1, r.bottom - 1, kind); };
}

Engine CropOf(CGeoRect r)
{
    return [=](ImageBoard& b, CSelection& s) {
        const CGeoRect c(std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, b.Width()), std::min(r.bottom, b.Height()));
        b.OffsetCanvas(c);
        s.SetRect(0, 0, c.Width() - 1, c.Height() - 1, CSelection::KindRect);
    };
}

} // namespace

// A selection inside the plane, one reaching past its top left (the outline
// moved there), the whole plane and one beside it, which leave nothing to crop.
TEST_F(ExecutorSenders, CropsOfSelectionsInsideAndPastThePlane)
{
    const struct {
        const char* what;
        CGeoRect rect;
        int kind;
        bool taken;
    } crops[] = {
        {"inside", CGeoRect(3, 2, 20, 11), CSelection::KindRect, true},
        {"an ellipse", CGeoRect(4, 3, 17, 12), CSelection::KindEllipse, true},
        {"past the top left", CGeoRect(-3, -2, 10, 8), CSelection::KindRect, true},
        {"past the bottom right", CGeoRect(10, 8, 30, 20), CSelection::KindRect, true},
        {"the whole plane", CGeoRect(0, 0, kW, kH), CSelection::KindRect, false},
        {"around the plane", CGeoRect(-2, -2, kW + 2, kH + 2), CSelection::KindRect, false},
    };
    for (const auto& c : crops)
        RunAll(Selected(c.rect, c.kind), {{c.what, Item(V::IdEditCrop), c.taken ? CropOf(c.rect) : Engine()}});
}

TEST_F(ExecutorSenders, SelectCommandsOfTheEditMenu)
{
    const DocSetup some = Selected(CGeoRect(3, 2, 20, 11), CSelection::KindEllipse);
    RunAll(some, {
        {"all", Item(V::IdSelectAll), [](ImageBoard&, CSelection& s) { s.SetRect(0, 0, kW - 1, kH - 1, CSelection::KindRect); }},
        {"none", Item(V::IdSelectFree), [](ImageBoard&, CSelection& s) { s.Clear(); }},
        {"invert", Item(V::IdSelectReverse), [](ImageBoard&, CSelection& s) { s.Invert(kW, kH); }},
    });
    RunAll(nullptr, {{"all of nothing selected", Item(V::IdSelectAll),
                      [](ImageBoard&, CSelection& s) { s.SetRect(0, 0, kW - 1, kH - 1, CSelection::KindRect); }}});
    // Selected already: Ctrl+A changes nothing, once or twice.
    const Drive all = Item(V::IdSelectAll);
    RunAll(Selected(CGeoRect(0, 0, kW, kH)), {
        {"all of all selected", all, {}},
        {"all of all selected, twice", [all](COrvelSubView& view) { all(view); all(view); }, {}},
    });
    RunAll(some, {{"all twice", [all](COrvelSubView& view) { all(view); all(view); },
                   [](ImageBoard&, CSelection& s) { s.SetRect(0, 0, kW - 1, kH - 1, CSelection::KindRect); }}});
}

// ---- 113 rotate ----

namespace {

// The engine's transform: 10001..10005 as they are, any other value an
// angle in tenths of a degree.
Engine TransformOf(int code)
{
    return [code](ImageBoard& b, CSelection&) { b.Transform(code); };
}

std::function<int(QDialog*)> RotateDialog(const char* degrees)
{
    return Script([=](QDialog* d) { TypeInto(As<CDlgRotate>(d)->AngleSlider()->editBox(), QString::fromLatin1(degrees)); },
                  "OKBUTTON");
}

} // namespace

// Every item, accelerator and key that turns the image, and both ends of
// the rotation dialog's slider, on a plane, on a small frame of two, and on
// a plane with its alpha channel; 0 degrees turns no image.
TEST_F(ExecutorSenders, TurnsOfTheImageFromEveryItemKeyAndTheDialog)
{
    // The plane worked on hidden (the image, or the alpha channel): each
    // plane stays shown or hidden as it was, and so after the undo.
    const DocSetup hiddenImage = [](ImageBoard& d, CSelection& s) {
        WithAlpha(d, s);
        d.SetChannelVisible(0, false);
    };
    const DocSetup hiddenAlpha = [](ImageBoard& d, CSelection& s) {
        AlphaPlane(d, s);
        d.SetChannelVisible(1, false);
    };
    for (const DocSetup& setUp : {DocSetup(), DocSetup(TwoFrames), DocSetup(WithAlpha), hiddenImage, hiddenAlpha}) {
        std::vector<Row> rows = {
            {"90 clockwise", Item(V::IdImageRotate90), TransformOf(kTurnClockwise)},
            {"90 counter-clockwise", Item(V::IdImageRotate90c), TransformOf(kTurnCounterClockwise)},
            {"180", Item(V::IdImageMirror), TransformOf(kTurnHalf)},
            {"flip across", Item(V::IdImageHFlip), TransformOf(kMirrorLeftRight)},
            {"flip down", Item(V::IdImageVFlip), TransformOf(kMirrorTopBottom)},
            {"Ctrl+1", Item(V::IdAcceleratorFirst + 0), TransformOf(10)},
            {"Ctrl+2", Item(V::IdAcceleratorFirst + 1), TransformOf(3590)},
            {"Ctrl+Shift+1", Item(V::IdAcceleratorFirst + 2), TransformOf(100)},
            {"Ctrl+Shift+2", Item(V::IdAcceleratorFirst + 3), TransformOf(3500)},
            {"canvas key Ctrl+Shift+!", [](COrvelSubView& v) { QTest::keyClick(v.canvas(), Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier); },
             TransformOf(100)},
            {"dialog 1", Dialog(V::IdImageRotate, RotateDialog("1")), TransformOf(10)},
            {"dialog 359", Dialog(V::IdImageRotate, RotateDialog("359")), TransformOf(3590)},
            {"dialog 0", Dialog(V::IdImageRotate, RotateDialog("0")), {}},
        };
        RunAll(setUp, rows);
    }
}

// A turn or flip that gives back the same picture (one of one colour, with
// its alpha channel too; one that mirrors across itself) keeps no step; the
// same picture flipped the other way does.
TEST_F(ExecutorSenders, TurnsThatGiveBackTheSamePictureMakeNoStep)
{
    const DocSetup uniform = [](ImageBoard& d, CSelection&) {
        d.Create(12, 12, 24);
        d.Fill(0x336699);
    };
    const DocSetup uniformWithAlpha = [uniform](ImageBoard& d, CSelection& s) {
        uniform(d, s);
        d.AddChannelToCurrent();
        d.Fill(0x80);
        d.ChangeChannel(0);
    };
    // A hidden alpha channel stays hidden: the planes are as saved.
    const DocSetup uniformWithHiddenAlpha = [uniformWithAlpha](ImageBoard& d, CSelection& s) {
        uniformWithAlpha(d, s);
        d.SetChannelVisible(1, false);
    };
    for (const DocSetup& setUp : {uniform, uniformWithAlpha, uniformWithHiddenAlpha}) {
        RunAll(setUp, {
            {"90 clockwise", Item(V::IdImageRotate90), {}},
            {"90 counter-clockwise", Item(V::IdImageRotate90c), {}},
            {"180", Item(V::IdImageMirror), {}},
            {"flip across", Item(V::IdImageHFlip), {}},
            {"flip down", Item(V::IdImageVFlip), {}},
        });
    }
    // Columns mirrored about the middle, rows all different.
    const DocSetup acrossItself = [](ImageBoard& d, CSelection&) {
        d.Create(kW, kH, 24);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                d.SetPixel(x, y, uint32_t(std::min(x, kW - 1 - x) * 16 + y * 0x100));
    };
    RunAll(acrossItself, {
        {"flip across", Item(V::IdImageHFlip), {}},
        {"flip down", Item(V::IdImageVFlip), TransformOf(kMirrorTopBottom)},
    });
}

// With a selection the turn is the floating block's: a fixed selection is
// lifted first (its only step), a floating one turns without a step. Both
// ends of the dialog, 0 included, and the items.
TEST_F(ExecutorSenders, TurnsOfASelectionFromTheItemsAndTheDialog)
{
    const dialogcmdtest::Prepare fixed = [](COrvelCmd& canvas) {
        canvas.selection().SetRect(3, 2, 14, 10, CSelection::KindEllipse);
        canvas.toggleOutline(canvas.selection(), true);
    };
    const dialogcmdtest::Prepare floating = [fixed](COrvelCmd& canvas) {
        fixed(canvas);
        canvas.floatSelection(true, CGeoPoint(3, 2));
    };
    const struct {
        const char* what;
        std::function<void(COrvelSubView&)> send;
        int word;
    } turns[] = {
        {"90 clockwise", [](COrvelSubView& v) { Trigger(&v, V::IdImageRotate90); }, RotateQuarter},
        {"flip across", [](COrvelSubView& v) { Trigger(&v, V::IdImageHFlip); }, FlipHorizontal},
        {"Ctrl+2", [](COrvelSubView& v) { Trigger(&v, V::IdAcceleratorFirst + 1); }, RotateOne},
        {"dialog 0", nullptr, 0},
        {"dialog 359", nullptr, 3590},
    };
    for (const auto& setup : {fixed, floating}) {
        for (const auto& t : turns) {
            SCOPED_TRACE(t.what);
            COrvelSubView* view = Window(setup, kW, kH);
            COrvelSubView* twin = Twin(setup, kW, kH);
            const DocState before = Observe(*view->canvas());
            const bool lifted = !view->canvas()->hasFloatingSelection();
            if (t.send) {
                t.send(*view);
            } else {
                ui().dialogs.push_back(RotateDialog(t.word == 0 ? "0" : "359"));
                Trigger(view, V::IdImageRotate);
            }
            COrvelCmd& other = *twin->canvas();
            if (!other.hasFloatingSelection())
                other.floatSelection(true, other.selection().OrderedRect().TopLeft());
            other.rotateSelection(t.word);
            const DocState after = Observe(*view->canvas());
            EXPECT_EQ(after, Observe(other));
            EXPECT_TRUE(after.floating);
            EXPECT_EQ(after.undoCount, before.undoCount + (lifted ? 1 : 0));
            if (lifted) {
                EXPECT_EQ(after.undoName, QStringLiteral("MoveBlock"));
                Trigger(view, V::IdEditUndo);
                EXPECT_EQ(Observe(*view->canvas()), before);
            }
            Close(view);
            Close(twin);
        }
    }
}

// ---- 104 colour models ----

namespace {

// The palette selection dialog on a source (its radio button's name) and,
// with several frames, all of them (each its own palette, or one for all)
// or this one; it hands on the count, the flags and the palette, when there
// is one.
std::function<int(QDialog*)> PaletteDialog(const char* source, bool allFrames, bool onePalette, const Sent& sent)
{
    return Script(
        [=](QDialog* d) {
            QTest::mouseClick(d->findChild<QRadioButton*>(QString::fromLatin1(source)), Qt::LeftButton, {},
                              QPoint(6, 7));
            auto* frames = d->findChild<QCheckBox*>(QStringLiteral("ALLFRAME"));
            if (frames->isEnabled())
                SetChecked(frames, allFrames);
            auto* shared = d->findChild<QCheckBox*>(QStringLiteral("GLOBALPALETTE"));
            if (shared->isEnabled())
                SetChecked(shared, onePalette);
        },
        "OKBUTTON",
        [sent](QDialog* d) {
            auto* dialog = As<CDlgSelectPal>(d);
            *sent = {dialog->colorCount, dialog->resultFlags};
            for (int i = 0; dialog->palette() && i < dialog->colorCount; ++i)
                sent->push_back(int32_t(dialog->palette()[i].Color()));
        });
}

Engine ColourModelOf(const Sent& sent)
{
    return [sent](ImageBoard& b, CSelection&) {
        std::vector<PaletteEntry> palette;
        for (size_t i = 2; i < sent->size(); ++i)
            palette.push_back(PaletteEntry::FromColor(uint32_t((*sent)[i])));
        ConvertColorDepth(b, (*sent)[0], palette.empty() ? nullptr : palette.data(), (*sent)[1], 0);
    };
}

// A grey first frame beside a true-colour second one, the first current.
void GreyBesideTrueColour(ImageBoard& d, CSelection& s)
{
    d.InsertFrame(false, 1, 1, true);
    for (int y = 0; y < d.Height(); ++y)
        for (int x = 0; x < d.Width(); ++x)
            d.SetPixel(x, y, uint32_t(x * 9) | uint32_t(y * 5) << 8 | 0x400000);
    d.GotoFrame(0, 0);
    Grey(d, s);
}

} // namespace

// 256 colours of a grey image keep its ramp unless a palette is chosen: a
// computed one for this frame changes nothing and makes no step; one for
// all frames converts the true-colour frame beside it.
TEST_F(ExecutorSenders, ColourModelsOfAFrameThatHasTheCountAlready)
{
    auto computed = std::make_shared<std::vector<int32_t>>();
    auto windows = std::make_shared<std::vector<int32_t>>();
    RunAll(Grey, {
        {"256 computed colours", Dialog(V::IdImage256Color, PaletteDialog("ORDER", false, false, computed)), {}},
        {"256 Windows colours", Dialog(V::IdImage256Color, PaletteDialog("WINDOW", false, false, windows)),
         ColourModelOf(windows)},
    });
    auto thisFrame = std::make_shared<std::vector<int32_t>>();
    auto eachFrame = std::make_shared<std::vector<int32_t>>();
    auto onePalette = std::make_shared<std::vector<int32_t>>();
    RunAll(GreyBesideTrueColour, {
        {"this frame", Dialog(V::IdImage256Color, PaletteDialog("ORDER", false, false, thisFrame)), {}},
        {"all frames, each its own palette", Dialog(V::IdImage256Color, PaletteDialog("ORDER", true, false, eachFrame)),
         ColourModelOf(eachFrame)},
        {"all frames, one palette", Dialog(V::IdImage256Color, PaletteDialog("ORDER", true, true, onePalette)),
         ColourModelOf(onePalette)},
    });
}

// ---- 114 palettes ----

namespace {

// What a built-in palette item hands on: the table's entries, at most the
// 16 colours of a small palette.
Engine BuiltinOf(BuiltinPaletteKind table)
{
    return [table](ImageBoard& b, CSelection&) {
        const int count = b.PaletteCount();
        const BuiltinPaletteKind kind = count > 16 ? table : Palette16Colors;
        std::vector<PaletteEntry> entries(size_t(BuiltinPaletteSize(kind)));
        int written = BuiltinPalette(kind, entries.data(), int(entries.size()));
        if (kind == Palette16Colors)
            written = std::min(written, count);
        b.SetPalette(written, entries.data());
    };
}

} // namespace

TEST_F(ExecutorSenders, PalettesOfTheItemsAndThePaletteEditor)
{
    for (const DocSetup& setUp : {DocSetup(Palette16), DocSetup(Palette256)}) {
        RunAll(setUp, {
            {"Windows", Item(V::IdPaletteWindows), BuiltinOf(PaletteWindows)},
            {"Macintosh", Item(V::IdPaletteMac), BuiltinOf(PaletteMacintosh)},
            {"Web", Item(V::IdPaletteWeb), BuiltinOf(PaletteWeb)},
            // OK on the palette as it is changes nothing: no step.
            {"editor, as it opens", Dialog(V::IdPaletteEdit, Script(nullptr, "OKBUTTON")), {}},
        });
    }
    // The palette an item gives, on an image that has it already: no step.
    const DocSetup windows = [](ImageBoard& d, CSelection& s) {
        Palette256(d, s);
        BuiltinOf(PaletteWindows)(d, s);
    };
    RunAll(windows, {
        {"Windows again", Item(V::IdPaletteWindows), {}},
        {"Macintosh", Item(V::IdPaletteMac), BuiltinOf(PaletteMacintosh)},
    });
}

// ---- 107 frames, 115 channels, 116 frame shift ----

namespace {

std::function<int(QDialog*)> FrameDialog(const char* delay, const Sent& sent)
{
    return Script([=](QDialog* d) { TypeInto(EditOf(d, "DelayTimeEdit"), QString::fromLatin1(delay)); }, "OKBUTTON",
                  [sent](QDialog* d) {
                      const FramePropRecord& r = As<CDlgFrameProp>(d)->record;
                      sent->assign(sizeof r / 4, 0);
                      std::memcpy(sent->data(), &r, sizeof r);
                  });
}

Drive Cabinet(int id, int argument)
{
    return [id, argument](COrvelSubView&) { g_mainEdit->FrameCommand(id, argument); };
}

} // namespace

// The frame items and the frame cabinet's commands (its copy bit is 8),
// and both ends of the frame dialog's delay; a frame that is not there, or
// a move past the last, changes nothing.
TEST_F(ExecutorSenders, FrameStepsOfTheItemsTheCabinetAndTheDialog)
{
    std::vector<Row> rows = {
        {"before", Item(V::IdFrameBefore), [](ImageBoard& b, CSelection&) { b.GotoFrame(0, 0); }},
        {"add", Item(V::IdFrameAdd), [](ImageBoard& b, CSelection&) { b.InsertFrame(false, 2, 1, true); }},
        {"add a copy", Item(V::IdFrameAddCopy), [](ImageBoard& b, CSelection&) { b.InsertFrame(true, 2, 1, true); }},
        {"delete", Item(V::IdFrameDelete), [](ImageBoard& b, CSelection&) { b.DeleteFrame(); }},
        {"backward", Item(V::IdFrameMoveBackward), [](ImageBoard& b, CSelection&) { b.MoveFrameBackward(); }},
        {"cabinet add a copy", Cabinet(CCabinetFrame::FrameAdd, 8),
         [](ImageBoard& b, CSelection&) { b.InsertFrame(true, 2, 1, true); }},
        {"cabinet add", Cabinet(CCabinetFrame::FrameAdd, 0), [](ImageBoard& b, CSelection&) { b.InsertFrame(false, 2, 1, true); }},
        {"cabinet go to 0", Cabinet(CCabinetFrame::FrameGoto, 0), [](ImageBoard& b, CSelection&) { b.GotoFrame(0, 0); }},
        {"cabinet go to 5", Cabinet(CCabinetFrame::FrameGoto, 5), {}},
        {"cabinet forward past the last", Cabinet(CCabinetFrame::FrameForward, 8), {}},
        {"cabinet backward", Cabinet(CCabinetFrame::FrameBackward, 8), [](ImageBoard& b, CSelection&) { b.MoveFrameBackward(); }},
    };
    for (const char* delay : {"0", "100000"}) {
        auto sent = std::make_shared<std::vector<int32_t>>();
        rows.push_back({std::string("properties, delay ") + delay, Dialog(V::IdFrameProperty, FrameDialog(delay, sent)),
                        [sent](ImageBoard& b, CSelection&) {
                            FramePropRecord r;
                            std::memcpy(&r, reinterpret_cast<const char*>(sent->data()), sizeof r);
                            b.FrameProperties(r, true, -1);
                        }});
    }
    // The dialog's OK writes the disposal as left in place (4) or restored
    // (8): a frame of disposal 0 changes, one left in place does not.
    const Engine asOpened = [](ImageBoard& b, CSelection&) {
        FramePropRecord r;
        b.FrameProperties(r, false, -1);
        r.disposal = 4;
        b.FrameProperties(r, true, -1);
    };
    const auto ok = Dialog(V::IdFrameProperty, Script(nullptr, "OKBUTTON"));
    rows.push_back({"properties as opened, disposal 0", ok, asOpened});
    RunAll(TwoFrames, rows);
    RunAll([](ImageBoard& d, CSelection& s) { TwoFrames(d, s); d.SetDisposal(4); },
           {{"properties as opened, left in place", ok, {}}});
    // Worked on, the alpha plane takes the frame's timing: a delay of its own
    // is a change, the frame's none.
    for (const bool ownDelay : {false, true}) {
        const DocSetup alphaWorkedOn = [ownDelay, asOpened](ImageBoard& d, CSelection& s) {
            WithAlpha(d, s);
            d.SetDisposal(4);
            d.ChangeChannel(1);
            asOpened(d, s);
            if (ownDelay) {
                d.ChangeChannel(0);
                d.SetFrameDelay(d.Delay() + 7);
                d.ChangeChannel(1);
            }
        };
        RunAll(alphaWorkedOn, {{ownDelay ? "properties as opened, the alpha plane's delay its own"
                                         : "properties as opened, the alpha plane's delay the frame's",
                                ok, ownDelay ? asOpened : Engine()}});
    }
}

// The channel items and the cabinet's channel commands on a plane with and
// without an alpha channel; hiding and showing make no step.
TEST_F(ExecutorSenders, ChannelStepsOfTheItemsAndTheCabinet)
{
    RunAll(nullptr, {
        {"insert", Item(V::IdChannelInsertAlpha), [](ImageBoard& b, CSelection&) { b.AddChannelToCurrent(); }},
        {"cabinet insert", [](COrvelSubView&) { g_mainEdit->ChannelCommand(ChannelCmdAdd, 1); },
         [](ImageBoard& b, CSelection&) { b.AddChannelToCurrent(); }},
        {"cabinet delete without one", [](COrvelSubView&) { g_mainEdit->ChannelCommand(ChannelCmdDelete, 1); }, {}},
    });
    RunAll(WithAlpha, {
        {"delete", Item(V::IdChannelDeleteAlpha), [](ImageBoard& b, CSelection&) { b.DeleteChannel(); }},
        {"alpha active", Item(V::IdChannelAlphaActive), [](ImageBoard& b, CSelection&) { b.ChangeChannel(1); }},
        {"cabinet alpha row", [](COrvelSubView&) { g_mainEdit->ChannelCommand(ChannelCmdActivate, 1); },
         [](ImageBoard& b, CSelection&) { b.ChangeChannel(1); }},
        {"cabinet image row, current already", [](COrvelSubView&) { g_mainEdit->ChannelCommand(ChannelCmdActivate, 0); }, {}},
    });
    COrvelSubView* view = Open(WithAlpha);
    Run(view, {"hide the alpha channel", Item(V::IdChannelShowAlpha),
               [](ImageBoard& b, CSelection&) { b.SetChannelVisible(1, false); }, false});
    Close(view);
}

// The hand tool's Ctrl+drag of the current frame of two, right and down,
// and past the top left, where the other frame moves instead; a drag back
// to where it began makes no step.
TEST_F(ExecutorSenders, FrameShiftsOfTheHandTool)
{
    const auto drag = [](QPoint by) {
        return [by](COrvelSubView& view) {
            COrvelCmd& canvas = *view.canvas();
            g_mainEdit->m_drawTool = COrvelCmd::ToolHand;
            for (int notice = 0; notice < 3; ++notice)
                canvas.toolStateChanged(notice, COrvelCmd::ToolHand);
            QWidget* viewport = canvas.viewport();
            const QPoint from = canvastest::ViewPixel(canvas, 5, 3);
            testmouse::Press(viewport, from, Qt::LeftButton, Qt::ControlModifier);
            testmouse::Send(viewport, QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
            testmouse::Send(viewport, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton,
                            Qt::ControlModifier);
        };
    };
    RunAll(TwoFrames, {
        {"right and down", drag(QPoint(3, 2)), canvastest::ShiftedBy(3, 2)},
        {"past the top left", drag(QPoint(-7, -6)), canvastest::ShiftedBy(-7, -6)},
        {"nowhere", drag(QPoint(0, 0)), {}},
    });
}
