#pragma once
// A slider with two or three triangular thumbs on one track, horizontal or
// vertical, optionally reversed and optionally keeping its thumbs in order.
// Every change made with the mouse is reported by one signal carrying the
// thumb and the value packed into one word.

#include "foundation/core/geometry.h"
#include "foundation/ui/bitmapcache.h"

#include <QWidget>

class CMultiSlider : public QWidget {
    Q_OBJECT
public:
    // SetRange style: the middle thumb is shown and can be picked.
    static constexpr int kStyleMiddleThumb = 0x2000000;
    // SetRange flags.
    static constexpr int kVertical = 0x1;
    static constexpr int kReversed = 0x10000;
    static constexpr int kKeepOrder = 0x20000;

    CMultiSlider(QWidget* parent, int id, const char* name = nullptr);
    ~CMultiSlider() override;

    // No repaint and no signal; maximum must exceed minimum.
    void SetRange(int style, int minimum, int maximum, int flags);
    // Stored as given (no clamping, no ordering); no repaint, no signal.
    void SetValues(int low, int middle, int high);

    int Value(int thumb) const;
    int DraggedThumb() const { return m_dragged; }

    // Centre of a thumb of that value along the track axis.
    int ValueToPoint(int value) const;
    // The value at a pointer position (not clamped, except at a vertical
    // track's ends).
    int PointToValue(const QPoint& p) const;
    // The nearest thumb: 1 low, 2 middle, 3 high.
    int PickThumb(const QPoint& p) const;
    // Clamps and orders the value; repaints and signals only on a change.
    void MoveThumb(int thumb, int value);

    // Packs a thumb and a value as onSelectSlider carries them.
    static int Pack(int thumb, int value) { return (value & 0xFFFF) | (thumb << 16); }

signals:
    void onSelectSlider(int packed, int id);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool IsVertical() const { return m_flags & kVertical; }
    bool ShowsMiddle() const { return m_style & kStyleMiddleThumb; }
    // The thumb's centre in widget pixels.
    QPoint Centre(int thumb) const;
    int& ValueRef(int thumb);

    int m_low = 0;
    int m_middle = 50;
    int m_high = 100;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_dragged = 0;
    int m_style = 0;
    int m_flags = 0;
    const QPixmap* m_thumbs[2][3] = {}; // [vertical][thumb - 1]
    CRedTransBitmapList m_cache;
    int m_id;
};
