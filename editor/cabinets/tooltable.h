#pragma once
// The ids of tools and tool options that the whole editor shares, with the
// tool tip key and picture of each cell of the tool cabinet.

#include <QString>
#include <cstdint>
#include <span>

// Tools (the editor state's DrawTool) and the options of the tool cabinet.
enum ToolId : int {
    ToolSelect = 600,
    ToolBrush = 601,
    ToolText = 602,
    ToolBucket = 603,
    ToolHand = 604,
    ToolSpoid = 605,
    ToolZoom = 606,
    ToolStamp = 607,
    ToolSelectFreehand = 650,
    ToolSelectRectangle = 651,
    ToolSelectEllipse = 652,
    ToolSelectWizard = 653,
    ToolSelectPolygon = 654,
    OptionLasso = 655,
    ToolPlacePaste = 657,
    OptionBrushFirst = 700,  // pen
    OptionBrushSmudge = 714,
    OptionZoomFirst = 750,
    OptionZoomLast = 754,
    OptionFillSolid = 800,
    OptionFillLast = 805,
    ToolEllipse = 830,
    ToolRectangleLast = 833,
    ToolPolyline = 834,
    ToolPolygon = 835,
    OptionShapeFirst = 890,  // four edge profiles, then the twenty textures
    OptionTextureFirst = 894,
    OptionShapeLast = 913,
};

// Controls the tool cabinet shows for a tool.
enum ToolControl : uint32_t {
    ShowOptions = 0x1,
    ShowShape = 0x2,
    ShowTolerance = 0x4,
    ShowTransparency = 0x8,
    ShowSoftEdge = 0x10,
    ShowFill = 0x200,
};

struct ToolCell {
    int id;
    const char* key;  // tool tip, translated in the context "CCabinetBrush"
    uint32_t kindWord; // brush kinds: the kind word of the brush word
};

// In the order the cabinet shows them.
std::span<const ToolCell> ToolCells();
std::span<const ToolCell> SelectionCells();
std::span<const ToolCell> BrushCells();
std::span<const ToolCell> ZoomCells();
std::span<const ToolCell> FillCells();

bool IsBrushOption(int id);
// The kind word of a brush option; 0 for any other id.
uint32_t BrushKindWord(int id);
// The brush option of a kind word; the pen for a word not in the table.
int BrushOptionOf(uint32_t kindWord);
// What the cabinet shows for the tool (ToolControl bits).
uint32_t ToolControls(int tool);

// Resource paths of a cell's pictures; the selected one is empty for cells without.
QString CellPicture(int id);
QString CellSelectedPicture(int id);
QString ShapePicture(int id);
