// The colour picker's two colours, its palette and its sliders.

#include "controls/pickcolor.h"

#include "controls/colorpicking.h"
#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "foundation/core/builtinpicture.h"
#include "foundation/core/colormodels.h"

#include <algorithm>

namespace {

// Slider kinds: the family in the high byte, the channel in the low bytes.
enum SliderKind : uint32_t {
    SliderHidden = 0,
    SliderRed = 0x1000001,
    SliderGreen = 0x1000002,
    SliderBlue = 0x1000004,
    SliderHexa = 0x1000080,
    SliderCyan = 0x2000001,
    SliderMagenta = 0x2000002,
    SliderYellow = 0x2000004,
    SliderBlack = 0x2000008,
    SliderHue = 0x4000010,
    SliderSaturation = 0x4000020,
    SliderValue = 0x4000040,
    SliderGrey = 0x8000000,
};


} // namespace

// The id argument is dropped. Sliders take consecutive ids from kFirstSliderId, and the parts must
// exist before layoutParts and refreshSliders use them.
CPickColor::CPickColor(QWidget* parent, int, const QRect& rect) : QWidget(parent)
{
    Q_INIT_RESOURCE(pickcolor);
    m_swapPicture = LoadBuiltInPixmap(QStringLiteral(":/pictures/picker_swap.png"));
    for (int i = 0; i < kSliderCount; ++i) {
        m_sliders[i] = new CMiniSlider(this, kFirstSliderId + i, QRect(), true);
        connect(m_sliders[i], &CMiniSlider::onSelectSlider, this, &CPickColor::OnSelectSliderValue);
    }
    m_paletteList = new CIconList(this, kPaletteListId, QRect());
    m_paletteList->setStyle(CIconList::StyleSwatches | CIconList::StyleScrollBar);
    m_paletteList->setCellSize(7, 7, 2, 1);
    m_paletteList->hide();
    connect(m_paletteList, &CIconList::onSelectIcon, this, &CPickColor::slotOnSelectIcon);
    setGeometry(rect);
    layoutParts();
    refreshSliders(RepaintNothing);
}

CPickColor::~CPickColor() = default;

void CPickColor::setCurrent(uint32_t word)
{
    // The top byte is dropped, and CMYK and HSV are derived from the RGB word so that all three
    // start in step.
    m_current = word & 0xFFFFFF;
    m_cmyk = RgbToCmyk(m_current);
    m_hsv = RgbToHsv(m_current);
}

void CPickColor::loadEdited(bool signal)
{
    setCurrent(edited().shown);
    refreshSliders(RepaintSwatches);
    if (signal)
        emitChange();
}

void CPickColor::storeEdited(uint32_t value, uint32_t color, bool signal)
{
    // asked is set to the colour too, so a later SetPalette with keep snaps from this colour.
    edited() = Color{value, color, color};
    if (signal)
        emitChange();
}

void CPickColor::emitChange()
{
    emit ChangeColor(m_fore.value, m_back.value);
}

CPickColor::Color CPickColor::snapped(uint32_t word) const
{
    // Without a palette in use, value, asked and shown are all the word; with one, value is the
    // nearest index and shown that entry's colour.
    if (!paletteInUse())
        return Color{word, word, word};
    const int index = NearestPaletteIndex(ColorWordRed(word), ColorWordGreen(word), ColorWordBlue(word));
    const uint32_t entry = PaletteEntryWord(m_palette.data(), index);
    return Color{uint32_t(index), word, entry};
}

int CPickColor::NearestPaletteIndex(int red, int green, int blue) const
{
    return ::NearestPaletteIndex(m_palette.data(), m_paletteCount, red, green, blue);
}

