#pragma once
// The cabinet column: the information, colour, tool and frame cabinets
// stacked top to bottom, re-stacked whenever one expands or collapses.

#include <QWidget>

class CCabinetColor;
class CCabinetWidget;

class LeftBoard : public QWidget {
    Q_OBJECT
public:
    enum Index { Info = 0, Color = 1, Tool = 2, Frame = 3, Count = 4 };
    // Message numbers of "WMA_TOGGLECABINET".
    enum ToggleId { ToggleInfo = 550, ToggleColor = 551, ToggleTool = 552, ToggleFrame = 553 };

    explicit LeftBoard(QWidget* parent = nullptr, const char* name = nullptr);
    ~LeftBoard() override;

    CCabinetWidget* cabinet(int index) const;
    CCabinetColor* colorCabinet() const;
    // The column's width and the height the stacked cabinets need, plus one.
    QSize preferredSize(int width, int height) const;
    // Cabinets take their controls from the editor state (true) or give them back.
    void RefreshCabinets(bool load);
    // Writes the expanded cabinets into the editor state's "CabinetVisible".
    void UpdateCabinetMask();
    // Makes tool id current (kind 0) or another tool request of the tool cabinet.
    void toolCommand(int id, int kind);

public slots:
    void ChildToggleCabinet(uint id, bool expanded);

signals:
    // The cabinets were re-stacked. With refit the scroll area fits the column
    // again; without, only when the cabinets now pass the column's bottom.
    void restacked(bool refit);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int indexOf(unsigned cabinetId) const;
    // Stacks the cabinets from index first down; the ones above only add their heights.
    void stackFrom(int first, bool refit);
    void expandAt(int index);

    CCabinetWidget* m_cabinets[Count] = {};
};
