#pragma once
// Shared by the canvas's mouse, painting and selection tool files: the
// overlay that hands its area and its painting to members of the canvas, the
// undo ids the tools begin, and the families of tools.

#include "editor/canvas/canvas.h"

// An overlay whose area and painting are members of the canvas, so that
// each tool keeps its preview as its own state.
class CCanvasHookOverlay : public CCanvasOverlay {
public:
    using Region = QRegion (COrvelCmd::*)() const;
    using Paint = void (COrvelCmd::*)(CCanvasPaint&);

    CCanvasHookOverlay(COrvelCmd& canvas, Region region, Paint paint, bool intoPicture = false)
        : m_canvas(canvas), m_region(region), m_paint(paint), m_intoPicture(intoPicture)
    {
    }
    QRegion viewRegion(const COrvelCmd&) const override { return (m_canvas.*m_region)(); }
    void paint(CCanvasPaint& paint) const override { (m_canvas.*m_paint)(paint); }
    bool intoPicture() const override { return m_intoPicture; }

private:
    COrvelCmd& m_canvas;
    Region m_region;
    Paint m_paint;
    bool m_intoPicture;
};

// Fill kinds of the bucket: the flood fill, then the gradients.
constexpr int kFloodFill = 800;

inline bool IsSelectionTool(int tool)
{
    return tool >= COrvelCmd::ToolSelectFree && tool <= COrvelCmd::ToolSelectPolygon;
}

// The selection tools whose drag draws a rectangle or an ellipse from the press.
inline bool IsBoxSelection(int tool)
{
    return tool == COrvelCmd::ToolSelectRect || tool == COrvelCmd::ToolSelectEllipse;
}

inline bool IsShapeTool(int tool)
{
    return tool >= COrvelCmd::ToolEllipseFilled && tool <= COrvelCmd::ToolRect;
}

// The tools that show a preview at the pointer.
inline bool IsPointerPreviewTool(int tool)
{
    return tool == COrvelCmd::ToolText || tool == COrvelCmd::ToolStamp || tool == COrvelCmd::ToolPlacePaste;
}
