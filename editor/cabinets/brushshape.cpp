/*
 * A panel that picks the brush's edge profile or texture, its size and hardness, and draws one
 * sample dab of the result. Choices from the icon grid and the two sliders are written into the
 * editor state and then redrawn on an offscreen board, whose rendered image paintEvent copies to
 * the widget. loadShapeSettings must run before any preview appears, since it creates the board;
 * until then drawPreview returns at once.
 */
#include "editor/cabinets/brushshape.h"

#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "editor/cabinets/tooltable.h"
#include "editor/mainedit.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>

namespace {

constexpr uint32_t kSizeKind = 0x10000100;
constexpr uint32_t kOffsetKind = 0x10000200;
constexpr int kLabelWidth = 65;
constexpr int kGridLeft = 50;
constexpr uint32_t kPreviewKind = 0x5000000; // the plain brush
constexpr uint32_t kTextureOn = 0x10000;
constexpr int kWhite = 0xFFFFFF;

const char* const kShapeKeys[] = {
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE1"),  QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE2"),
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE3"),  QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE4"),
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE5"),  QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE6"),
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE7"),  QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE8"),
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE9"),  QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE10"),
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE11"), QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE12"),
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE13"), QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE14"),
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE15"), QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE16"),
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE17"), QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE18"),
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE19"), QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE20"),
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE21"), QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE22"),
    QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE23"), QT_TRANSLATE_NOOP("CBrushShape", "IDT_BRUSHSHAPE24"),
};

} // namespace

CBrushShape::CBrushShape(QWidget* parent)
    : QWidget(parent),
      m_sizeSlider(new CMiniSlider(this, IdSizeSlider)),
      m_offsetSlider(new CMiniSlider(this, IdOffsetSlider)),
      m_grid(new CIconList(this, IdShapeGrid))
{
    // The grid's pictures come from the toolcells resource, registered before the icons are added.
    Q_INIT_RESOURCE(toolcells);
    // Size runs 1..60; Offset runs 0..100 and stands for twice the hardness, which
    // OnSelectSliderValue halves.
    m_sizeSlider->Setup(kSizeKind, 1, 60, QStringLiteral("Size"), kLabelWidth);
    m_offsetSlider->Setup(kOffsetKind, 0, 100, QStringLiteral("Offset"), kLabelWidth);
    m_grid->setCellSize(20, 20, 2, 1);
    m_grid->setStyle(0x600);
    // One cell per option id from OptionShapeFirst to OptionShapeLast; kShapeKeys is indexed by
    // the offset, so it needs that many entries.
    for (int i = 0; i <= OptionShapeLast - OptionShapeFirst; ++i) {
        const int id = OptionShapeFirst + i;
        m_grid->addIcon(0, QCoreApplication::translate("CBrushShape", kShapeKeys[i]), id, ShapePicture(id));
    }
    connect(m_grid, &CIconList::onSelectIcon, this, &CBrushShape::OnSelectIconList);
    connect(m_sizeSlider, &CMiniSlider::onSelectSlider, this, &CBrushShape::OnSelectSliderValue);
    connect(m_offsetSlider, &CMiniSlider::onSelectSlider, this, &CBrushShape::OnSelectSliderValue);
}

CBrushShape::~CBrushShape() = default;

void CBrushShape::loadShapeSettings(bool load)
{
    if (!load || !g_mainEdit)
        return;
    m_size = g_mainEdit->GetBrushSize();
    m_hardness = g_mainEdit->GetBrushMargin();
    m_transparency = g_mainEdit->GetTransparency();
    // The shape word's 4 bit chooses a texture, whose index the margin holds; otherwise its low
    // two bits are the profile 0..3.
    if (g_mainEdit->GetBrushShape() & 4) {
        // The engine paints texture 0 for an index past the last texture.
        const int texture = m_hardness < kTextureCount ? m_hardness : 0;
        m_shape = 4 + texture;
    } else {
        m_shape = g_mainEdit->GetBrushShape() & 3;
    }
    m_sizeSlider->SetValue(m_size, true);
    // The slider shows twice the hardness; with a texture the margin is the texture's index, so
    // the slider then shows twice that index.
    m_offsetSlider->SetValue(2 * m_hardness, true);
    m_grid->selectById(OptionShapeFirst + m_shape);
    // A fresh 24-bit white board on every load.
    m_preview = std::make_unique<ImageBoard>();
    m_preview->Create(kPreviewSide, kPreviewSide, 24, kWhite);
    drawPreview();
}