void CPickColor::SetColors(uint32_t fore, uint32_t back)
{
    for (auto [side, word] : {std::pair{&m_fore, fore}, std::pair{&m_back, back}}) {
        side->asked = word;
        // Three cases: with no palette the word is taken as is; with grey only the low byte is
        // kept as the level and repeated in all three channels (0x80 shows 0x808080); otherwise
        // the word is snapped.
        if (m_paletteCount == 0) {
            side->value = side->shown = word;
        } else if (m_grey) {
            side->value = word & 0xFF;
            side->shown = side->value * 0x010101u;
        } else {
            const Color c = snapped(word);
            side->value = c.value;
            side->shown = c.shown;
        }
    }
    setCurrent(edited().shown);
    refreshSliders(RepaintAll);
}

void CPickColor::SetColorModel(int model, bool repaint)
{
    // An unknown model falls back to RGB, and the same model returns without recomputing anything.
    if (model < ModelRgb || model > ModelHsv)
        model = ModelRgb;
    if (model == m_model)
        return;
    m_model = model;
    setCurrent(m_current);
    refreshSliders(repaint ? RepaintAll : RepaintNothing);
}

int CPickColor::SetPalette(int count, const uint8_t* entries, bool grey, bool keep)
{
    count = std::max(count, 0);
    // A new count or greyness replaces the palette outright; with null entries the count becomes
    // 0.
    if (count != m_paletteCount || grey != m_grey) {
        m_paletteCount = entries ? count : 0;
        m_grey = grey;
        m_palette.assign(entries, entries + 4 * m_paletteCount);
    } else {
        // With the same count, the incoming entries are zero-padded to full size so they can be
        // compared with the stored bytes.
        std::vector<uint8_t> incoming(4 * size_t(count), 0);
        if (entries)
            std::copy(entries, entries + incoming.size(), incoming.begin());
        // Only entries given can be the same again: without any the stored
        // ones are cleared and the sides are loaded afresh.
        if (entries && incoming == m_palette)
            return 0;
        m_palette.swap(incoming);
    }

    if (!paletteInUse()) {
        m_paletteList->clearItems();
        m_paletteList->hide();
        // Without keep, the sides keep whatever values they had.
        if (keep) {
            for (Color* side : {&m_fore, &m_back})
                side->value = side->shown = side->asked;
        }
    } else {
        fillPaletteList();
        m_paletteList->show();
        if (keep) {
            // The asked colours are snapped afresh, so each value becomes an index into the new
            // palette.
            for (Color* side : {&m_fore, &m_back}) {
                const Color c = snapped(side->asked);
                side->value = c.value;
                side->shown = c.shown;
            }
        }
    }
    // A signal is emitted only with keep.
    loadEdited(keep);
    update();
    return 1;
}

void CPickColor::fillPaletteList()
{
    m_paletteList->clearItems();
    for (int i = 0; i < m_paletteCount; ++i) {
        const uint32_t word = PaletteEntryWord(m_palette.data(), i);
        const QString tip = QString::asprintf("%d,%d,%d", ColorWordRed(word), ColorWordGreen(word), ColorWordBlue(word));
        m_paletteList->addIcon(int(word), tip, i, QString(), QString(), IconSwatch);
    }
    m_paletteList->layoutItems(m_paletteList->width(), m_paletteList->height());
}

void CPickColor::SetCurrentColor(uint32_t value)
{
    if (paletteInUse()) {
        // An index beyond the palette falls back to entry 0.
        const int index = value < uint32_t(m_paletteCount) ? int(value) : 0;
        storeEdited(uint32_t(index), PaletteEntryWord(m_palette.data(), index), false);
    } else {
        storeEdited(value, value, false);
    }
    setCurrent(edited().shown);
    refreshSliders(RepaintSwatches);
}

void CPickColor::SetCurrentRgb(int red, int green, int blue)
{
    const uint32_t word = MakeColorWord(red, green, blue);
    const Color c = snapped(word);
    storeEdited(c.value, c.shown, false);
    // The current colour keeps the exact word even though the swatch shows the snapped entry.
    setCurrent(word);
    refreshSliders(RepaintSwatches);
}

void CPickColor::SwapColors()
{
    if (m_singleColor & kSingleColor)
        return;
    std::swap(m_fore, m_back);
    // The edited side stays the same, so after the swap it edits the colour that was on the other
    // side; the change is signalled.
    loadEdited(true);
}

