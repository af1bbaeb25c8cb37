#pragma once
// The colour chooser of the colour cabinet and the colour dialogs: the
// foreground and background swatches with a swap button, a display to pick
// from (hue and lightness field, HSV wheel with a value bar, grey ramp, or
// the image's palette as a grid of swatches) and four channel sliders of the
// current colour model. It edits one side at a time; with a palette every
// colour is held as the index of the nearest entry.

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CIconList;
class CMiniSlider;

// The HSV wheel (0) and the hue and lightness field (1), made on first use.
// The program keeps one pair and hands it to every picker it makes.
using PickerPictures = std::array<std::unique_ptr<QPixmap>, 2>;

// What the owner of a dialog with a picker hands it from the program: the
// colour model chosen last (a CPickColor::Model) and the shared pictures.
struct PickerSetup {
    int model = 0;
    PickerPictures* pictures = nullptr;
};

class CPickColor : public QWidget {
    Q_OBJECT
public:
    enum Model : int { ModelRgb = 0, ModelCmyk = 1, ModelHsv = 2 };
    // What a press on the display began: the drag it continues.
    enum PressedPart : int { PartNone = 0, PartWheel = 1, PartValueBar = 2, PartField = 3 };
    enum Side : int { Background = 0, Foreground = 1 };
    // Bit of the single-colour flags: only the foreground is shown and edited.
    static constexpr uint32_t kSingleColor = 0x1;
    static constexpr int kFirstSliderId = 230;
    static constexpr int kSliderCount = 4;
    static constexpr int kPaletteListId = 260;

    // One of the two colours.
    struct Color {
        uint32_t value = 0;  // what ChangeColor reports: an entry index while a palette is in use, else a word
        uint32_t asked = 0;  // the colour last asked for, kept across palette changes
        uint32_t shown = 0;  // the colour in the swatch, snapped to the palette or to grey
    };

    // rect is inclusive; the id is not used.
    CPickColor(QWidget* parent, int id, const QRect& rect);
    ~CPickColor() override;

    void SetColors(uint32_t fore, uint32_t back);
    void SetColorModel(int model, bool repaint);
    // entries: count entries of blue, green, red, 0. 0 when nothing changed.
    int SetPalette(int count, const uint8_t* entries, bool grey, bool keep);
    // An entry index while a palette is in use, else a colour word; no signal.
    void SetCurrentColor(uint32_t value);
    void SetCurrentRgb(int red, int green, int blue);
    void SwapColors();
    int NearestPaletteIndex(int red, int green, int blue) const;

    // Where the wheel and field pictures are kept; none builds them at every paint.
    void setSharedPictures(PickerPictures* pictures) { m_pictures = pictures; }
    void setSingleColor(uint32_t flags);
    uint32_t singleColor() const { return m_singleColor; }
    // Hides the sliders; the display takes their room at the next layout.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }

    const Color& foreground() const { return m_fore; }
    const Color& background() const { return m_back; }
    int colorModel() const { return m_model; }
    int editedSide() const { return m_edited; }
    int pressedPart() const { return m_pressed; }
    bool isGrey() const { return m_grey; }
    int paletteCount() const { return m_paletteCount; }
    // A palette that colours snap to: entries and not grey.
    bool paletteInUse() const { return m_paletteCount > 0 && !m_grey; }
    uint32_t currentColor() const { return m_current; }
    uint32_t currentCmyk() const { return m_cmyk; }
    uint32_t currentHsv() const { return m_hsv; }

    // Places, inclusive, as the last resize laid them out.
    QRect foreSwatch() const { return m_foreSwatch; }
    QRect backSwatch() const { return m_backSwatch; }
    QRect swapButton() const;
    // The inside of the display's sunken frame.
    QRect display() const;
    QRect wheelRect() const;
    QRect valueBarRect() const;
    CMiniSlider* slider(int index) const { return m_sliders[index]; }
    CIconList* paletteList() const { return m_paletteList; }

signals:
    void ChangeColor(quint32 fore, quint32 back);

public slots:
    void OnSelectSliderValue(int value, int id);
    void slotOnSelectIcon(int state, int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum Repaint { RepaintNothing, RepaintSwatches, RepaintAll };

    Color& edited() { return m_edited == Foreground ? m_fore : m_back; }
    int sliderBand() const { return m_compact ? 3 : 65; }
    void layoutParts();
    // The current colour becomes word; CMYK and HSV follow it.
    void setCurrent(uint32_t word);
    void loadEdited(bool signal);
    void storeEdited(uint32_t value, uint32_t color, bool signal);
    // Value and colour of a word: the nearest entry while a palette is in use.
    Color snapped(uint32_t word) const;
    void fillPaletteList();
    void refreshSliders(Repaint repaint);
    void emitChange();
    // Picks from the display at pos; false when a press missed the wheel.
    bool pickAt(const QPoint& pos, int part);
    void paintSwatches(QPainter& painter);
    void paintDisplay(QPainter& painter);
    // One of the shared pictures, made when it is first asked for.
    QPixmap picture(int which) const;

    bool m_compact = false;
    int m_model = ModelRgb;
    Color m_fore;
    Color m_back;
    uint32_t m_singleColor = 0;
    bool m_grey = false;
    QRect m_foreSwatch;
    QRect m_backSwatch;
    QPixmap m_swapPicture;
    int m_pressed = PartNone;
    int m_edited = Foreground;
    int m_paletteCount = 0;
    std::vector<uint8_t> m_palette;
    uint32_t m_current = 0;
    uint32_t m_cmyk = 0;
    uint32_t m_hsv = 0;
    CIconList* m_paletteList = nullptr;
    CMiniSlider* m_sliders[kSliderCount] = {};
    PickerPictures* m_pictures = nullptr;
};
