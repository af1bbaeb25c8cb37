#include "foundation/ui/bandedpaint.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A picture every pixel of which differs from its neighbours, to paint over.
QImage Ground(QImage::Format format)
{
    QImage image(70, 330, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 3, y % 256, (x * y) % 256, 255));
    return image;
}

// Drawing on whole pixels, as Fusion's scroll bars and tool bars do: a
// gradient, translucent fills and lines; `replacesClip` also sets a clip of
// its own, as a style may.
void Drawing(QPainter* p, bool replacesClip)
{
    p->save();
    QLinearGradient gradient(0, 0, 50, 300);
    gradient.setColorAt(0, QColor(10, 200, 30));
    gradient.setColorAt(1, QColor(200, 20, 90, 180));
    p->fillRect(QRect(0, 0, 50, 300), gradient);
    p->setBrush(QColor(255, 0, 0, 90));
    p->drawRect(QRect(6, 20, 35, 250));
    if (replacesClip)
        p->setClipRect(QRect(10, 0, 30, 300));
    p->setPen(QColor(0, 0, 255, 60));
    p->drawRect(QRect(8, 8, 40, 280));
    p->drawLine(QPoint(2, 0), QPoint(2, 299));
    p->drawLine(QPoint(0, 47), QPoint(49, 48));
    p->restore();
}

struct BandCase {
    const char* name;
    QImage::Format format;
    QTransform transform;
    QRect clip; // none when empty
    qreal opacity;
    QRect area;
    bool replacesClip;
    bool banded; // drawn in bands rather than through the painter itself
};

} // namespace

// In bands or not, the pixels are those the painter itself draws.
TEST(PaintInBands, PaintsThePixelsThePainterPaints)
{
    const QRect tall(0, 0, 50, 300);
    const BandCase cases[] = {
        {"plain", QImage::Format_ARGB32_Premultiplied, {}, {}, 1, tall, true, true},
        {"moved", QImage::Format_RGB32, QTransform::fromTranslate(7, 13), {}, 1, tall, true, true},
        {"moved past the top", QImage::Format_ARGB32, QTransform::fromTranslate(-3, -40), {}, 1, tall, true, true},
        {"clipped", QImage::Format_RGB32, QTransform::fromTranslate(5, 2), QRect(3, 30, 30, 200), 1, tall, false,
         true},
        {"translucent", QImage::Format_ARGB32_Premultiplied, {}, {}, 0.5, tall, true, true},
        {"one band", QImage::Format_RGB32, {}, {}, 1, QRect(0, 100, 50, kPaintBandRows), true, false},
        {"scaled", QImage::Format_RGB32, QTransform::fromScale(1, 0.5), {}, 1, tall, true, false},
        {"half a pixel", QImage::Format_RGB32, QTransform::fromTranslate(0.5, 0), {}, 1, tall, true, false},
        {"another format", QImage::Format_RGB16, {}, {}, 1, tall, true, false},
    };
    for (const BandCase& c : cases) {
        QImage expected = Ground(c.format);
        QImage banded = expected;
        int calls = 0;
        int tallest = 0;
        for (QImage* image : {&expected, &banded}) {
            QPainter painter(image);
            painter.setTransform(c.transform);
            if (!c.clip.isEmpty())
                painter.setClipRect(c.clip);
            painter.setOpacity(c.opacity);
            if (image == &expected) {
                Drawing(&painter, c.replacesClip);
                continue;
            }
            PaintInBands(&painter, c.area, [&](QPainter* p) {
                ++calls;
                EXPECT_EQ(p == &painter, !c.banded) << c.name;
                tallest = std::max(tallest, p->device()->height());
                Drawing(p, c.replacesClip);
            });
            // The painter is as it was.
            EXPECT_EQ(painter.transform(), c.transform) << c.name;
            EXPECT_EQ(painter.hasClipping(), !c.clip.isEmpty()) << c.name;
            EXPECT_EQ(painter.opacity(), c.opacity) << c.name;
        }
        EXPECT_EQ(banded, expected) << c.name;
        if (c.banded) {
            EXPECT_GT(calls, 1) << c.name;
            EXPECT_LE(tallest, kPaintBandRows) << c.name;
        } else {
            EXPECT_EQ(calls, 1) << c.name;
        }
    }
}

namespace {

// The widget drawn on an image (as on a backing store, in bands) and grabbed
// (on a pixmap, through the painter itself).
std::pair<QImage, QImage> Drawn(QWidget* widget, QStyle* style)
{
    if (style)
        widget->setStyle(style);
    QImage onImage(widget->size(), QImage::Format_ARGB32_Premultiplied);
    onImage.fill(Qt::magenta);
    widget->render(&onImage);
    const QImage grabbed = widget->grab().toImage();
    if (style)
        widget->setStyle(nullptr);
    return {onImage, grabbed};
}

} // namespace

// Scroll bars and tool bars, tall and short, draw as the base style draws them.
TEST(BandedPaintStyle, DrawsTheBaseStylesPixels)
{
    std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    CBandedPaintStyle banded(QStyleFactory::create(QStringLiteral("Fusion")));

    struct Bar {
        Qt::Orientation orientation;
        QSize size;
    };
    const Bar bars[] = {{Qt::Vertical, {17, 600}}, {Qt::Vertical, {17, 40}}, {Qt::Horizontal, {500, 17}},
                        {Qt::Vertical, {30, 97}}};
    for (const Bar& b : bars) {
        QScrollBar bar(b.orientation);
        bar.setRange(0, 100);
        bar.setValue(37);
        bar.resize(b.size);
        EXPECT_EQ(Drawn(&bar, &banded), Drawn(&bar, base.get())) << b.size.width() << "x" << b.size.height();
    }

    // Placed in a window, away from its corner, as the cabinet board's bar is.
    QWidget window;
    window.resize(200, 500);
    QScrollBar placed(Qt::Vertical, &window);
    placed.setRange(0, 100);
    placed.setValue(60);
    placed.setGeometry(23, 41, 17, 400);
    QToolBar placedBar(&window);
    placedBar.setOrientation(Qt::Vertical);
    for (int i = 0; i < 4; ++i)
        placedBar.addAction(QStringLiteral("P%1").arg(i));
    placedBar.setGeometry(97, 13, 40, 450);
    for (QWidget* w : {static_cast<QWidget*>(&placed), static_cast<QWidget*>(&placedBar)})
        w->setStyle(&banded);
    const auto [bandedOnImage, bandedGrabbed] = Drawn(&window, nullptr);
    for (QWidget* w : {static_cast<QWidget*>(&placed), static_cast<QWidget*>(&placedBar)})
        w->setStyle(base.get());
    EXPECT_EQ(bandedOnImage, Drawn(&window, nullptr).first) << "placed in a window, on an image";
    EXPECT_EQ(bandedGrabbed, Drawn(&window, nullptr).second) << "placed in a window, grabbed";
    for (QWidget* w : {static_cast<QWidget*>(&placed), static_cast<QWidget*>(&placedBar)})
        w->setStyle(nullptr);

    const Bar toolBars[] = {{Qt::Vertical, {40, 400}}, {Qt::Horizontal, {400, 34}}};
    for (const Bar& b : toolBars) {
        QToolBar toolBar;
        toolBar.setOrientation(b.orientation);
        for (int i = 0; i < 4; ++i)
            toolBar.addAction(QStringLiteral("T%1").arg(i));
        toolBar.resize(b.size);
        EXPECT_EQ(Drawn(&toolBar, &banded), Drawn(&toolBar, base.get())) << b.size.width() << "x" << b.size.height();
    }
}
