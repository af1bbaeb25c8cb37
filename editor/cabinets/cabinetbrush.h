#pragma once
// The tool cabinet: the tool grid, the options of the current tool
// (selection kinds, brush kinds or zoom commands), the brush-shape panel,
// the fill kinds and the "Transpare", "Tolerance" and "Soft Edge" sliders.
// Only what the current tool uses is shown. Every choice goes into the
// editor state, which tells the active image window.

#include "editor/cabinets/cabinetwidget.h"

#include <cstdint>

class CBrushShape;
class CIconList;
class CMiniSlider;

class CCabinetBrush : public CCabinetWidget {
    Q_OBJECT
public:
    enum ControlId {
        IdToolGrid = 240,
        IdOptionsGrid = 241,
        IdToleranceSlider = 243,
        IdTransparencySlider = 244,
        IdFillGrid = 246,
        IdSoftEdgeSlider = 248,
    };
    // Request kinds of toolCommand.
    enum Request { MakeCurrent = 0, BrushKind = 1, NextOption = 2, PreviousTool = 3 };

    CCabinetBrush(QWidget* parent, unsigned id, bool expanded, const QRect& rect);
    ~CCabinetBrush() override;

    // Brings the cabinet in line with the editor state and chooses the brush tool.
    void loadToolSettings(bool load);
    // A tool request from a key or menu of a window.
    void toolCommand(int id, int kind);
    // A tool chosen outside the cabinet: the brush (601) or paste placement (657).
    void setCabinetTool(int id);
    void setTool(int tool);

    int cabinetHeight(const QRect& column) const override;
    void layoutContent() override;
    void loadSettings(bool load) override { loadToolSettings(load); }

    int currentTool() const { return m_currentTool; }
    int previousTool() const { return m_previousTool; }
    int effectiveTool() const { return m_effectiveTool; }
    int selectionKind() const { return m_selectionKind; }
    int brushOption() const { return m_brushOption; }
    int fillKind() const { return m_fillKind; }
    uint32_t shownMask() const { return m_shown; }
    CIconList* toolGrid() const { return m_toolGrid; }
    CIconList* optionsGrid() const { return m_optionsGrid; }
    CIconList* fillGrid() const { return m_fillGrid; }
    CBrushShape* shapePanel() const { return m_shape; }
    CMiniSlider* transparencySlider() const { return m_transparency; }
    CMiniSlider* toleranceSlider() const { return m_tolerance; }
    CMiniSlider* softEdgeSlider() const { return m_softEdge; }

public slots:
    void OnSelectIconList(int state, int id);
    void OnSelectSliderValue(int value, int id);

private:
    void addBrushOptions(bool withSmudge);
    void fillOptions(int tool);
    void showControls(uint32_t mask);
    // The content's inclusive left and right columns.
    int contentLeft() const { return 3; }
    int contentRight() const { return width() - 4; }

    CIconList* m_toolGrid;
    CIconList* m_optionsGrid;
    CBrushShape* m_shape;
    CIconList* m_fillGrid;
    CMiniSlider* m_transparency;
    CMiniSlider* m_tolerance;
    CMiniSlider* m_softEdge;
    uint32_t m_shown = 0;
    int m_effectiveTool = 0;
    int m_currentTool = 0;
    int m_previousTool = 0;
    int m_selectionKind = 651;
    int m_brushOption = 700;
    int m_fillKind = 800;
};
