// Every gesture of every tool and every canvas command that can change
// nothing, on every depth a user can work on, through the real image window:
// where no pixel changed and the same pixels stay selected, no undo step
// stays, the oldest of a full list of ten is still there and the modified
// mark is as it was; where something changed, exactly one step, which undo
// takes back.

#include "canvas_tools_fixture.h"
#include "../executor_senders_fixture.h"

#include "editor/subview.h"
#include "engine/pencode.h"
#include "engine/undostep.h"
#include "foundation/core/pathutil.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <optional>

namespace {

using senderstest::Depth;
using senderstest::kDepths;
using senderstest::Values;

// Bits of the depths of kDepths, in their order.
enum : unsigned { Bit1 = 1, Bit4 = 2, Palette8 = 4, Grey8 = 8, Rgb24 = 16, Rgb32 = 32, Alpha = 64 };
constexpr unsigned kWords = Rgb24 | Rgb32;
constexpr unsigned kGreys = Grey8 | Alpha;
constexpr unsigned kEverywhere = 127;

// The plane a row starts on: the pattern with a band of background from
// column 40 on, or background all over.
enum class Plane { Band, Blank };
// The selection it starts with: on the pattern, in the band (a rectangle or
// an ellipse), a mask on the pattern, wholly off the image, the whole plane.
enum class Selected { None, Picture, Band, BandEllipse, Mask, OffImage, Whole };

struct Row {
    std::string what;
    Plane plane;
    Selected selected;
    std::function<void()> act;
    // The step left where the row changes something; none: it changes nothing.
    const char* step;
    // The depths where it changes something (the others: nothing).
    unsigned changesOn = kEverywhere;
    // Whether the change marks the image modified (a selection's does not).
    bool marks = true;
};

// Every plane's pixels and palette, and the selection in the form it has.
struct Look {
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<std::vector<uint32_t>> palettes;
    int kind = 0;
    CGeoRect rect;
    QImage mask;
    bool floating = false;

    bool operator==(const Look&) const = default;
};

class CanvasNoChange : public CanvasToolTest {
protected:
    static constexpr int kBand = 40;

    Look LookNow()
    {
        Look l;
        ImageBoard& d = Document();
        d.StorePlane();
        for (int i = 0; i < d.PlaneCount(); ++i) {
            const PlaneRecord& r = *d.Plane(i);
            l.pixels.push_back(r.pixels);
            std::vector<uint32_t> palette;
            for (int k = 0; k < r.paletteCount; ++k)
                palette.push_back(r.PaletteColor(uint32_t(k)));
            l.palettes.push_back(palette);
        }
        const CSelection& s = m_canvas->selection();
        l.kind = s.kind;
        l.rect = s.rect;
        l.mask = s.mask;
        l.floating = s.IsFloating();
        return l;
    }

    // The row's document on the depth, set up without a step and unmodified.
    void Prepare(const Depth& depth, const Row& row)
    {
        NewImageRecord record;
        record.width = kWidth;
        record.height = kHeight;
        record.colorBits = 24;
        m_canvas->initDocument(CDocumentSource::blank(&record));
        canvastest::MakePattern(Document(), kWidth, kHeight);
        CSelection none;
        if (depth.setUp)
            depth.setUp(Document(), none);
        CGeoRect background(row.plane == Plane::Blank ? 0 : kBand, 0, kWidth, kHeight);
        Document().DrawRectangle(background, PenCode::kEraser, Document().GetBackgroundIndex(-1), true);
        CSelection& s = m_canvas->selection();
        m_canvas->toggleOutline(s, false);
        s.Clear();
        switch (row.selected) {
        case Selected::None:
            break;
        case Selected::Picture:
            s.SetRect(5, 5, 25, 20, CSelection::KindRect);
            break;
        case Selected::Band:
            s.SetRect(44, 4, 55, 30, CSelection::KindRect);
            break;
        case Selected::BandEllipse:
            s.SetRect(44, 4, 55, 30, CSelection::KindEllipse);
            break;
        case Selected::Mask: {
            CSelection ellipse;
            ellipse.SetRect(5, 5, 30, 25, CSelection::KindEllipse);
            ellipse.BuildMask();
            s.SetMask(ellipse.mask, ellipse.OrderedRect());
            break;
        }
        case Selected::OffImage:
            s.SetRect(kWidth + 10, kHeight + 5, kWidth + 20, kHeight + 12, CSelection::KindRect);
            break;
        case Selected::Whole:
            s.SetRect(0, 0, kWidth - 1, kHeight - 1, CSelection::KindRect);
            break;
        }
        if (s.IsValid())
            m_canvas->toggleOutline(s, true);
        m_canvas->refreshAfterResize();
        m_canvas->markAllChanged(false);
        m_canvas->stateChanged();
        m_values = depth.values;
        Hover({-50, -50});
    }

