/*
 * Builds the tone-curve dialog and ties its controls to a CGraphCtrl curve and a preview.
 * InitDialog must run after the owner sets image and channelsAvailable. It loads the remembered
 * mask, kind and curve from the settings, fills the channel combo, sets the kind and the slider's
 * range and value, and renders the preview. Changes to the channel, the kind, the slider or a
 * dragged point each end in UpdatePreview, which builds a 256-entry lookup table from the curve
 * and applies it to the chosen channels. Only OK writes the settings back before accepting.
 */
#include "dialogs/dlgcolorgraph.h"

#include "controls/dialogparts.h"
#include "controls/graphctrl.h"
#include "controls/minislider.h"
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

// One caption key per curve kind, in the kind combo's row order, so a row index is the kind.
const char* const kKindKeys[ToneCurve::kKindCount] = {
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_GRAPHNAME1"), QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_GRAPHNAME2"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_GRAPHNAME3"), QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_GRAPHNAME4"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_GRAPHNAME5"), QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_GRAPHNAME6"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_GRAPHNAME7"), QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_GRAPHNAME8"),
};

// The settings keys of the six parameters, by kind.
const char* const kParamKeys[ToneCurve::kKindCount] = {
    nullptr, "GraphEllipticR", "GraphGammaR", "GraphSineWaveR", "GraphSawWaveR", "GraphStepWaveR", "GraphTriangleWaveR",
    nullptr,
};

// Holds a point inside the curve's 0..255 square; (300, -4), for example, becomes (255, 0).
CGeoPoint ClampedPoint(const CGeoPoint& p)
{
    return CGeoPoint(std::clamp(p.x, 0, 255), std::clamp(p.y, 0, 255));
}

} // namespace

CDlgColorGraph::CDlgColorGraph(QWidget* parent, const char* name)
    : QDialog(parent), curve(nullptr), m_channel(nullptr), m_kind(nullptr), m_slider(nullptr), m_preview(nullptr)
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "COLORGRAPHE"), {466, 294});

    // In the order of the design: each caption before its control.
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "CHANNEL"), QRect(12, 14, 81, 14), Qt::AlignRight);
    m_channel = new QComboBox(this);
    m_channel->setObjectName(QStringLiteral("CHANNELCOMBOBOX"));
    m_channel->setGeometry(108, 9, 225, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "GRAPHE"), QRect(12, 39, 81, 14), Qt::AlignRight);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("GRAPHCOMBOBOX"));
    m_kind->setGeometry(108, 35, 225, 21);
    for (const char* key : kKindKeys)
        m_kind->addItem(QCoreApplication::translate("COrvelMainWindow", key));
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "PARAM"), QRect(12, 61, 81, 14), Qt::AlignRight);
    m_slider = new CMiniSlider(this, kParameterSlider, QRect(108, 61, 225, 14), true);
    // SetParameterRange replaces this range once the kind is known.
    m_slider->Setup(CMiniSlider::FamilyPlain, -99, 100, QString(), 0);

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 372, {9, 35, 60});
    m_preview = new CPreviewBtn(this, 1090);
    m_preview->setGeometry(12, 85, 216, 198);
    curve = new CGraphCtrl(this, "graph");
    curve->setGeometry(237, 85, 216, 198);

    connect(m_channel, &QComboBox::activated, this, &CDlgColorGraph::OnSelchangeChannelcombo);
    connect(m_kind, &QComboBox::activated, this, &CDlgColorGraph::OnSelchangeGraphcombo);
    connect(m_slider, &CMiniSlider::onSelectSlider, this, &CDlgColorGraph::OnSelectSliderValue);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgColorGraph::OnOK);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgColorGraph::OnHelp);
    connect(curve, &CGraphCtrl::onChangeGraph, this, &CDlgColorGraph::OnChangeGraph);
}

int CDlgColorGraph::InitDialog()
{
    // Loading comes first because the channel combo, the kind and the slider all read the values
    // it loads.
    ExchangeSettings(true);
    FillChannelCombo(m_channel, channelsAvailable, channelMask);
    m_kind->setCurrentIndex(kind);
    curve->SetCurveKind(kind);
    SetParameterRange();
    m_slider->SetValue(curve->GetCurveParam(), true);
    UpdatePreview();
    return 1;
}

void CDlgColorGraph::SetParameterRange()
{
    int minimum, maximum;
    ToneCurve::ParamRange(kind, minimum, maximum);
    // A kind with no parameter reports an empty range; the slider then gets 0..10 and is disabled,
    // so it cannot move the curve.
    const bool enabled = maximum > minimum;
    if (!enabled) {
        minimum = 0;
        maximum = 10;
    } else if (minimum == -100) {
        minimum = -99; // the slider's own range, inside the curve's clamp
    }
    m_slider->Setup(CMiniSlider::FamilyPlain, minimum, maximum, QString(), 0);
    m_slider->EnableSlider(enabled);
}

