/*
 * Tests the brush shape panel on its own host widget. Load writes size, margin, shape and
 * transparency into the editor state, then loadShapeSettings pulls them into the panel. The tests
 * then read the panel's preview pen, preview image, shape grid and two sliders. Simulated clicks
 * on the sliders and the grid check what goes back to the editor state: a texture shape keeps its
 * index in the margin, and the panel keeps the hardness aside for the profile shapes. The last
 * test checks the height and layout that sizeForWidth gives.
 */
#include "../editor_fixture.h"

#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "editor/cabinets/brushshape.h"

#include <QTest>

namespace {

// A negative selected index means no cell is selected, and it maps to id 0 so comparisons stay
// simple.
int SelectedId(const CIconList* list)
{
    const int i = list->selectedIndex();
    return i < 0 ? 0 : list->item(i)->id;
}

void ClickCell(CIconList* list, int id)
{
    QTest::mouseClick(list, Qt::LeftButton, {}, list->cellRect(list->indexOfId(id)).center());
}

void ClickTrackAt(CMiniSlider* slider, int x)
{
    // A fixed row 6 pixels down, taken as lying within the slider's track for the hit.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, 6));
}

bool Dark(QRgb c)
{
    // A grey level below the midpoint of 0 to 255 counts as dark.
    return qGray(c) < 128;
}

} // namespace

class BrushShape : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        m_panel = new CBrushShape(&m_host);
        // The corners (3, 239) and (146, 400) give 144 by 162; the bottom 400 is the height that
        // sizeForWidth computes in the last test.
        m_panel->setGeometry(QRect(QPoint(3, 239), QPoint(146, 400)));
        m_host.show();
    }
    // Size, margin, shape and transparency of the editor state, then loaded.
    void Load(int size, int margin, int shape, int transparency)
    {
        edit().SetBrushSize(size);
        edit().SetBrushMargin(margin);
        edit().SetBrushShape(shape);
        edit().SetTransparency(transparency);
        // Only this call copies the editor state into the panel; the setters above leave the panel
        // as it was.
        m_panel->loadShapeSettings(true);
    }
    QWidget m_host;
    CBrushShape* m_panel = nullptr;
};

TEST_F(BrushShape, PreviewPenComposesSizeHardnessShapeAndTransparency)
{
    // The pen packs size into the low bits, margin from bit 8, shape from bit 14 and transparency
    // from bit 17; for example, 12 | 20<<8 | 1<<14 | 100<<17 = 13128716. A texture (shape 4) sets
    // 0x10000 in place of a shape field and keeps its index in the margin. An index without a
    // texture (45) gives margin 0 and cell 894.
    const struct {
        int size, margin, shape, transparency;
        uint32_t pen;
        int cell;
    } cases[] = {
        {5, 0, 3, 50, 5u | 3u << 14 | 50u << 17, 893},
        {60, 50, 0, 0, 60u | 50u << 8, 890},
        {12, 20, 1, 100, 12u | 20u << 8 | 1u << 14 | 100u << 17, 891},
        {9, 7, 4, 10, 9u | 7u << 8 | 0x10000u | 10u << 17, 901},    // texture 7
        {9, 45, 4, 0, 9u | 0x10000u, 894},                           // no texture 45: the engine's texture 0
    };
    for (const auto& c : cases) {
        Load(c.size, c.margin, c.shape, c.transparency);
        EXPECT_EQ(m_panel->previewPen(), c.pen) << c.size << "," << c.margin << "," << c.shape;
        EXPECT_EQ(SelectedId(m_panel->shapeGrid()), c.cell);
        EXPECT_EQ(m_panel->sizeSlider()->value(), c.size);
        // The offset slider shows twice the margin, so margin 50 reads 100.
        EXPECT_EQ(m_panel->offsetSlider()->value(), 2 * c.margin);
    }
}

TEST_F(BrushShape, PreviewShowsOneDabInTheMiddle)
{
    Load(9, 50, 0, 0);
    const QImage& preview = m_panel->previewImage();
    // Pixel (23, 23) lies inside a 9-wide dab centred in the 45 by 45 preview; the corners stay
    // white.
    ASSERT_EQ(preview.size(), QSize(45, 45));
    EXPECT_TRUE(Dark(preview.pixel(23, 23)));
    // OR-ing in 0xFF000000 makes the pixel opaque, so only its colour is compared.
    EXPECT_EQ(preview.pixel(0, 0) | 0xFF000000u, qRgb(255, 255, 255));
    EXPECT_EQ(preview.pixel(44, 44) | 0xFF000000u, qRgb(255, 255, 255));
    // Drawn at (2, 2) of the panel.
    const QImage shown = m_panel->grab().toImage();
    // The preview is drawn at (2, 2) of the panel, so its pixel (23, 23) shows at (25, 25).
    EXPECT_TRUE(Dark(shown.pixel(25, 25)));
    EXPECT_EQ(shown.pixel(2, 2) | 0xFF000000u, qRgb(255, 255, 255));

    // Fully transparent, the dab leaves the white.
    edit().SetTransparency(100);
    // The panel picks up the new transparency only through this call; the editor setter alone does
    // not redraw the preview.
    m_panel->updateTransparency();
    EXPECT_EQ(m_panel->previewImage().pixel(23, 23) | 0xFF000000u, qRgb(255, 255, 255));
}