    // A value of the plane other than pixel (10, 10)'s, as the colour
    // cabinet hands it on there.
    uint32_t Ink()
    {
        const uint32_t v = Document().GetPixel(10, 10);
        switch (m_values) {
        case Values::Indexes:
            return v == 1 ? 0 : 1;
        case Values::Greys:
            return (v & 0xFF) == 0x20 ? 0x606060 : 0x202020;
        case Values::Words:
            break;
        }
        return (v & 0xFFFFFF) == 0x2040C0 ? 0x102030 : 0x2040C0;
    }

    void Pen(uint32_t word)
    {
        edit().SetBrushFlag(int(word));
        edit().SetBrushType(int(word & 0xFF000000u));
    }

    // Ten real steps, the oldest of them a "Stamp".
    void FillUndoList()
    {
        Document().PushUndo(UndoIdStamp, UndoPixels);
        for (int i = 1; i < 10; ++i)
            Document().PushUndo(UndoIdFillArea, UndoPixels);
        ASSERT_EQ(Document().UndoCount(), 10);
    }

    // Whether the oldest step is still the first of the ten.
    bool OldestStays()
    {
        CGeoRect dirty;
        while (Document().UndoCount() > 1)
            Document().Undo(dirty);
        QString name;
        Document().GetUndoName(name);
        return name == QLatin1String("Stamp");
    }

