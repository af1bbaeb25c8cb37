#pragma once
// The two picture panes of the dialogs. CPreviewBtn shows a picture at its
// own size in a sunken frame: centred on grey when smaller than the pane,
// dragged with the left button when larger, each drag step reported so a
// dialog can keep a second pane in step. The picture is a pixmap, or a
// renderer that makes only the part the pane shows. COwnerDrawBtn hands its
// paint to its owner through a signal.

#include "foundation/core/geometry.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>

class CPreviewBtn : public QWidget {
    Q_OBJECT
public:
    CPreviewBtn(QWidget* parent, int id, const char* name = nullptr);
    ~CPreviewBtn() override;

    // The pane shows this pixmap from now on; a null pixmap means none. The
    // first pixmap centres a large picture; later ones keep the scroll place.
    void SetPixmap(const QPixmap& pixmap);
    // The pane shows a picture of this size, made by the renderer a rectangle
    // (picture pixels) at a time: only the part in view is rendered, and
    // during a drag only the part that comes into view. Placed as SetPixmap
    // places a pixmap; an empty size or no renderer means none.
    using Render = std::function<QImage(const CGeoRect&)>;
    void SetPicture(const CGeoSize& size, Render render);
    // Scrolls to (x, y) within the limits; emits nothing, so two panes that
    // follow each other do not loop.
    void ScrollTo(int x, int y);

    int id() const { return m_id; }
    CGeoSize imageSize() const { return m_imageSize; }
    CGeoPoint scrollOffset() const { return m_offset; }
    const QPixmap& pixmap() const { return m_pixmap; }
    // With a renderer: the part of the picture in view, and its rendering.
    const CGeoRect& visibleRect() const { return m_visibleRect; }
    const QImage& visibleImage() const { return m_visible; }

signals:
    void OnPreviewScroll(int x, int y, int id);

protected:
    // Drawn over the picture at the end of every paint.
    virtual void DrawOverlay(QPainter& painter);
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int innerWidth() const { return width() - 2; }
    int innerHeight() const { return height() - 2; }
    // Moves the picture with the pointer by (dx, dy); false when the offset stays.
    bool ScrollBy(int dx, int dy);
    void dragTo(const QPoint& pos);
    // The first picture centres a large one; later ones keep the offset.
    void Place(const CGeoSize& size);
    // Brings the rendering in view up to the offset and the pane's size,
    // keeping what stays in view and rendering the rest; all of it when
    // everything is to be made again.
    void UpdateVisible(bool everything);

    CGeoSize m_imageSize;
    CGeoPoint m_offset{-1, -1};
    QPixmap m_pixmap;
    Render m_render;
    CGeoRect m_visibleRect;
    QImage m_visible;
    CGeoPoint m_anchor;
    bool m_dragging = false;
    int m_id;
};

class COwnerDrawBtn : public QWidget {
    Q_OBJECT
public:
    COwnerDrawBtn(QWidget* parent, int id, const char* name = nullptr);
    ~COwnerDrawBtn() override;

    int id() const { return m_id; }

signals:
    // The receiver draws the whole pane with the painter during the call.
    void onDrawButton(QPainter* painter, int id);

protected:
    virtual void DrawButton(QPainter& painter, int id);
    void paintEvent(QPaintEvent* event) override;

private:
    int m_id;
};
