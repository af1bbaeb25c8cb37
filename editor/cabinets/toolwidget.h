#pragma once
// The scroll area around the cabinet column: no horizontal scroll bar, the
// column fitted to the area's width on every resize.

#include <QScrollArea>

class LeftBoard;

class CToolWidget : public QScrollArea {
public:
    explicit CToolWidget(QWidget* parent = nullptr);
    ~CToolWidget() override;

    LeftBoard* leftBoard() const { return m_leftBoard; }
    // Sizes the column for a scroll area of width by height.
    void fitColumn(int width, int height);
    // After the column re-stacked its cabinets.
    void columnRestacked(bool refit);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LeftBoard* m_leftBoard;
};