void CPickColor::setSingleColor(uint32_t flags)
{
    m_singleColor = flags;
    update();
}

void CPickColor::setCompact(bool compact)
{
    m_compact = compact;
    layoutParts();
    refreshSliders(RepaintNothing);
}

void CPickColor::OnSelectSliderValue(int value, int id)
{
    const int channel = id - kFirstSliderId;
    if (channel < 0 || channel >= kSliderCount)
        return;
    uint32_t word = m_current;
    if (m_grey) {
        // In grey mode only the first slider carries a value.
        if (channel != 0)
            return;
        word = MakeColorWord(value, value, value);
    } else if (m_model == ModelCmyk) {
        // The model's own word stays exact; switching the model recomputes it.
        m_cmyk = WithByte(m_cmyk, channel, value);
        word = CmykToRgb(m_cmyk);
    } else if (m_model == ModelHsv) {
        if (channel == 0)
            m_hsv = (m_hsv & ~0xFFFFu) | uint32_t(value & 0xFFFF);
        else if (channel < 3)
            m_hsv = WithByte(m_hsv, channel + 1, value);
        else
            return;
        word = HsvToRgb(m_hsv);
    } else if (channel < 3) {
        word = WithByte(word, channel, value);
    } else {
        // The hexadecimal slider holds RRGGBB.
        word = SwapRedBlue(uint32_t(value));
    }
    // m_current is set without setCurrent, so m_cmyk and m_hsv keep their values rather than being
    // rederived from RGB.
    m_current = word;
    const Color c = snapped(word);
    storeEdited(c.value, c.shown, true);
    refreshSliders(RepaintSwatches);
}

void CPickColor::slotOnSelectIcon(int, int index)
{
    if (index < 0 || index >= m_paletteCount)
        return;
    const uint32_t entry = PaletteEntryWord(m_palette.data(), index);
    // The entry's colour becomes current and its index becomes the stored value.
    setCurrent(entry);
    storeEdited(uint32_t(index), entry, true);
    refreshSliders(RepaintSwatches);
}

void CPickColor::refreshSliders(Repaint repaint)
{
    struct SliderSetup {
        uint32_t kind;
        int maximum;
        const uint32_t* source;  // none: the slider is hidden
    };
    // Zero-initialised, so any slot left unset has no source and is hidden.
    SliderSetup setups[kSliderCount] = {};
    if (m_compact) {
        // All four stay hidden.
    } else if (m_grey) {
        setups[0] = {SliderGrey, 255, &m_current};
    } else if (m_model == ModelCmyk) {
        setups[0] = {SliderCyan, 100, &m_cmyk};
        setups[1] = {SliderMagenta, 100, &m_cmyk};
        setups[2] = {SliderYellow, 100, &m_cmyk};
        setups[3] = {SliderBlack, 100, &m_cmyk};
    } else if (m_model == ModelHsv) {
        setups[0] = {SliderHue, 359, &m_hsv};
        setups[1] = {SliderSaturation, 100, &m_hsv};
        setups[2] = {SliderValue, 100, &m_hsv};
    } else {
        setups[0] = {SliderRed, 255, &m_current};
        setups[1] = {SliderGreen, 255, &m_current};
        setups[2] = {SliderBlue, 255, &m_current};
        setups[3] = {SliderHexa, 0xFFFFFF, &m_current};
    }
    for (int i = 0; i < kSliderCount; ++i) {
        const SliderSetup& s = setups[i];
        if (s.source)
            m_sliders[i]->Setup(s.kind, 0, s.maximum, *s.source);
        else
            m_sliders[i]->Setup(SliderHidden, 0, 0, QString(), 0);
    }

    if (repaint == RepaintAll) {
        update();
    } else if (repaint == RepaintSwatches) {
        // Only the swatch strip, 41 pixels wide above the slider band, is repainted; in HSV the
        // value bar is repainted too, since it follows the current colour.
        update(QRect(0, 0, 41, height() - sliderBand()));
        if (m_model == ModelHsv && !m_grey)
            update(valueBarRect());
    }
}
