#pragma once
// The anchor picker of the canvas size dialog: a 3 by 3 grid of bevelled
// cells, the cell of the anchor pressed in. The anchor value is a column bit
// (1 left, 2 centre, 4 right) ORed with a row bit (16 top, 32 middle, 64 bottom).

#include <QWidget>

class CMarginCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultAnchor = 0x22;

    CMarginCtrl(QWidget* parent, const char* name = nullptr, int id = 0);

    int GetPosition() const { return m_value; }
    // Between a left-button press on a cell and the release.
    bool IsPressed() const { return m_pressed; }
    // Stored without a repaint (called before the control is first shown).
    void SetPosition(int value) { m_value = value; }
    // The cell's anchor value, or -1 between the cells' hit areas (each cell
    // shrunk by 2 pixels) and near the outer edge.
    int HitTest(const QPoint& p) const;

    static int AnchorOf(int column, int row) { return (1 << column) | (16 << row); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_value = kDefaultAnchor;
    bool m_pressed = false;
};
