#pragma once
// The information cabinet: pointer position, zoom, the colour under the
// pointer in the colour cabinet's model, and the size of the selection or of
// the figure being drawn, lengths in the unit chosen from its right-click menu.

#include "editor/cabinets/cabinetwidget.h"
#include "foundation/core/geometry.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QActionGroup;
class QMenu;

class CCabinetInfo : public CCabinetWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 115;
    static constexpr int kCompactHeight = 88;
    static constexpr int kRowHeight = 15;

    // One label or value as drawn: its text and rectangle (inclusive corners).
    struct Readout {
        QString text;
        QRect rect;
        bool label = false;
    };
    // Groups of values, each repainted on its own.
    enum Group { GroupPosition, GroupZoom, GroupColor, GroupSize };

    CCabinetInfo(QWidget* parent, unsigned id, bool expanded, const QRect& rect);
    ~CCabinetInfo() override;

    // The image's size, the 100 % of the percent unit.
    void setReferenceSize(int width, int height);
    void showZoom(int percent);
    void showPixelInfo(const CGeoPoint& point, int index, uint32_t color);
    // Corners (0, 0) and size.
    void showSize(const CGeoPoint& size);
    // Two inclusive corners; x -1 for none.
    void showRect(const CGeoPoint& corner1, const CGeoPoint& corner2);

    int unit() const { return m_unit; }
    int zoom() const { return m_zoom; }
    int paletteIndex() const { return m_index; }
    QMenu* unitMenu() const { return m_menu; }
    // The length in the unit: "%d" in pixels, else "%.2f", or "0" for nothing.
    QString formatLength(int value, bool horizontal) const;
    // Everything drawContent draws, in the content rectangle.
    std::vector<Readout> readouts(const QRect& content) const;
    QRect contentRect() const;

    int cabinetHeight(const QRect& column) const override;
    void drawContent(QPainter& painter, const QRect& content, const QRect& update) override;
    void showOptionsMenu(const QPoint& pos) override;
    void loadSettings(bool load) override;

public slots:
    void OnOptionPixel();
    void OnOptionCenti();
    void OnOptionMilli();
    void OnOptionInch();
    void OnOptionPoint();
    void OnOptionPercent();

private:
    void setUnit(int unit);
    void repaintGroup(Group group);
    QString sizeText(int a, int b, bool horizontal) const;

    int m_zoom = 100;
    int m_referenceWidth = 100;
    int m_referenceHeight = 100;
    int m_resolution;
    int m_unit = 0;
    CGeoPoint m_position;
    // Split by the colour model when drawn, so the values follow a new model;
    // none until the canvas reports a pixel.
    std::optional<uint32_t> m_color;
    int m_index = -1;
    CGeoPoint m_corner1;
    CGeoPoint m_corner2;
    bool m_rectMode = false;
    QMenu* m_menu;
    QActionGroup* m_unitGroup;
};
