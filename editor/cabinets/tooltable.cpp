/*
 * Holds the tool cabinet's static cell tables and the lookups built on them. Each group's cells,
 * in display order, are exposed as a span. Brush options convert both ways between option id and
 * kind word. ToolControls maps a tool to the ToolControl bits the cabinet shows for it. The
 * picture helpers build Qt resource paths from a cell id.
 */
#include "editor/cabinets/tooltable.h"

#include <QCoreApplication>
#include <iterator>

namespace {

// QT_TRANSLATE_NOOP only marks each key for extraction; the table keeps the untranslated key,
// which is translated at use in the context CCabinetBrush. The kind word is 0 in every table but
// kBrushes.
const ToolCell kTools[] = {
    {ToolSelect, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_TOOL_SELECT"), 0},
    {ToolBrush, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_TOOL_BRUSH"), 0},
    {ToolText, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_TOOL_TEXT"), 0},
    {ToolBucket, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_TOOL_BUCKET"), 0},
    {ToolHand, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_TOOL_HAND"), 0},
    {ToolSpoid, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_TOOL_SPOID"), 0},
    {ToolZoom, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_TOOL_ZOOM"), 0},
    {ToolPolyline, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_DRAW_POLYLINE"), 0},
};

const ToolCell kSelections[] = {
    {ToolSelectFreehand, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_SELECT_FREEHAND"), 0},
    {ToolSelectRectangle, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_SELECT_RECTANGLE"), 0},
    {ToolSelectEllipse, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_SELECT_ELLIPSE"), 0},
    {ToolSelectWizard, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_SELECT_WIZARD"), 0},
    {ToolSelectPolygon, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_SELECT_POLYGON"), 0},
    {OptionLasso, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_SELECT_LASSO"), 0},
};

// The ids must run from 700 to 714 in order, one cell per id, because BrushKindWord indexes this
// array by id minus OptionBrushFirst.
const ToolCell kBrushes[] = {
    {700, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_PEN"), 0x1000000},
    {701, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_ERASER"), 0x45000000},
    {702, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_BRUSH"), 0x5000000},
    {703, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_MARKER"), 0x2000000},
    {704, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_PASTEL"), 0x6000000},
    {705, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_CRAYONG"), 0x7000000},
    {706, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_SPRAY"), 0x3000000},
    {707, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_AIRBRUSH"), 0x4000000},
    {708, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_BLUR"), 0xD000000},
    {709, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_BURN"), 0x8000000},
    {710, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_DODGE"), 0x9000000},
    {711, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_SATUR"), 0xA000000},
    {712, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_DESATUR"), 0xB000000},
    {713, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_WATERBRUSH"), 0xC000000},
    {714, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BRUSH_SMUDGE"), 0xE000000},
};

const ToolCell kZooms[] = {
    {750, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_ZOOM_REAL"), 0},
    {751, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_ZOOM_FITTO"), 0},
    {752, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_ZOOM_1BY1"), 0},
    {753, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_ZOOM_IN"), 0},
    {754, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_ZOOM_OUT"), 0},
};

// The spiral is shown before the radial gradient.
const ToolCell kFills[] = {
    {800, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BUCKET_SOLID"), 0},
    {801, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BUCKET_LINEAR"), 0},
    {802, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BUCKET_RECTANGLE"), 0},
    {803, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BUCKET_ELLIPSE"), 0},
    {805, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BUCKET_SQIRL"), 0},
    {804, QT_TRANSLATE_NOOP("CCabinetBrush", "IDT_BUCKET_RADIAL"), 0},
};

} // namespace

// Each span views a static array, so it stays valid for the whole run of the program.
std::span<const ToolCell> ToolCells() { return kTools; }
std::span<const ToolCell> SelectionCells() { return kSelections; }
std::span<const ToolCell> BrushCells() { return kBrushes; }
std::span<const ToolCell> ZoomCells() { return kZooms; }
std::span<const ToolCell> FillCells() { return kFills; }

bool IsBrushOption(int id)
{
    return id >= OptionBrushFirst && id <= OptionBrushSmudge;
}

uint32_t BrushKindWord(int id)
{
    // For example, 709 gives index 9, the burn cell, and its word 0x8000000. An id such as 650 is
    // no brush option and gives 0.
    return IsBrushOption(id) ? kBrushes[id - OptionBrushFirst].kindWord : 0;
}

int BrushOptionOf(uint32_t kindWord)
{
    // The first cell with that word wins. No cell has word 0, so 0 also falls through to the pen.
    for (const ToolCell& cell : kBrushes) {
        if (cell.kindWord == kindWord)
            return cell.id;
    }
    return OptionBrushFirst;
}

uint32_t ToolControls(int tool)
{
    // Tools without a case, such as the hand and the spoid, get 0, and the cabinet shows none of
    // these controls. Among the tools with controls, only the stamp lacks ShowOptions.
    switch (tool) {
    case ToolSelect:
        return ShowOptions | ShowTolerance | ShowSoftEdge;
    case ToolBrush:
    case 832:
    case ToolRectangleLast:
    case ToolPolyline:
    case ToolPolygon:
        return ShowOptions | ShowShape | ShowTolerance | ShowTransparency;
    case ToolText:
        return ShowOptions | ShowTransparency | ShowSoftEdge;
    case ToolBucket:
        return ShowOptions | ShowTolerance | ShowTransparency | ShowFill;
    case ToolZoom:
        return ShowOptions;
    case ToolStamp:
        return ShowTolerance | ShowTransparency | ShowSoftEdge;
    default:
        return 0;
    }
}

QString CellPicture(int id)
{
    // For example, 601 gives ":/tools/tool_601.png" in the Qt resource system.
    return QStringLiteral(":/tools/tool_%1.png").arg(id);
}

QString CellSelectedPicture(int id)
{
    // The zoom options 750 to 754 have no selected picture, so their path is an empty string.
    if (id >= OptionZoomFirst && id <= OptionZoomLast)
        return QString();
    return QStringLiteral(":/tools/tool_%1_on.png").arg(id);
}

QString ShapePicture(int id)
{
    // For example, 890 gives ":/tools/shape_890.png".
    return QStringLiteral(":/tools/shape_%1.png").arg(id);
}