void CBrushShape::updateTransparency()
{
    if (g_mainEdit)
        m_transparency = g_mainEdit->GetTransparency();
    drawPreview();
}

// The grid starts kGridLeft in from r's left, the panel is at least 50 rows tall above the
// sliders, and 32 rows are added for the two sliders. Example: a grid 30 rows tall still gives a
// bottom of top + 50 + 32.
void CBrushShape::sizeForWidth(QRect& r) const
{
    QRect grid(QPoint(r.left() + kGridLeft, r.top()), QPoint(r.right(), r.top()));
    m_grid->sizeForWidth(grid, -1, true);
    int bottom = grid.bottom();
    if (bottom - r.top() <= 49)
        bottom = r.top() + 50;
    r.setBottom(bottom + 32);
}

// Lays out as sizeForWidth measures, in local coordinates: the sliders take rows b+3..b+16 and
// b+18..b+31, just inside the 32 rows sizeForWidth adds.
void CBrushShape::resizeEvent(QResizeEvent* event)
{
    const int w = width();
    QRect grid(QPoint(kGridLeft, 0), QPoint(w - 1, 0));
    m_grid->sizeForWidth(grid, -1, true);
    m_grid->setGeometry(grid);
    const int b = std::max(grid.bottom(), 50);
    m_sizeSlider->setGeometry(QRect(QPoint(0, b + 3), QPoint(w, b + 16)));
    m_offsetSlider->setGeometry(QRect(QPoint(0, b + 18), QPoint(w, b + 31)));
    QWidget::resizeEvent(event);
}

void CBrushShape::OnSelectIconList(int, int id)
{
    // Ids outside the shape range, and clicks without an editor state, are ignored.
    if (id < OptionShapeFirst || id > OptionShapeLast || !g_mainEdit)
        return;
    m_shape = id - OptionShapeFirst;
    // A profile takes the kept hardness again; a texture puts its index in the margin.
    g_mainEdit->SetBrushMargin(textureShape() ? id - OptionTextureFirst : m_hardness);
    g_mainEdit->SetBrushShape(textureShape() ? 4 : m_shape);
    drawPreview();
}

// Size goes straight to the editor state. The Offset value is halved, so 0..100 gives hardness
// 0..50; 37 gives 18.
void CBrushShape::OnSelectSliderValue(int value, int id)
{
    if (!g_mainEdit)
        return;
    if (id == IdSizeSlider) {
        m_size = value;
        g_mainEdit->SetBrushSize(value);
    } else if (id == IdOffsetSlider) {
        // With a texture the editor state's margin holds the texture's index:
        // the hardness is kept for the profiles, and the painted texture stays.
        m_hardness = value / 2;
        if (!textureShape())
            g_mainEdit->SetBrushMargin(m_hardness);
    } else {
        // Other ids leave the preview as it is.
        return;
    }
    drawPreview();
}

// Size sits in the low bits and transparency from bit 17; a texture adds its index from bit 8 and
// kTextureOn, a profile its hardness from bit 8 and its number from bit 14. Example: size 5,
// hardness 10, profile 2 and no transparency give 5 | 10<<8 | 2<<14 = 0x8A05.
uint32_t CBrushShape::previewPen() const
{
    uint32_t pen = uint32_t(m_size) | uint32_t(m_transparency) << 17;
    if (textureShape())
        pen |= uint32_t(m_shape - 4) << 8 | kTextureOn;
    else
        pen |= uint32_t(m_hardness) << 8 | uint32_t(m_shape) << 14;
    return pen;
}

// Builds the tip for the pen, fills the board white from 0,0 to kPreviewSide + 1, then draws a
// single dab at its centre with the plain brush kind added. Only the preview's area at offset 2,2
// is repainted.
void CBrushShape::drawPreview()
{
    if (!m_preview)
        return;
    const uint32_t pen = previewPen();
    m_preview->BuildBrushTip(pen);
    CGeoRect all(0, 0, kPreviewSide + 1, kPreviewSide + 1);
    m_preview->DrawRectangle(all, 0, kWhite, true);
    m_preview->DrawBrushDab(kPreviewSide / 2 + 1, kPreviewSide / 2 + 1, pen | kPreviewKind, 0, false);
    m_previewImage = m_preview->Render();
    update(2, 2, kPreviewSide + 2, kPreviewSide + 2);
}

// Nothing is painted before the first preview; the image goes at 2,2, the region drawPreview
// invalidates.
void CBrushShape::paintEvent(QPaintEvent*)
{
    if (m_previewImage.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(2, 2, m_previewImage);
}