void CDlgColorGraph::ExchangeSettings(bool load)
{
    const QString section = QStringLiteral("Previous");
    ToneCurve& c = curve->Curve();
    // One lambda serves both directions: a load returns the stored value, with the current one as
    // the default, and a save writes the current value and returns it unchanged, so each
    // assignment below leaves the value as it was on save.
    auto exchange = [&](const char* key, int value) {
        if (load)
            return ReadSettingInt(section, QString::fromLatin1(key), value);
        WriteSettingInt(section, QString::fromLatin1(key), value);
        return value;
    };
    channelMask = exchange("GraphChannel", channelMask);
    kind = exchange("GraphMode", kind);
    CGeoPoint start(exchange("GraphStartX", c.Start().x), exchange("GraphStartY", c.Start().y));
    CGeoPoint end(exchange("GraphEndX", c.End().x), exchange("GraphEndY", c.End().y));
    for (int k = 0; k < ToneCurve::kKindCount; ++k) {
        if (kParamKeys[k])
            c.SetParam(k, exchange(kParamKeys[k], c.Param(k)));
    }
    // On load the default count is 0, so without the key no control points are kept; on save the
    // count is the curve's own.
    const int count = exchange("GraphBsplineNum", load ? 0 : c.ControlPointCount());
    std::array<CGeoPoint, ToneCurve::kMaxControlPoints> points{};
    if (!load) {
        if (count >= 1) {
            for (int i = 0; i < count; ++i)
                points[size_t(i)] = c.ControlPoint(i);
            // The whole array is written, with the slots past the count left at (0, 0).
            WriteSettingPairs(section, QStringLiteral("GraphBsplinePoints"), points.data(), ToneCurve::kMaxControlPoints);
        }
        return;
    }
    // Held: a kind past the list (each kind has a parameter and a slider range
    // of its own), a mask the list does not show, and points outside the
    // square (the command takes no other curve; a curve's points grow with
    // its width).
    if (kind < 0 || kind >= ToneCurve::kKindCount)
        kind = ToneCurve::KindLine;
    channelMask = RememberedChannelMask(channelsAvailable, channelMask);
    start = ClampedPoint(start);
    end = ClampedPoint(end);
    c.SetStart(start);
    c.SetEnd(end);
    // The parameters stay as remembered: the waves count one outside their
    // range as its nearest end, the elliptic and gamma curves hold theirs
    // when built.
    c.SetControlPointCount(count);
    if (c.ControlPointCount() >= 1) {
        // A missing key gives (0, 0) for every point; a key without a pair
        // leaves the points as they were.
        if (ReadSettingPairs(section, QStringLiteral("GraphBsplinePoints"), points.data(), ToneCurve::kMaxControlPoints)
            != 0) {
            // Every slot is set, including those past the count, and each point is clamped into
            // the square.
            for (int i = 0; i < ToneCurve::kMaxControlPoints; ++i)
                c.SetControlPoint(i, ClampedPoint(points[size_t(i)]));
        }
    }
}

void CDlgColorGraph::UpdatePreview()
{
    // Without an image nothing is rendered, though the mask and curve still change.
    if (!image)
        return;
    std::array<uint8_t, 256> table{};
    curve->MakeLookupTable(table.data());
    const int mask = channelMask;
    // A copy of the table: drag steps render after this returns.
    auto adjust = [table, mask](ImageBoard& board) { ApplyCurve(board, mask, table.data()); };
    m_preview->SetPicture(CGeoSize(image->Width(), image->Height()), AdjustedPlane(*image, adjust));
}

void CDlgColorGraph::OnSelchangeChannelcombo(int index)
{
    // A row outside the channel rows keeps the old mask but still renders the preview again.
    if (index >= 0 && index < kChannelRows)
        channelMask = ChannelMaskOfRow(index);
    UpdatePreview();
}

void CDlgColorGraph::OnSelchangeGraphcombo(int index)
{
    // The index is held to a valid kind, and the new range is set before the slider takes the
    // curve's parameter for that kind.
    kind = std::clamp(index, 0, ToneCurve::kKindCount - 1);
    SetParameterRange();
    curve->SetCurveKind(kind);
    m_slider->SetValue(curve->GetCurveParam(), true);
    UpdatePreview();
}

void CDlgColorGraph::OnSelectSliderValue(int value, int id)
{
    // The preview is rendered again only when the curve takes the value; when SetCurveParam
    // returns false the preview stays as it is.
    if (id == kParameterSlider && curve->SetCurveParam(value))
        UpdatePreview();
}

void CDlgColorGraph::OnChangeGraph(int, int)
{
    // Which point moved, and where, is not needed: the lookup table is rebuilt from the whole
    // curve.
    UpdatePreview();
}

void CDlgColorGraph::OnOK()
{
    // Settings are written only here, so a cancelled dialog leaves the remembered curve as it was.
    ExchangeSettings(false);
    accept();
}

void CDlgColorGraph::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#colorgraph"));
}