    void Command(int id)
    {
        QAction* action = m_view->commands().action(id);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    void Run(const Depth& depth, unsigned depthBit, const Row& row)
    {
        SCOPED_TRACE(row.what);
        Prepare(depth, row);
        FillUndoList();
        ASSERT_FALSE(m_canvas->isModified());
        const Look before = LookNow();
        const int64_t top = Document().TopUndoSerial();
        row.act();
        if (!row.step || !(row.changesOn & depthBit)) {
            EXPECT_TRUE(LookNow() == before) << "the pixels or the selection changed";
            EXPECT_EQ(Document().TopUndoSerial(), top) << m_canvas->undoName().toStdString();
            EXPECT_EQ(Document().UndoCount(), 10);
            EXPECT_FALSE(m_canvas->isModified());
            EXPECT_TRUE(OldestStays());
            return;
        }
        EXPECT_NE(Document().TopUndoSerial(), top);
        EXPECT_EQ(m_canvas->undoName().toStdString(), row.step);
        EXPECT_EQ(Document().UndoCount(), 10);
        EXPECT_EQ(m_canvas->isModified(), row.marks);
        m_canvas->undoLast();
        EXPECT_TRUE(LookNow() == before) << "undo did not give back the pixels and the selection";
        EXPECT_EQ(Document().UndoCount(), 9);
    }

    Values m_values = Values::Words;
};

TEST_F(CanvasNoChange, WhatChangesNothingLeavesNoStepOnEveryDepth)
{
    using Points = std::vector<CGeoPoint>;
    using Keys = Qt::KeyboardModifiers;
    const Keys none;
    const Keys shift = Qt::ShiftModifier;
    const Keys alt = Qt::AltModifier;
    const Keys ctrl = Qt::ControlModifier;
    // The tool, the pen 3 wide in a colour pixel (10, 10) has not, then a
    // press at the first point with the keys, moves through the others and
    // the release at the last: a click for one point.
    const auto gesture = [this](int id, Keys keys, Points points, uint32_t pen = PenCode::Make(BrushPen, 3)) {
        return [this, id, keys, points, pen] {
            UseTool(id);
            Pen(pen);
            SetColors(Ink());
            Hover(points.front(), keys);
            if (points.size() == 1)
                Click(points.front(), Qt::LeftButton, keys);
            else
                Drag(points, keys);
        };
    };
    // A selection gesture, which lifts nothing.
    const auto select = [gesture, this](int id, Keys keys, Points points) {
        return [this, act = gesture(id, keys, points)] {
            act();
            EXPECT_FALSE(m_canvas->selection().IsFloating());
        };
    };
    // Clicks of a figure, then what ends it.
    const auto figure = [this](int id, Points clicks, std::function<void()> end) {
        return [this, id, clicks, end] {
            UseTool(id);
            Pen(PenCode::Make(BrushPen, 3));
            SetColors(Ink());
            for (const CGeoPoint& p : clicks)
                Click(p);
            end();
        };
    };
    // The bucket's clicks in a fill kind and a colour (for both ends of a
    // gradient), the region the band's pixels alone.
    const auto bucket = [this](int mode, std::function<uint32_t()> colour, Points clicks) {
        return [this, mode, colour, clicks] {
            UseTool(COrvelCmd::ToolBucket);
            Pen(PenCode::Make(BrushPen, 3));
            edit().SetTolerance(0);
            edit().SetBucketMode(mode);
            SetColors(colour(), colour());
            for (const CGeoPoint& p : clicks)
                Click(p);
            edit().SetBucketMode(800);
        };
    };
    // The band's value as the colour cabinet hands it on: a grey plane's as
    // a grey colour word.
    const auto band = [this] {
        const uint32_t v = Document().GetPixel(50, 20);
        return m_values == Values::Greys ? (v & 0xFF) * 0x010101u : v;
    };
    const auto command = [this](int id) { return [this, id] { Command(id); }; };
    const auto doubleClick = [this](const CGeoPoint& p) { return [this, p] { DoubleClick(p); }; };
    const Points margin = {{-40, -30}, {-20, -30}};
    const Points stroke = {{10, 10}, {20, 14}, {30, 20}};

    const std::vector<Row> rows = {
        // Painting tools.
        {"a filled rectangle click", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolRectFilled, none, {{10, 10}}), nullptr},
        {"a filled ellipse click", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolEllipseFilled, none, {{10, 10}}), nullptr},
        {"an outlined ellipse click", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolEllipse, none, {{10, 10}}), nullptr},
        {"a filled rectangle drag along a row", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolRectFilled, none, {{10, 10}, {25, 10}}), nullptr},
        {"a filled rectangle drag along a column", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolRectFilled, none, {{10, 10}, {10, 25}}), nullptr},
        {"a filled rectangle drag wholly in the margin", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolRectFilled, none, {{-30, -20}, {-10, -5}}), nullptr},
        {"an outlined rectangle drag", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolRect, none, {{10, 10}, {30, 20}}), "DrawRectangle"},
        {"a filled ellipse drag", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolEllipseFilled, none, {{5, 5}, {30, 25}}), "DrawEllipse"},
        {"a pen click far in the margin", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolBrush, none, {margin[0]}), nullptr},
        {"a spray click far in the margin", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolBrush, none, {margin[0]}, PenCode::Make(BrushSpray, 9)), nullptr},
        {"a smudge click", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolBrush, none, {{10, 10}}, PenCode::Make(BrushSmudge, 10)), nullptr},
        {"a pen drag", Plane::Band, Selected::None, gesture(COrvelCmd::ToolBrush, none, stroke), "DrawBrush"},
        // The tone kinds change nothing on a byte a pixel or less, blur
        // nothing on a palette, a transparency of 100 nothing where it
        // blends (a palette's indexes are written whole); on 1 and 4 bits a
        // stroke paints with the pen.
        {"a burn drag", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolBrush, none, stroke, PenCode::Make(BrushBurn, 10, 40)), "DrawBrush",
         kWords | Bit1 | Bit4},
        {"a blur drag", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolBrush, none, stroke, PenCode::Make(BrushBlur, 10)), "DrawBrush",
         kWords | kGreys | Bit1 | Bit4},
        {"a brush drag at a transparency of 100", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolBrush, none, stroke, PenCode::Make(BrushBrush, 10, 100)), "DrawBrush",
         Bit1 | Bit4 | Palette8},
        {"an eraser drag over the background", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolBrush, none, {{45, 10}, {50, 20}, {55, 30}},
                 PenCode::Make(BrushPen, 5) | PenCode::kBackgroundFlag),
         nullptr},
        {"a flood fill of a region in its own colour", Plane::Band, Selected::None,
         bucket(800, band, {{50, 20}}), nullptr},
        {"a flood fill", Plane::Band, Selected::None, bucket(800, [this] { return Ink(); }, {{10, 10}}), "BucketFill"},
        {"a gradient of a region's own colour", Plane::Band, Selected::None,
         bucket(801, band, {{45, 10}, {55, 30}}), nullptr},
        {"text wholly in the margin", Plane::Band, Selected::None,
         [this, gesture] {
             m_canvas->setTextAndFont(QFont(), QStringLiteral("Ab"));
             gesture(COrvelCmd::ToolText, {}, {{-200, -100}})();
         },
         nullptr},
        {"a paste placed far in the margin", Plane::Band, Selected::None,
         [this, gesture] {
             QImage picture(4, 4, QImage::Format_RGB32);
             picture.fill(Qt::red);
             QGuiApplication::clipboard()->setImage(picture);
             gesture(COrvelCmd::ToolPlacePaste, {}, {{-40, -40}})();
         },
         nullptr},
        {"a polyline far in the margin", Plane::Band, Selected::None,
         figure(COrvelCmd::ToolPolyline, margin, doubleClick({-30, -10})), nullptr},
        {"a polyline far in the margin ended by a right click", Plane::Band, Selected::None,
         figure(COrvelCmd::ToolPolyline, margin, [this] { Click({-30, -10}, Qt::RightButton); }), nullptr},
        {"a polyline far in the margin ended by another tool", Plane::Band, Selected::None,
         figure(COrvelCmd::ToolPolyline, margin, [this] { UseTool(COrvelCmd::ToolBrush); }), nullptr},
        {"a polyline far in the margin ended by the window's finish", Plane::Band, Selected::None,
         figure(COrvelCmd::ToolPolyline, margin, [this] { m_view->finishPolyTool(); }), nullptr},
        {"a polyline", Plane::Band, Selected::None,
         figure(COrvelCmd::ToolPolyline, {{10, 10}, {30, 20}}, doubleClick({30, 30})), "DrawPolyline"},
        {"a polygon far in the margin", Plane::Band, Selected::None,
         figure(COrvelCmd::ToolPolygon, margin, doubleClick({-30, -10})), nullptr},

        // Selection tools.
        {"a Shift click with no drag on a rectangle selection", Plane::Band, Selected::Picture,
         select(COrvelCmd::ToolSelectRect, shift, {{10, 10}}), nullptr},
        {"an Alt click with no drag outside a mask selection", Plane::Band, Selected::Mask,
         select(COrvelCmd::ToolSelectRect, alt, {{50, 30}}), nullptr},
        {"an Alt click with no drag inside a mask selection", Plane::Band, Selected::Mask,
         select(COrvelCmd::ToolSelectEllipse, alt, {{17, 15}}), nullptr},
        {"a Shift drag inside the selection", Plane::Band, Selected::Picture,
         select(COrvelCmd::ToolSelectEllipse, shift, {{8, 8}, {15, 12}, {20, 16}}), nullptr},
        {"a free-hand Shift drag inside the selection", Plane::Band, Selected::Picture,
         select(COrvelCmd::ToolSelectFree, shift, {{8, 8}, {20, 8}, {14, 16}}), nullptr},
        {"an Alt drag away from the selection", Plane::Band, Selected::Picture,
         select(COrvelCmd::ToolSelectRect, alt, {{35, 25}, {50, 35}}), nullptr},
        {"a wizard Shift click inside the region selected", Plane::Blank, Selected::Whole,
         select(COrvelCmd::ToolSelectWizard, shift, {{30, 20}}), nullptr},
        {"a wizard Alt click with nothing selected", Plane::Band, Selected::None,
         select(COrvelCmd::ToolSelectWizard, alt, {{50, 20}}), nullptr},
        {"a polygon Shift selection inside the selection", Plane::Band, Selected::Picture,
         [this, select, doubleClick] {
             select(COrvelCmd::ToolSelectPolygon, Qt::ShiftModifier, {{8, 8}})();
             Hover({20, 8});
             Click({20, 8});
             Hover({14, 16});
             doubleClick({14, 16})();
         },
         nullptr},
        // A press away from the selection's handles makes a new shape.
        {"a rectangle drag away from the selection", Plane::Band, Selected::Picture,
         select(COrvelCmd::ToolSelectRect, none, {{45, 30}, {55, 38}}), "Select", kEverywhere, false},
        {"a Shift click with a drag", Plane::Band, Selected::Picture,
         select(COrvelCmd::ToolSelectRect, shift, {{35, 25}, {50, 35}}), "Select", kEverywhere, false},
        {"a wizard click", Plane::Band, Selected::None, select(COrvelCmd::ToolSelectWizard, none, {{50, 20}}),
         "SelectWizard", kEverywhere, false},
        {"a Ctrl drag of the selected pixels", Plane::Band, Selected::Picture,
         gesture(COrvelCmd::ToolSelectRect, ctrl, {{10, 10}, {14, 12}}), "MoveBlock"},

        // Canvas commands.
        {"Delete on a plane all background", Plane::Blank, Selected::None, command(COrvelSubView::IdEditDelete),
         nullptr},
        {"Delete", Plane::Band, Selected::None, command(COrvelSubView::IdEditDelete), "EraseAll"},
        {"Delete on a selection wholly off the image", Plane::Band, Selected::OffImage,
         command(COrvelSubView::IdEditDelete), nullptr},
        {"Ctrl+X on a selection wholly off the image", Plane::Band, Selected::OffImage,
         [this] {
             QImage picture(3, 3, QImage::Format_RGB32);
             picture.fill(Qt::green);
             QGuiApplication::clipboard()->setImage(picture);
             Command(COrvelSubView::IdEditCut);
             EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
         },
         nullptr},
        {"Delete on a selection of background", Plane::Band, Selected::Band, command(COrvelSubView::IdEditDelete),
         nullptr},
        {"Delete on an ellipse of background", Plane::Band, Selected::BandEllipse,
         command(COrvelSubView::IdEditDelete), nullptr},
        {"Ctrl+X on a selection of background", Plane::Band, Selected::Band, command(COrvelSubView::IdEditCut),
         nullptr},
        {"Delete on a selection", Plane::Band, Selected::Picture, command(COrvelSubView::IdEditDelete), "Erase"},
        {"Ctrl+X on a selection", Plane::Band, Selected::Picture, command(COrvelSubView::IdEditCut), "Erase"},
        {"Select All on the whole image selected", Plane::Band, Selected::Whole,
         command(COrvelSubView::IdSelectAll), nullptr},
        {"a hand Ctrl drag back where it began", Plane::Band, Selected::None,
         gesture(COrvelCmd::ToolHand, ctrl, {{10, 10}, {20, 15}, {10, 10}}), nullptr},
    };
    static_assert(std::size(kDepths) == 7);
    for (size_t i = 0; i < std::size(kDepths); ++i) {
        SCOPED_TRACE(kDepths[i].what);
        for (const Row& row : rows)
            Run(kDepths[i], 1u << i, row);
    }
}

