/*
 * Builds the levels dialog and keeps its public fields (channel mask and five levels) in step with
 * its widgets. The owner sets `image` and `channelsAvailable`, then calls InitDialog. InitDialog
 * fills the histogram once, loads the remembered values, puts them on the sliders and the combo,
 * and draws the first preview. Each combo or slider change writes the matching field and calls
 * UpdatePreview, which renders the image through Levels with the current values. OK saves the
 * fields to the settings; closing any other way saves nothing.
 */
#include "dialogs/dlglevel.h"

#include "controls/dialogparts.h"
#include "controls/levelctrl.h"
#include "controls/multislider.h"
#include "controls/previewboard.h"
#include "controls/previewbtn.h"
#include "engine/colordepth.h"
#include "foundation/core/settings.h"
#include "foundation/ui/helplauncher.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace {

// The histogram row of a channel mask: one colour, or the mean of all three.
int HistogramRow(int mask)
{
    // Only a mask equal to exactly one of the three colour constants picks that colour's row; any
    // other mask, a combined one included, picks row 3.
    return mask == ChannelRed ? 0 : mask == ChannelGreen ? 1 : mask == ChannelBlue ? 2 : 3;
}

} // namespace

CDlgLevel::CDlgLevel(QWidget* parent, const char* name)
    : QDialog(parent), m_channel(nullptr), m_input(nullptr), m_output(nullptr), m_preview(nullptr),
      m_histogram(nullptr)
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "COLORLEVEL"), {420, 420});

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "CHANNEL"), QRect(10, 15, 35, 15), Qt::AlignLeft);
    m_channel = new QComboBox(this);
    m_channel->setObjectName(QStringLiteral("CHANNELCOMBOBOX"));
    m_channel->setGeometry(60, 10, 200, 25);
    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Plain, 330, {10, 40, 70}, 80);

    // The thumbs run from 0 to 255 and are kept in order. The starting values 0, 127 and 255 match
    // the fields' defaults.
    m_input = new CMultiSlider(this, kInputSlider);
    m_input->setGeometry(25, 285, 300, 15);
    m_input->SetRange(CMultiSlider::kStyleMiddleThumb, 0, 255, CMultiSlider::kKeepOrder);
    m_input->SetValues(0, 127, 255);
    m_output = new CMultiSlider(this, kOutputSlider);
    m_output->setGeometry(10, 35, 15, 250);
    // The output slider has no middle thumb in use: its middle value is always passed as 0, and
    // OnSelectSliderValue ignores its thumb 2.
    m_output->SetRange(0, 0, 255, CMultiSlider::kVertical | CMultiSlider::kReversed);
    m_output->SetValues(0, 0, 255);
    m_preview = new CPreviewBtn(this, 1090);
    m_preview->setGeometry(30, 40, 290, 240);
    m_histogram = new CLevelCtrl(this, 0);
    m_histogram->setGeometry(30, 310, 290, 90);

    connect(m_channel, &QComboBox::activated, this, &CDlgLevel::OnSelchangeChannelcombo);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgLevel::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgLevel::OnHelp);
    connect(m_input, &CMultiSlider::onSelectSlider, this, &CDlgLevel::OnSelectSliderValue);
    connect(m_output, &CMultiSlider::onSelectSlider, this, &CDlgLevel::OnSelectSliderValue);
}

int CDlgLevel::InitDialog()
{
    if (image) {
        // 768 bins are 256 for each of the three colour rows, zeroed before the call fills them.
        std::array<int, 768> counts{};
        const int pixels = ::Histogram(*image, counts.data());
        // A bin four times the mean fills the height; below 256 pixels the
        // full scale is 0 and every bar is full.
        m_histogram->SetHistogram(counts.data(), 3, 3, pixels / 256);
    }
    // Settings load before the sliders are set, so the thumbs show the remembered levels rather
    // than the defaults.
    ExchangeSettings(true);
    m_input->SetValues(inputBlack, inputMiddle, inputWhite);
    m_output->SetValues(outputBlack, 0, outputWhite);
    // The mask has already passed through RememberedChannelMask, so the combo is given one it can
    // show.
    FillChannelCombo(m_channel, channelsAvailable, channelMask);
    UpdatePreview();
    return 1;
}

void CDlgLevel::ExchangeSettings(bool load)
{
    const QString section = QStringLiteral("Previous");
    struct Key {
        const char* name;
        int& field;
    };
    const Key keys[] = {{"LevelChannel", channelMask}, {"LevelValue1", inputBlack}, {"LevelValue2", inputMiddle},
                        {"LevelValue3", inputWhite},   {"LevelValue4", outputBlack}, {"LevelValue5", outputWhite}};
    // Each entry binds a key to a field by reference. On load the field's current value is the
    // default, so a missing key leaves that field as it was.
    for (const Key& key : keys) {
        if (load)
            key.field = ReadSettingInt(section, QString::fromLatin1(key.name), key.field);
        else
            WriteSettingInt(section, QString::fromLatin1(key.name), key.field);
    }
    if (!load)
        return;
    // A mask the list does not show reads as all three channels, so the list
    // shows what travels. The levels go on as stored: the thumbs stand where
    // their values put them and the levels map any value.
    channelMask = RememberedChannelMask(channelsAvailable, channelMask);
}

void CDlgLevel::UpdatePreview()
{
    if (!image)
        return;
    // The mask and levels are copied into the lambda, so the adjustment uses the values as they
    // stood at this call.
    const int mask = channelMask;
    const LevelRecord levels{inputBlack, inputMiddle, inputWhite, outputBlack, outputWhite};
    auto adjust = [mask, levels](ImageBoard& board) { Levels(board, mask, levels); };
    m_preview->SetPicture(CGeoSize(image->Width(), image->Height()), AdjustedPlane(*image, adjust));
}

void CDlgLevel::OnSelchangeChannelcombo(int index)
{
    // An index outside the rows keeps the old mask, but the histogram row and the preview are
    // still refreshed.
    if (index >= 0 && index < kChannelRows)
        channelMask = ChannelMaskOfRow(index);
    m_histogram->SetHistogram(nullptr, 3, HistogramRow(channelMask), 0);
    UpdatePreview();
}

void CDlgLevel::OnSelectSliderValue(int packed, int id)
{
    // The low 16 bits carry the value and the bits above carry the thumb number, 1 to 3. For
    // example, packed 0x2007F means thumb 2 with value 127, which on the input slider becomes
    // inputMiddle.
    const int value = packed & 0xFFFF;
    const int thumb = packed >> 16;
    if (id == kInputSlider) {
        if (thumb == 1)
            inputBlack = value;
        else if (thumb == 2)
            inputMiddle = value;
        else if (thumb == 3)
            inputWhite = value;
    } else if (id == kOutputSlider) {
        if (thumb == 1)
            outputBlack = value;
        else if (thumb == 3)
            outputWhite = value;
    }
    // The preview redraws even when no field changed, such as for an unknown id or thumb.
    UpdatePreview();
}

void CDlgLevel::OnOk()
{
    ExchangeSettings(false);
    accept();
}

void CDlgLevel::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#level"));
}
