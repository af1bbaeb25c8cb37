#pragma once
// A widget that shows the document's working plane scaled to fit inside it
// with a 20-pixel margin, centred on grey, with a hook for marks drawn over
// it and conversions between widget and image pixels. The picture is made
// from a copy reduced to the fitted size, so a large document costs one
// reduction per size, never a full-size render.

#include "engine/imageboard.h"
#include "foundation/core/geometry.h"

#include <QPixmap>
#include <QWidget>
#include <memory>

class CPrvwCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 20;

    CPrvwCtrl(QWidget* parent, int id, const char* name = nullptr);
    ~CPrvwCtrl() override;

    // Borrowed; the picture is made again at the next paint.
    void SetImage(ImageBoard* image);
    ImageBoard* Image() const { return m_image; }

    // Widget pixels per image pixel, and where the scaled image lies; both
    // follow the widget's and the image's size (0 and empty without image).
    double Scale() const;
    CGeoRect FittedRect() const;
    const CGeoSize& ImageSize() const { return m_imageSize; }

    virtual void WidgetToImage(CGeoPoint& p) const;
    virtual void ImageToWidget(CGeoPoint& p) const;

protected:
    // Builds the cached pixmap (at the fitted size) and sets the image size.
    virtual void MakePixmap();
    // The painter works on an image of the whole widget, so exclusive-or
    // composition is allowed.
    virtual void DrawOverlay(QPainter& painter);

    // The image to draw: the document reduced to the fitted size when it is
    // larger, else the document itself; null without pixels. The reduced
    // copy is kept while the fitted size stays.
    ImageBoard* FittedSource();
    // Takes a render of the fitted source (or of a board made from it) and
    // scales it up to the fitted size when the image is smaller.
    void SetPicture(const QImage& render);
    void DiscardPixmap() { m_pixmap = QPixmap(); }
    bool HasPixmap() const { return !m_pixmap.isNull(); }

    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

    CGeoSize m_imageSize;

private:
    struct Fit {
        double scale = 0;
        CGeoRect rect;
    };
    Fit ComputeFit() const;

    ImageBoard* m_image = nullptr;
    QPixmap m_pixmap;
    std::unique_ptr<ImageBoard> m_reduced;
};