TEST_F(BrushShape, SlidersSetSizeAndHardness)
{
    Load(5, 0, 0, 0);
    const QRect hit = m_panel->sizeSlider()->trackHitRect();
    // The right end of the hit rectangle gives the slider's top value, 60 for size.
    ClickTrackAt(m_panel->sizeSlider(), hit.right());
    EXPECT_EQ(edit().GetBrushSize(), 60);
    EXPECT_EQ(m_panel->size(), 60);
    ClickTrackAt(m_panel->offsetSlider(), m_panel->offsetSlider()->trackHitRect().right());
    // The offset slider's top value, 100, halves to margin 50.
    EXPECT_EQ(edit().GetBrushMargin(), 50);
    EXPECT_EQ(m_panel->hardness(), 50);
    // The mask 0x3F3F keeps six bits of size and six bits of the margin byte, leaving out the
    // shape and transparency fields.
    EXPECT_EQ(m_panel->previewPen() & 0x3F3F, 60u | 50u << 8);
}

TEST_F(BrushShape, TextureKeepsItsIndexAndTheHardnessRests)
{
    Load(10, 30, 2, 0);
    // Cell 905 is texture 11 (905 − 894), so the shape becomes 4 and the margin holds 11.
    ClickCell(m_panel->shapeGrid(), 905);
    EXPECT_EQ(edit().GetBrushShape(), 4);
    EXPECT_EQ(edit().GetBrushMargin(), 11) << "the texture's index";
    const uint32_t texturePen = m_panel->previewPen();
    // The slider stays live, but a press on it changes no texture: the
    // panel keeps the hardness for the profiles.
    EXPECT_TRUE(m_panel->offsetSlider()->isEnabled());
    // The left end gives hardness 0, which the panel keeps, while the margin and the pen stay on
    // the texture.
    ClickTrackAt(m_panel->offsetSlider(), m_panel->offsetSlider()->trackHitRect().left());
    EXPECT_EQ(m_panel->hardness(), 0);
    EXPECT_EQ(edit().GetBrushMargin(), 11);
    EXPECT_EQ(m_panel->previewPen(), texturePen);
    // A direct call with the slider's id behaves like a press: value 80 becomes kept hardness 40,
    // and the texture index still stays.
    m_panel->OnSelectSliderValue(80, CBrushShape::IdOffsetSlider);
    EXPECT_EQ(edit().GetBrushMargin(), 11);

    // A profile takes the kept hardness back.
    ClickCell(m_panel->shapeGrid(), 891);
    EXPECT_TRUE(m_panel->offsetSlider()->isEnabled());
    EXPECT_EQ(edit().GetBrushShape(), 1);
    EXPECT_EQ(edit().GetBrushMargin(), 40);

    // A texture loaded from the settings leaves the slider live too.
    Load(10, 7, 4, 0);
    EXPECT_TRUE(m_panel->offsetSlider()->isEnabled());
}

TEST_F(BrushShape, PanelHeightFollowsItsGrid)
{
    // A zero-height rectangle; sizeForWidth sets its bottom from the width.
    QRect r(QPoint(3, 239), QPoint(146, 239));
    m_panel->sizeForWidth(r);
    // Six grid rows of 21 pixels, less one, plus 4 and 32 for the sliders: 239 + 125 + 36 = 400.
    EXPECT_EQ(r.bottom(), 239 + 6 * 21 - 1 + 4 + 32);
    EXPECT_EQ(m_panel->shapeGrid()->geometry().left(), 50);
    EXPECT_EQ(m_panel->sizeSlider()->geometry().top(), m_panel->shapeGrid()->geometry().bottom() + 3);
    // Wide: two rows, but never less than 50 above the sliders.
    r = QRect(QPoint(0, 0), QPoint(400, 0));
    m_panel->sizeForWidth(r);
    // At 401 wide the grid needs only two rows, but the height above the sliders is raised to at
    // least 50, so the bottom is 82.
    EXPECT_EQ(r.bottom(), 50 + 32);
}
