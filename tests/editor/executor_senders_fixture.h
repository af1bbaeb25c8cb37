#pragma once
// The executor's senders against the engine: a window whose document is set
// up alike in the window and in a copy, a row that drives a sender (a menu
// item, key, dialog, cabinet or tool) and the engine's own call on the copy,
// and the comparison of both, undo and all.

#include "subview_dialogs_fixture.h"

#include "editor/mainedit.h"
#include "engine/colordepth.h"
#include "engine/random.h"
#include "engine/texturemap.h"
#include "engine/undostep.h"
#include "foundation/core/settings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace senderstest {

using dialogcmdtest::MakePattern;
using dialogcmdtest::V;

constexpr int kW = 24;
constexpr int kH = 16;

// One plane as a command leaves it.
struct PlaneLook {
    int width = 0;
    int height = 0;
    int bits = 0;
    CGeoPoint offset;
    bool shown = false;
    int delay = 0;
    int resolution = 0;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> pixels;

    bool operator==(const PlaneLook&) const = default;
};

// The document and the selection as a command can change them.
struct Look {
    std::vector<PlaneLook> planes;
    int canvasWidth = 0;
    int canvasHeight = 0;
    int frame = 0;
    int channel = 0;
    int selectionKind = 0;
    CGeoRect selection;

