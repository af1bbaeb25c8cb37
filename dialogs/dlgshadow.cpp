/*
 * Chooses one of four shadow types plus depth, angle and transparency, shows them in a preview and
 * remembers them in the settings; when emboss is 1 the title and help page change. InitDialog
 * reads the four values from "Previous", clamps depth and transparency, sets the radio button and
 * sliders, then hands everything to the preview. Each radio or slider change updates its field and
 * repaints the preview. A drag in the preview updates angle and depth and moves those two sliders.
 * OK writes the four values back before accepting.
 */
#include "dialogs/dlgshadow.h"

#include "controls/dialogparts.h"
#include "controls/minislider.h"
#include "controls/shadowctrl.h"
#include "foundation/core/settings.h"
#include "foundation/ui/helplauncher.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>

namespace {

const QString kSection = QStringLiteral("Previous");
// The transparency slider's range.
constexpr int kMinTrans = 1;
constexpr int kMaxTrans = 100;
// Label width passed to each slider's Setup.
constexpr int kLabelWidth = 40;
// Plain sliders; the channel bits only tell the three apart.
constexpr uint32_t kDepthKind = CMiniSlider::FamilyPlain | 0x100;
constexpr uint32_t kAngleKind = CMiniSlider::FamilyPlain | 0x200;
constexpr uint32_t kTransKind = CMiniSlider::FamilyPlain | 0x300;

} // namespace

CDlgShadow::CDlgShadow(QWidget* parent, const char* name)
    : QDialog(parent), m_preview(new CShadowCtrl(this, kPreviewId, "Shadow")),
      m_group(new QGroupBox(QCoreApplication::translate("COrvelMainWindow", "DENSITY"), this)),
      m_types(new QButtonGroup(this)),
      m_depthSlider(new CMiniSlider(this, kDepthSlider, QRect(208, 109, 158, 14), true)),
      m_angleSlider(new CMiniSlider(this, kAngleSlider, QRect(208, 124, 158, 14), true)),
      m_transSlider(new CMiniSlider(this, kTransSlider, QRect(208, 140, 158, 14), true))
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "SHADOW"), {379, 232});
    m_preview->setGeometry(12, 9, 185, 179);

    m_group->setObjectName(QStringLiteral("GroupG1"));
    m_group->setGeometry(208, 9, 158, 95);
    // Button ids 0..3 are the shadow type, in this order.
    const QString typeNames[kTypeCount] = {
        QCoreApplication::translate("COrvelMainWindow", "FIX"),
        QCoreApplication::translate("COrvelMainWindow", "LINE"),
        QCoreApplication::translate("COrvelMainWindow", "CIRCLE"),
        QCoreApplication::translate("COrvelMainWindow", "SIN"),
    };
    for (int id = 0; id < kTypeCount; ++id) {
        auto* button = new QRadioButton(typeNames[id], m_group);
        // Rows 18 pixels apart: id 3 sits at y 75 in the group.
        button->setGeometry(25, 21 + 18 * id, 99, 14);
        m_types->addButton(button, id);
    }

    // In a row under the preview.
    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 39, {203, 203, 203});
    // All three buttons get y 203; cancel and help are then moved right along that row.
    buttons.cancel->move(149, 203);
    buttons.help->move(259, 203);

    connect(m_types, &QButtonGroup::idClicked, this, &CDlgShadow::OnSelRadioBox);
    // All three sliders share one slot, which tells them apart by id.
    for (CMiniSlider* slider : {m_depthSlider, m_angleSlider, m_transSlider})
        connect(slider, &CMiniSlider::onSelectSlider, this, &CDlgShadow::OnSelectSliderValue);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgShadow::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgShadow::OnHelp);
    connect(m_preview, &CShadowCtrl::OnShadowChange, this, &CDlgShadow::OnShadowChangeValue);
}

CDlgShadow::~CDlgShadow() = default;

// Any other id gives nullptr.
CMiniSlider* CDlgShadow::Slider(int id) const
{
    switch (id) {
    case kDepthSlider: return m_depthSlider;
    case kAngleSlider: return m_angleSlider;
    case kTransSlider: return m_transSlider;
    default: return nullptr;
    }
}

void CDlgShadow::ExchangeSettings(bool save)
{
    // Each key with the field it fills; loading uses the field's current value as the default, so
    // a missing key keeps what the member held.
    const std::pair<const char*, int*> fields[] = {
        {"ShadowType", &type}, {"ShadowAngle", &angle}, {"ShadowDepth", &depth}, {"ShadowTrans", &trans}};
    for (const auto& [key, value] : fields) {
        if (save)
            WriteSettingInt(kSection, QLatin1String(key), *value);
        else
            *value = ReadSettingInt(kSection, QLatin1String(key), *value);
    }
    // Saving stops here, so the clamping below applies only to loaded values.
    if (save)
        return;
    // Type and angle go on as stored (a type outside the four selects no
    // button). A depth of any size would make the sample's work unbounded,
    // and a transparency is a percentage.
    depth = std::clamp(depth, -CShadowCtrl::kMaxDepth, CShadowCtrl::kMaxDepth);
    trans = std::clamp(trans, 0, kMaxTrans);
}

int CDlgShadow::InitDialog()
{
    ExchangeSettings(false);
    // Only emboss equal to 1 changes the title, as it does the help page.
    if (emboss == 1)
        setWindowTitle(QCoreApplication::translate("COrvelMainWindow", "EMBOSS"));
    // A type with no button leaves every radio unchecked.
    if (QAbstractButton* button = m_types->button(type))
        button->setChecked(true);
    m_depthSlider->Setup(kDepthKind, CShadowCtrl::kMinDepth, CShadowCtrl::kMaxDepth,
                         QStringLiteral("Depth"), kLabelWidth);
    m_depthSlider->SetValue(depth, true);
    m_angleSlider->Setup(kAngleKind, 0, 359, QStringLiteral("Angle"), kLabelWidth);
    m_angleSlider->SetValue(angle, true);
    m_transSlider->Setup(kTransKind, kMinTrans, kMaxTrans, QStringLiteral("Trans"), kLabelWidth);
    m_transSlider->SetValue(trans, true);
    // The preview gets the loaded values once the controls show them.
    m_preview->SetShadow(type, depth, angle, trans, emboss);
    return 1;
}

void CDlgShadow::OnSelRadioBox(int id)
{
    // Guards the type against ids outside the four buttons.
    if (id < 0 || id >= kTypeCount)
        return;
    type = id;
    m_preview->SetShadow(type, depth, angle, trans, emboss);
}

void CDlgShadow::OnSelectSliderValue(int value, int id)
{
    switch (id) {
    case kDepthSlider: depth = value; break;
    case kAngleSlider: angle = value; break;
    case kTransSlider: trans = value; break;
    // An unknown slider id changes nothing and does not repaint the preview.
    default: return;
    }
    m_preview->SetShadow(type, depth, angle, trans, emboss);
}

void CDlgShadow::OnShadowChangeValue(int newAngle, int newDepth)
{
    // The preview holds these already: only the sliders follow.
    angle = newAngle;
    depth = newDepth;
    // The transparency slider is untouched, since a drag changes only angle and depth.
    m_depthSlider->SetValue(depth, true);
    m_angleSlider->SetValue(angle, true);
}

void CDlgShadow::OnHelp()
{
    showHelp(emboss == 1 ? QStringLiteral("image02.htm?#emboss") : QStringLiteral("image02.htm?#shadow"));
}

void CDlgShadow::OnOk()
{
    // Written before accept, so the next opening starts from these values.
    ExchangeSettings(true);
    accept();
}
