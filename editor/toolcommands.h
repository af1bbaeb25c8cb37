#pragma once
// The tool accelerators that both kinds of window carry (M, D, T, K and the
// rest): each makes a tool current, picks a brush kind, steps a tool to its
// next option or goes back to the previous tool. The application window
// carries the choice to the tool cabinet; an image window hands it on to
// the application window.

class CCommandTable;

class CToolCommands {
public:
    // What selectTool is asked to do with the id.
    enum ToolRequest { MakeCurrent = 0, BrushKind = 1, NextOption = 2, PreviousTool = 3 };

    virtual ~CToolCommands() = default;

    virtual void selectTool(int id, int kind) = 0;

    // Adds the tool accelerators to the window's table, ids from firstId on
    // in their table's order; previousToolKey goes back to the previous tool.
    // The slots are called on this base through its own member pointers:
    // converted to the window's type they fail the sanitizer's type check.
    void addToolAccelerators(CCommandTable& table, int firstId, const char* context, const char* previousToolKey);

    void slotSelectToolSelect();
    void slotSelectToolBrush();
    void slotSelectToolText();
    void slotSelectToolFill();
    void slotSelectToolScroll();
    void slotSelectToolSpoid();
    void slotSelectToolZoom();
    void slotSelectToolPolyline();
    void slotSelectToolSelectNext();
    void slotSelectToolBrushNext();
    void slotSelectToolFillNext();
    void slotSelectToolBrushPen();
    void slotSelectToolBrushEraser();
    void slotSelectToolBrushBrush();
    void slotSelectToolBrushMarker();
    void slotSelectToolBrushPastel();
    void slotSelectToolBrushCrayon();
    void slotSelectToolBrushSpray();
    void slotSelectToolBrushAirbrush();
    void slotSelectToolBrushBlur();
    void slotSelectToolBrushDark();
    void slotSelectToolBrushBright();
    void slotSelectToolBrushSature();
    void slotSelectToolBrushDesature();
    void slotSelectToolBrushWater();
    void slotSelectToolBrushSmudge();
    void slotSelectToolPrev();
};
