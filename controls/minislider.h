#pragma once
// The one-line slider of the cabinets and dialogs: a label, a sunken slider
// area with two step buttons and a colour-ramp track, and optionally an edit
// box showing the value in decimal or as six hexadecimal digits.
//
// A value set by the program (Setup, SetValue) emits nothing; the user's
// presses, drags, steps and typing emit onSelectSlider(value, id). A track
// press and every drag move emit even when the value stays, so receivers
// accept an unchanged value.

#include "foundation/ui/bitmapcache.h"

#include <QBasicTimer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

class QLineEdit;

class CMiniSlider : public QWidget {
    Q_OBJECT
public:
    // The kind word: the family in the high byte, the channel below it.
    enum Kind : uint32_t {
        FamilyRgb = 0x01000000,
        FamilyCmyk = 0x02000000,
        FamilyHsv = 0x04000000,
        FamilyGrey = 0x08000000,
        FamilyPlain = 0x10000000,
        FamilyMask = 0xFF000000,
        // RGB and CMYK channels; HSV uses the next three.
        ChannelFirst = 0x01,
        ChannelSecond = 0x02,
        ChannelThird = 0x04,
        ChannelHue = 0x10,
        ChannelSaturation = 0x20,
        ChannelValue = 0x40,
        // In every family: the edit box takes six hex digits, no slider area.
        ChannelHex = 0x80,
    };
    enum Part { PartNone = 0, PartLeftButton = 1, PartTrack = 2, PartRightButton = 3 };
    static constexpr int kHeight = 13;
    static constexpr int kRepeatMs = 100;

    // rect, when valid, becomes the geometry (its corners inclusive).
    CMiniSlider(QWidget* parent, int id, const QRect& rect = QRect(), bool withEditBox = false);
    ~CMiniSlider() override;

    // Plain family (the label is shown as given) or kind 0 (hidden).
    virtual void Setup(uint32_t kind, int minimum, int maximum, const QString& label, int labelWidth);
    // Colour families: the value is taken from the packed word (colour word,
    // CMYK or HSV as colormodels.h packs them).
    virtual void Setup(uint32_t kind, int minimum, int maximum, uint32_t source);
    // Stores the value unchecked; with updateEditBox the box shows it too.
    virtual void SetValue(int value, bool updateEditBox);
    void EnableSlider(bool on);

    int id() const { return m_id; }
    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    uint32_t kind() const { return m_kind; }
    QString label() const { return m_label; }
    int labelWidth() const { return m_labelWidth; }
    int pressedPart() const { return m_pressed; }
    bool repeating() const { return m_repeat.isActive(); }
    QLineEdit* editBox() const { return m_edit; }
    bool hexMode() const { return m_kind & ChannelHex; }

    // Geometry, inclusive corners.
    QRect labelRect() const;
    QRect sliderArea() const;
    QRect leftButtonRect() const;
    QRect rightButtonRect() const;
    // Where the ramp and thumb are drawn; empty when there is no room.
    QRect trackRect() const;
    // One pixel wider on both sides than the track: where presses land.
    QRect trackHitRect() const;
    // The thumb's offset from the track's left end.
    int thumbOffset() const;
    // The colour word of the ramp at track column x.
    uint32_t rampColorAt(int x) const;

    // The value a press at x gives on a track spanning r.
    int ValueAt(const QRect& r, int x) const;
    // One tick of the arrow auto-repeat.
    void repeatTick();

signals:
    void onSelectSlider(int value, int id);

public slots:
    void OnEditChange(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void storeKind(uint32_t kind);
    void finishSetup();
    void layoutEditBox();
    void step(int delta);
    void startRepeat();
    int trackValue(int x);
    void paintSliderArea(QPainter& painter);

    int m_id;
    QString m_label = QStringLiteral("U");
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 30;
    uint32_t m_kind = 0;
    const QPixmap* m_leftArrow = nullptr;
    const QPixmap* m_rightArrow = nullptr;
    const QPixmap* m_thumb = nullptr;
    QLineEdit* m_edit = nullptr;
    CRedTransBitmapList m_pictures;
    int m_pressed = PartNone;
    bool m_applyingEdit = false;
    QBasicTimer m_repeat;
    int m_repeatCount = 0;
    uint32_t m_colorWord = 0;
    uint32_t m_cmykWord = 0;
    uint32_t m_hsvWord = 0;
    int m_labelWidth = 20;
};
