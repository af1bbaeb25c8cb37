#pragma once
// The brush-shape panel of the tool cabinet: the edge profiles and textures,
// the size and hardness ("Offset") sliders, and a live preview of one dab.
// With a texture the editor state's margin holds the texture's index, so the
// hardness slider rests while a texture is chosen and the hardness is kept
// for when a profile comes back.

#include "engine/imageboard.h"

#include <QWidget>
#include <memory>

class CIconList;
class CMiniSlider;

class CBrushShape : public QWidget {
    Q_OBJECT
public:
    enum ControlId { IdShapeGrid = 242, IdOffsetSlider = 245, IdSizeSlider = 253 };
    static constexpr int kPreviewSide = 45;
    static constexpr int kTextureCount = 20;

    explicit CBrushShape(QWidget* parent);
    ~CBrushShape() override;

    // Takes size, hardness, transparency and shape from the editor state.
    void loadShapeSettings(bool load);
    void updateTransparency();
    // Sets r's bottom to the height the panel needs at r's width.
    void sizeForWidth(QRect& r) const;

    int size() const { return m_size; }
    int hardness() const { return m_hardness; }
    int transparency() const { return m_transparency; }
    // 0..3 edge profiles, 4..23 textures 0..19.
    int shape() const { return m_shape; }
    // The pen code the preview dab is drawn with (without the brush kind).
    uint32_t previewPen() const;
    const QImage& previewImage() const { return m_previewImage; }
    CIconList* shapeGrid() const { return m_grid; }
    CMiniSlider* sizeSlider() const { return m_sizeSlider; }
    CMiniSlider* offsetSlider() const { return m_offsetSlider; }

public slots:
    void OnSelectIconList(int state, int id);
    void OnSelectSliderValue(int value, int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool textureShape() const { return m_shape >= 4; }
    void drawPreview();

    CMiniSlider* m_sizeSlider;
    CMiniSlider* m_offsetSlider;
    CIconList* m_grid;
    int m_size = 5;
    int m_hardness = 0;
    int m_transparency = 0;
    int m_shape = 0;
    std::unique_ptr<ImageBoard> m_preview;
    QImage m_previewImage;
};
