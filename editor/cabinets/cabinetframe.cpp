/*
 * Builds the frame cabinet's three controls: a frame slider, a row of five command icons and a
 * channel list. Their signals go to g_mainEdit's FrameCommand or ChannelCommand, and are dropped
 * while g_mainEdit is null. setFrameRange and setChannels rebuild the slider and the rows from
 * outside. layoutContent stacks the slider, icons and list from top to bottom.
 */
#include "editor/cabinets/cabinetframe.h"

#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "editor/cabinets/channellist.h"
#include "editor/mainedit.h"

#include <QCoreApplication>

namespace {

constexpr uint32_t kSliderKind = 0x10000100;
constexpr int kLabelWidth = 65;
constexpr uint32_t kIconState = IconRedKey | IconPush;

const struct {
    int id;
    const char* key;
} kFrameIcons[] = {
    {CCabinetFrame::FrameAdd, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_ADD")},
    {CCabinetFrame::FrameDelete, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_DELETE")},
    {CCabinetFrame::FrameBackward, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_MOVEBWD")},
    {CCabinetFrame::FrameForward, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_MOVEFWD")},
    {CCabinetFrame::FrameProperty, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_PROPERTY")},
};

} // namespace

CCabinetFrame::CCabinetFrame(QWidget* parent, unsigned id, bool expanded, const QRect& rect)
    : CCabinetWidget(parent, id, expanded, rect),
      m_slider(new CMiniSlider(this, IdFrameSlider)),
      m_icons(new CIconList(this, IdFrameIcons)),
      m_channels(new CChannelList(this, IdChannelList))
{
    Q_INIT_RESOURCE(toolcells);
    // Until setFrameRange is called, the slider runs from 1 to 1 and shows 1.
    m_slider->Setup(kSliderKind, 1, 1, QStringLiteral("Frame"), kLabelWidth);
    m_slider->SetValue(1, true);
    m_icons->setCellSize(20, 20, 3, 3);
    m_icons->setStyle(0x10);
    // Each icon's id is both the command it sends and its picture name, so FrameAdd (960) loads
    // ":/tools/frame_960.png".
    for (const auto& icon : kFrameIcons) {
        m_icons->addIcon(0, QCoreApplication::translate("COrvelSubView", icon.key), icon.id,
                         QStringLiteral(":/tools/frame_%1.png").arg(icon.id), QString(), kIconState);
    }
    // Lays the icons out at the list's current size; layoutContent lays them out again once the
    // cabinet is resized.
    m_icons->layoutItems(m_icons->width(), m_icons->height());
    connect(m_icons, &CIconList::onSelectIcon, this, &CCabinetFrame::OnSelectIconList);
    connect(m_slider, &CMiniSlider::onSelectSlider, this, &CCabinetFrame::OnSelectSliderValue);
    connect(m_channels, &CChannelList::onChannelCommand, this, &CCabinetFrame::slotOnChannelCommand);
    // The list starts with two rows from these flag words; setChannels labels each one by its
    // RowAlpha bit.
    const int32_t initial[] = {0x110000, 0x11000};
    setChannels(2, initial);
}

CCabinetFrame::~CCabinetFrame() = default;

void CCabinetFrame::setFrameRange(int count, int current)
{
    m_slider->Setup(kSliderKind, 1, count, QStringLiteral("Frame"), kLabelWidth);
    // The slider is 1-based and the frame index is 0-based, so current 0 shows as 1.
    m_slider->SetValue(current + 1, true);
}

void CCabinetFrame::setChannels(int count, const int32_t* flags)
{
    m_channels->clearRows();
    for (int i = 0; i < count; ++i) {
        const bool alpha = flags[i] & CChannelList::RowAlpha;
        m_channels->addRow(alpha ? tr("ALPHA") : tr("RGB"), uint32_t(flags[i]));
    }
}

void CCabinetFrame::OnSelectSliderValue(int value, int id)
{
    // Turns the slider value back into a 0-based index: a value of 3 sends FrameGoto with 2.
    if (id == IdFrameSlider && g_mainEdit)
        g_mainEdit->FrameCommand(FrameGoto, value - 1);
}

void CCabinetFrame::OnSelectIconList(int state, int id)
{
    // Only FrameAdd to FrameProperty (960–964) pass through, with the icon state as the argument;
    // FrameGoto comes only from the slider.
    if (id >= FrameAdd && id <= FrameProperty && g_mainEdit)
        g_mainEdit->FrameCommand(id, state);
}

void CCabinetFrame::slotOnChannelCommand(int command, int row)
{
    if (g_mainEdit)
        g_mainEdit->ChannelCommand(command, row);
}

int CCabinetFrame::cabinetHeight(const QRect&) const
{
    return isExpanded() ? kHeight : kCollapsedHeight;
}

void CCabinetFrame::layoutContent()
{
    // Insets 5 px on the left and 6 px on the right, starting below the caption; the slider takes
    // rows 21 to 34.
    const int left = 3 + 2, right = width() - 4 - 2, top = 21, bottom = height() - 4;
    const int sliderBottom = top + 13;
    m_slider->setGeometry(QRect(QPoint(left, top), QPoint(right, sliderBottom)));
    // The icon rectangle starts one row tall and sizeForWidth grows it to fit the icons at this
    // width; the channel list takes the space from 3 px below it to 6 px above the bottom inset.
    QRect icons(QPoint(left, sliderBottom + 3), QPoint(right, sliderBottom + 3));
    m_icons->sizeForWidth(icons, -1, false);
    m_icons->setGeometry(icons);
    m_icons->layoutItems(icons.width(), icons.height());
    m_channels->setGeometry(QRect(QPoint(left, icons.bottom() + 3), QPoint(right, bottom - 6)));
}