    bool operator==(const Look&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Look& l)
{
    os << l.canvasWidth << "x" << l.canvasHeight << " frame " << l.frame << " channel " << l.channel << " selection "
       << l.selectionKind << " planes";
    for (const PlaneLook& p : l.planes)
        os << " " << p.width << "x" << p.height << "@" << p.bits << " (" << p.offset.x << "," << p.offset.y << ")"
           << (p.shown ? "" : " hidden") << " delay " << p.delay << " palette " << p.palette.size();
    return os;
}

inline Look LookAt(ImageBoard& d, const CSelection& s)
{
    Look l;
    d.StorePlane();
    for (int i = 0; i < d.PlaneCount(); ++i) {
        const PlaneRecord& r = *d.Plane(i);
        PlaneLook p;
        p.width = r.width;
        p.height = r.height;
        p.bits = r.bitsPerPixel;
        p.offset = CGeoPoint(r.offsetX, r.offsetY);
        p.shown = (r.flags & PlaneShown) != 0;
        p.delay = r.delay;
        p.resolution = r.resolution;
        for (int k = 0; k < r.paletteCount; ++k)
            p.palette.push_back(r.PaletteColor(uint32_t(k)));
        p.pixels = r.pixels;
        l.planes.push_back(std::move(p));
    }
    l.canvasWidth = d.CanvasWidth();
    l.canvasHeight = d.CanvasHeight();
    l.frame = d.CurrentFrame();
    l.channel = d.CurrentChannel();
    l.selectionKind = s.kind;
    l.selection = s.rect;
    return l;
}

// The document (a kW x kH pattern to start from) and a fixed selection, made
// alike in the window and in the engine's copy.
using DocSetup = std::function<void(ImageBoard&, CSelection&)>;

inline void Palette16(ImageBoard& d, CSelection&)
{
    ConvertColorDepth(d, 16, nullptr, 0, 0);
}

inline void Palette256(ImageBoard& d, CSelection&)
{
    ConvertColorDepth(d, 256, nullptr, 0, 0);
}

inline void AlphaRamp(ImageBoard& d)
{
    for (int y = 0; y < d.Height(); ++y)
        for (int x = 0; x < d.Width(); ++x)
            d.SetPixel(x, y, uint32_t((x * 9 + y * 5) & 0xFF));
}

// The alpha channel worked on.
inline void AlphaPlane(ImageBoard& d, CSelection&)
{
    d.AddChannelToCurrent();
    AlphaRamp(d);
}

// The image plane worked on, beside an alpha channel.
inline void WithAlpha(ImageBoard& d, CSelection& s)
{
    AlphaPlane(d, s);
    d.ChangeChannel(0);
}

// What the colour senders hand on at a depth: entry indexes, grey colour
// words of which the low byte is the level, or colour words.
enum class Values { Indexes, Greys, Words };

inline void Mono(ImageBoard& d, CSelection&)
{
    ConvertColorDepth(d, 2, nullptr, 0, 0);
}

// As Image > Mode > Grey converts.
inline void Grey(ImageBoard& d, CSelection&)
{
    std::vector<PaletteEntry> ramp(256);
    for (int i = 0; i < 256; ++i)
        ramp[size_t(i)] = PaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    ConvertColorDepth(d, 256, ramp.data(), ReduceGrey, 0);
}

// 32 bits a pixel, an alpha byte of its own in each.
inline void Deep(ImageBoard& d, CSelection&)
{
    const int w = d.Width();
    const int h = d.Height();
    d.Create(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d.SetPixel(x, y, canvastest::Pattern(x, y) | uint32_t((x * 11 + y * 3) & 0xFF) << 24);
}

// Every depth a user can work on.
struct Depth {
    const char* what;
    DocSetup setUp;
    Values values;
};

inline const Depth kDepths[] = {
    {"1 bit", Mono, Values::Indexes},          {"4 bits", Palette16, Values::Indexes},
    {"8-bit palette", Palette256, Values::Indexes}, {"8-bit grey", Grey, Values::Greys},
    {"24 bits", nullptr, Values::Words},       {"32 bits", Deep, Values::Words},
    {"the alpha plane", AlphaPlane, Values::Greys},
};

inline void Ellipse(ImageBoard&, CSelection& s)
{
    s.SetRect(4, 3, 17, 12, CSelection::KindEllipse);
}

using Drive = std::function<void(COrvelSubView&)>;
using Engine = std::function<void(ImageBoard&, CSelection&)>;

struct Row {
    std::string what;
    Drive drive;
    // The engine's own call on the copy; none: the block is refused.
    Engine engine;
    // Hiding and showing a channel make no undo step.
    bool undoable = true;
};

// What an accepted dialog handed on, read after its OK.
using Sent = std::shared_ptr<std::vector<int32_t>>;

inline void Remember(const char* key, int value)
{
    WriteSettingInt(QStringLiteral("Previous"), QLatin1String(key), value);
}

// The brush word and soft edge the fill and stroke hand on, as the editor
// state holds them (a remembered word included), with the texture a pastel
// or crayon brush paints through, as choosing or loading it makes it.
inline void UseBrush(int32_t word, int softEdge)
{
    g_mainEdit->SetBrushType(int32_t(uint32_t(word) & 0xFF000000u));
    g_mainEdit->SetBrushFlag(word);
    g_mainEdit->m_brushOption = (g_mainEdit->m_brushOption & ~0xF) | softEdge;
}

// The brush kinds that blend with the pre-stroke copy read it from the undo
// step begun before them, as on the canvas.
inline Engine FillOf(int32_t pen, uint32_t value, int softEdge)
{
    return [=](ImageBoard& b, CSelection& s) {
        b.PushUndo(UndoIdFillArea, UndoPixels);
        CGeoRect out;
        if (s.IsValid()) {
            s.BuildMask();
            b.FillMask(&s.mask, s.OrderedRect(), uint32_t(pen), value, softEdge, out);
        } else {
            out = CGeoRect(0, 0, b.CanvasWidth(), b.CanvasHeight());
            b.DrawRectangle(out, uint32_t(pen), value, true);
        }
    };
}

inline Engine StrokeOf(int32_t pen, uint32_t value)
{
    return [=](ImageBoard& b, CSelection& s) {
        b.PushUndo(UndoIdStroke, UndoPixels);
        canvastest::StrokeOutline(b, s, uint32_t(pen), value);
    };
}

class ExecutorSenders : public DialogCommandTest {
protected:
    void SetUp() override
    {
        DialogCommandTest::SetUp();
        edit().m_borderList.SetBaseDir(QStringLiteral(ORVEL_SOURCE_DIR "/resources"));
        edit().m_borderList.ScanBorders();
    }

    void TearDown() override
    {
        g_textureMap.Clear();
        DialogCommandTest::TearDown();
    }

    // A shown, active window of a width x height pattern, set up.
    COrvelSubView* Open(const DocSetup& setUp, int width = kW, int height = kH)
    {
        COrvelSubView* view = Window(
            [&](COrvelCmd& canvas) {
                CSelection selection;
                if (setUp)
                    setUp(*canvas.document(), selection);
                if (selection.IsValid()) {
                    canvas.selection().Copy(selection);
                    canvas.toggleOutline(canvas.selection(), true);
                }
            },
            width, height);
        m_setUp = setUp;
        m_width = width;
        m_height = height;
        return view;
    }

    void Run(COrvelSubView* view, const Row& row)
    {
        SCOPED_TRACE(row.what);
        COrvelCmd& canvas = *view->canvas();
        ImageBoard& document = *canvas.document();
        const Look before = LookAt(document, canvas.selection());
        const int steps = document.UndoCount();
        const bool modified = canvas.isModified();
        EngineRandom::Shared().Seed(1);
        row.drive(*view);
        // A dialog the sender did not open.
        ui().dialogs.clear();
        if (!row.engine) {
            EXPECT_EQ(LookAt(document, canvas.selection()), before);
            EXPECT_EQ(document.UndoCount(), steps);
            EXPECT_EQ(canvas.isModified(), modified);
            return;
        }
        ImageBoard copy;
        CSelection selection;
        MakePattern(copy, m_width, m_height);
        if (m_setUp)
            m_setUp(copy, selection);
        EngineRandom::Shared().Seed(1);
        row.engine(copy, selection);
        EXPECT_EQ(LookAt(document, canvas.selection()), LookAt(copy, selection));
        if (!row.undoable) {
            EXPECT_EQ(document.UndoCount(), steps);
            return;
        }
        EXPECT_EQ(document.UndoCount(), steps + 1);
        Trigger(view, V::IdEditUndo);
        EXPECT_EQ(LookAt(document, canvas.selection()), before);
        EXPECT_EQ(document.UndoCount(), steps);
    }

    void RunAll(const DocSetup& setUp, const std::vector<Row>& rows, int width = kW, int height = kH)
    {
        COrvelSubView* view = Open(setUp, width, height);
        for (const Row& row : rows)
            Run(view, row);
        Close(view);
    }

    // The item's command, as its menu item, tool button and key run it.
    Drive Item(int id)
    {
        return [id](COrvelSubView& view) { Trigger(&view, id); };
    }

    // The item's dialog, scripted.
    Drive Dialog(int id, std::function<int(QDialog*)> script)
    {
        return [this, id, script](COrvelSubView& view) {
            ui().dialogs.push_back(script);
            Trigger(&view, id);
        };
    }

    // A dialog whose OK is refused with the one warning.
    Drive RefusedWithWarning(const Drive& dialog, const char* warning)
    {
        return [this, dialog, warning](COrvelSubView& view) {
            ui().warnings.clear();
            dialog(view);
            ASSERT_EQ(ui().warnings.size(), 1u);
            EXPECT_EQ(ui().warnings[0].text, QLatin1String(warning));
        };
    }

    DocSetup m_setUp;
    int m_width = kW;
    int m_height = kH;
};

} // namespace senderstest