// A change no step holds (a plane hidden, the image's description), made
// while a figure's step is open, keeps the image modified when that step
// goes for having changed nothing; a save made meanwhile leaves it
// unmodified.
TEST_F(CanvasNoChange, AStepThatChangedNothingGivesBackOnlyItsOwnMark)
{
    const Depth withAlpha = {"24 bits beside an alpha plane", senderstest::WithAlpha, Values::Words};
    const struct {
        const char* what;
        // A stroke painted first: the image modified before the figure.
        bool paintedBefore;
        std::function<void()> meanwhile;
        bool modified;
    } cases[] = {
        {"the alpha plane hidden by its key", false,
         [this] { QTest::keyClick(m_canvas, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier); }, true},
        {"the image's description edited", false,
         [this] {
             ui().dialogs.push_back([](QDialog* d) {
                 auto* description = d->findChild<QPlainTextEdit*>(QStringLiteral("IMAGEDESC"));
                 description->selectAll();
                 QTest::keyClicks(description, QStringLiteral("Harbour"));
                 d->findChild<QPushButton*>(QStringLiteral("OKBUTTON"))->click();
                 return d->result();
             });
             Command(COrvelSubView::IdImageProp);
         },
         true},
        {"the image saved", true, [this] { ASSERT_TRUE(m_canvas->writeImageFile(Path("saved.png"), FileTypePng)); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare(withAlpha, {c.what, Plane::Band, Selected::None, {}, nullptr});
        UseTool(COrvelCmd::ToolBrush);
        Pen(PenCode::Make(BrushPen, 3));
        SetColors(Ink());
        if (c.paintedBefore)
            Drag({{10, 10}, {30, 20}});
        ASSERT_EQ(m_canvas->isModified(), c.paintedBefore);
        const int64_t top = Document().TopUndoSerial();
        UseTool(COrvelCmd::ToolPolyline);
        Click({-40, -30});
        Click({-20, -30});
        ASSERT_NE(Document().TopUndoSerial(), top);
        c.meanwhile();
        DoubleClick({-30, -10});
        EXPECT_EQ(Document().TopUndoSerial(), top);
        EXPECT_EQ(m_canvas->isModified(), c.modified);
    }
}

} // namespace

namespace {

// A path as it is stored: its scale, its polygons' counts and its points.
std::vector<int> PathWords(const CPolyPath& path)
{
    std::vector<int> words = {path.scale, path.polygonCount()};
    for (int i = 0; i < path.polygonCount(); ++i)
        words.push_back(path.polygonPointCount(i));
    int count = 0;
    const CGeoPoint* points = path.GetPoints(count);
    for (int i = 0; i < count; ++i) {
        words.push_back(points[i].x);
        words.push_back(points[i].y);
    }
    return words;
}

// The selection in every respect a command, the screen or a later step reads.
struct Held {
    int kind = 0;
    CGeoRect rect;
    int angle = 0;
    QImage mask;
    std::vector<int> outline;
    std::optional<std::vector<int>> shown;
    bool floating = false;

    bool operator==(const Held&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Held& h)
{
    return os << "kind " << h.kind << " (" << h.rect.left << "," << h.rect.top << ")-(" << h.rect.right << ","
              << h.rect.bottom << ") angle " << h.angle << " outline " << h.outline.size() << " words, shown "
              << (h.shown ? std::to_string(h.shown->size()) + " words" : std::string("none"))
              << (h.floating ? ", floating" : "");
}

Held HeldOf(const CSelection& s)
{
    Held h{s.kind, s.rect, s.angle, s.mask, PathWords(s.outline), std::nullopt, s.IsFloating()};
    if (s.shownOutline)
        h.shown = PathWords(*s.shownOutline);
    return h;
}

} // namespace

// A selection whose outline lies elsewhere than where it was drawn (moved by
// its outline or lifted and moved by (8, 5), mirrored by an edge dragged
// past the other, moved past the picture's edge), then a Shift click that
// adds nothing: the click's step is taken back and the selection is what it
// was in every respect, its shown outline included (which the marching ants
// and Stroke follow); a step that saved it gives it back so too.
TEST_F(CanvasNoChange, ASelectionStepTakenBackLeavesTheSelectionAsItWasInEveryRespect)
{
    const CGeoPoint inside(17, 15);
    const struct {
        const char* what;
        Selected selected;
        std::vector<CGeoPoint> free;  // a free-hand shape drawn first
        Qt::KeyboardModifiers keys;
        std::vector<CGeoPoint> drag;
    } cases[] = {
        {"a mask moved by its outline", Selected::Mask, {}, {}, {inside, {25, 20}}},
        {"a free-hand polygon moved by its outline", Selected::None, {{8, 8}, {30, 6}, {28, 24}, {10, 22}}, {},
         {inside, {25, 20}}},
        {"a mask mirrored by its left edge dragged past its right", Selected::Mask, {}, {}, {{3, 15}, {50, 15}}},
        {"a mask moved past the picture's right edge", Selected::Mask, {}, {}, {inside, {57, 20}}},
        {"a mask lifted and moved", Selected::Mask, {}, Qt::ControlModifier, {inside, {25, 20}}},
    };
    const CGeoPoint away(57, 37);
    for (const size_t depth : {size_t(0), size_t(2), size_t(4)}) {
        SCOPED_TRACE(kDepths[depth].what);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            Prepare(kDepths[depth], {c.what, Plane::Band, c.selected, {}, nullptr});
            if (!c.free.empty()) {
                UseTool(COrvelCmd::ToolSelectFree);
                Hover(c.free.front());
                Drag(c.free);
            }
            UseTool(COrvelCmd::ToolSelectRect);
            Hover(c.drag.front(), c.keys);
            Drag(c.drag, c.keys);
            ASSERT_EQ(m_canvas->selection().IsFloating(), c.keys == Qt::ControlModifier);
            const Held moved = HeldOf(m_canvas->selection());
            const int64_t top = Document().TopUndoSerial();

            Hover(away, Qt::ShiftModifier);
            Press(away, Qt::LeftButton, Qt::ShiftModifier);
            // What the press leaves: lifted pixels are put down, as a step.
            const Held pressed = HeldOf(m_canvas->selection());
            const int64_t stepped = Document().TopUndoSerial();
            EXPECT_EQ(stepped != top, moved.floating);
            Release(away, Qt::LeftButton, Qt::ShiftModifier);
            EXPECT_EQ(Document().TopUndoSerial(), stepped) << m_canvas->undoName().toStdString();
            EXPECT_EQ(HeldOf(m_canvas->selection()), pressed);

            Command(COrvelSubView::IdSelectAll);
            m_canvas->undoLast();
            EXPECT_EQ(HeldOf(m_canvas->selection()), pressed) << "after Select All undone";
            if (moved.floating) {
                m_canvas->undoLast();
                EXPECT_EQ(HeldOf(m_canvas->selection()), moved) << "after the put-down undone";
            }
        }
    }
}

namespace {

// Two frames, the first, current, with an alpha plane: another frame
// (Ctrl+PageDown) and the alpha plane (Ctrl+Alt+A) can be gone to.
void FramesAndAlpha(ImageBoard& d, CSelection& s)
{
    d.InsertFrame(true, 1, 1, true);
    d.GotoFrame(0, 0);
    senderstest::WithAlpha(d, s);
}

} // namespace

// A press whose step changed nothing, held while a command or key takes a
// step of its own (or Ctrl+Z undoes one), then released: no step of the
// press stays under the other one, which alone pushed out the oldest of a
// full list, the undo takes the step before the press, and the mark is as
// the key alone leaves it.
TEST_F(CanvasNoChange, AHeldPressThatChangedNothingLeavesNoStepUnderAnotherStep)
{
    const Depth document = {"24 bits, two frames, an alpha plane", FramesAndAlpha, Values::Words};
    const CGeoPoint margin(-40, -30);
    const struct {
        const char* what;
        Plane plane;
        Selected selected;
        int tool;
        uint32_t pen;
        Qt::KeyboardModifiers keys;
        // Clicks before the press held, which is at the last point.
        std::vector<CGeoPoint> points;
        // The bucket's fill kind; the colour the band's own, else Ink().
        int bucketMode = 800;
        bool bandColour = false;
    } presses[] = {
        {"a pen press in the margin", Plane::Band, Selected::Picture, COrvelCmd::ToolBrush, PenCode::Make(BrushPen, 3),
         {}, {margin}},
        {"a spray press in the margin", Plane::Band, Selected::Picture, COrvelCmd::ToolBrush,
         PenCode::Make(BrushSpray, 9), {}, {margin}},
        {"a text press wholly in the margin", Plane::Band, Selected::Picture, COrvelCmd::ToolText,
         PenCode::Make(BrushPen, 3), {}, {{-200, -100}}},
        {"a paste press far in the margin", Plane::Band, Selected::Picture, COrvelCmd::ToolPlacePaste,
         PenCode::Make(BrushPen, 3), {}, {margin}},
        {"a polyline's second click in the margin", Plane::Band, Selected::Picture, COrvelCmd::ToolPolyline,
         PenCode::Make(BrushSpray, 9), {}, {margin, {-20, -30}}},
        {"a polygon's closing click in the margin", Plane::Band, Selected::Picture, COrvelCmd::ToolPolygon,
         PenCode::Make(BrushPen, 3), {}, {margin, {-20, -30}, {-30, -10}, margin}},
        {"a wizard Shift press inside the region selected", Plane::Band, Selected::Whole,
         COrvelCmd::ToolSelectWizard, PenCode::Make(BrushPen, 3), Qt::ShiftModifier, {{50, 20}}},
        {"a flood fill press in the region's own colour", Plane::Band, Selected::Picture, COrvelCmd::ToolBucket,
         PenCode::Make(BrushPen, 3), {}, {{50, 20}}, 800, true},
        {"a gradient's second press in the region's own colour", Plane::Band, Selected::Picture,
         COrvelCmd::ToolBucket, PenCode::Make(BrushPen, 3), {}, {{45, 10}, {55, 30}}, 801, true},
        // Delete here takes a step that changes nothing either: both go,
        // and both oldest steps their pushes dropped come back.
        {"a pen press in the margin of a blank plane", Plane::Blank, Selected::None, COrvelCmd::ToolBrush,
         PenCode::Make(BrushPen, 3), {}, {margin}},
    };
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers keys;
    } cuts[] = {
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
        {"Delete", Qt::Key_Delete, {}},
        {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier},
        {"Ctrl+Alt+A", Qt::Key_A, Qt::ControlModifier | Qt::AltModifier},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
    };
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    m_canvas->setTextAndFont(QFont(), QStringLiteral("Ab"));
    Activate(m_view);
    m_canvas->setFocus();
    struct End {
        Look look;
        bool modified = false;
        std::vector<std::string> steps;
    };
    // The look and the mark, then every step's name, newest first (undone).
    const auto end = [this] {
        End e{LookNow(), m_canvas->isModified(), {}};
        for (QString name; Document().GetUndoName(name); e.steps.push_back(name.toStdString())) {
            CGeoRect dirty;
            Document().Undo(dirty);
        }
        return e;
    };
    int noCase = 0;
    for (const auto& p : presses) {
        SCOPED_TRACE(p.what);
        for (const auto& cut : cuts) {
            SCOPED_TRACE(cut.what);
            const auto start = [&] {
                Prepare(document, {p.what, p.plane, p.selected, {}, nullptr});
                FillUndoList();
                m_canvas->stateChanged();
                UseTool(p.tool);
                Pen(p.pen);
                edit().SetTolerance(0);
                edit().SetBucketMode(p.bucketMode);
                const uint32_t band = Document().GetPixel(50, 20);
                SetColors(p.bandColour ? band : Ink(), p.bandColour ? band : Ink());
                for (size_t i = 0; i + 1 < p.points.size(); ++i)
                    Click(p.points[i]);
                Hover(p.points.back(), p.keys);
            };
            const auto key = [&] {
                QTest::keyClick(m_canvas, cut.key, cut.keys);
                QCoreApplication::sendPostedEvents();
            };
            // The key alone.
            start();
            key();
            const End alone = end();
            // The keys that leave no step alone (Ctrl+A with the whole plane
            // selected; Delete on a blank plane, whose step goes, Ctrl+Right
            // with nothing selected) are counted, so that the table keeps
            // both kinds.
            if (alone.steps.size() == 10 && alone.steps.front() == "FillArea")
                ++noCase;
            start();
            Press(p.points.back(), Qt::LeftButton, p.keys);
            key();
            Release(p.points.back(), Qt::LeftButton, p.keys);
            const End held = end();
            EXPECT_TRUE(held.look == alone.look) << "the pixels or the selection";
            EXPECT_EQ(held.modified, alone.modified);
            EXPECT_EQ(held.steps, alone.steps);
        }
    }
    EXPECT_EQ(noCase, 3);
    edit().SetBucketMode(800);
}
