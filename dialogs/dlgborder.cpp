/*
 * Lets the user choose a border from the library, set its width and preview it on a reduced copy
 * of imagePixmap. The list row, the slider and the enlarge box update borderIndex, borderWidth and
 * enlarge, and each change refreshes the size labels and, while the preview is on, repaints the
 * pane. ShowUsable loads the chosen border and enables OK only when loading succeeds.
 * slotOnDrawButton paints the pane, fitting the picture to it and scaling the border by the same
 * reduction.
 */
#include "dialogs/dlgborder.h"

#include "controls/dialogparts.h"
#include "controls/minislider.h"
#include "controls/previewbtn.h"
#include "engine/borderlist.h"
#include "foundation/core/textcodec.h"
#include "foundation/ui/bevel.h"
#include "foundation/ui/helplauncher.h"
#include "foundation/ui/textfit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kSliderMaximum = 180;
// Slider 90 gives 100 + 900 = 1000 per mille, the border's full scale; 0 gives 100, and 180 gives
// 1900.
constexpr int kSliderStart = 90;

// The scale of slider value v: 100 + 10 v per mille.
int WidthOfSlider(int value)
{
    return 100 + 10 * value;
}

QString SizeText(int w, int h)
{
    return QString::asprintf("(%d,%d)", w, h);
}

} // namespace

CDlgBorder::CDlgBorder(QWidget* parent, const char* name, CBorderList* library)
    : QDialog(parent), m_library(library), m_list(new QListWidget(this)),
      m_previewBox(new QCheckBox(QCoreApplication::translate("COrvelMainWindow", "PREVIEW"), this)),
      m_enlargeBox(new QCheckBox(QCoreApplication::translate("COrvelMainWindow", "ENLARGEIMAGE"), this)),
      m_slider(new CMiniSlider(this, kWidthSlider, QRect(165, 99, 199, 14), true)),
      m_pane(new COwnerDrawBtn(this, kPreviewId, "Preview"))
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "BORDER"), {378, 308});

    m_list->setGeometry(12, 9, 144, 288);
    m_previewBox->setGeometry(165, 9, 115, 20);
    m_previewBox->setChecked(true);
    m_enlargeBox->setGeometry(165, 31, 115, 20);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "ORIGINAL"), QRect(165, 55, 52, 14),
             Qt::AlignRight);
    m_originalSize = AddLabel(this, QString(), QRect(221, 55, 60, 14), Qt::AlignLeft, "ORIGINALSIZE");
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "RESULT"), QRect(165, 73, 52, 14), Qt::AlignRight);
    m_resultSize = AddLabel(this, QString(), QRect(221, 73, 60, 14), Qt::AlignLeft, "RESULTSIZE");
    m_slider->Setup(CMiniSlider::FamilyPlain, 0, kSliderMaximum, QStringLiteral("Width"), 40);
    m_slider->SetValue(kSliderStart, true);
    m_pane->setGeometry(165, 120, 199, 177);
    // In the pane's bottom margin, where only a border that can be drawn
    // would go: the picture stays in view.
    m_notice = AddLabel(this, QString(), QRect(166, 277, 197, 19), Qt::AlignHCenter, "BORDERNOTICE");

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 284, {9, 37, 65});
    m_ok = buttons.ok;

    // The list rows follow the library's order, so a row number is a border index.
    for (int i = 0; i < m_library->GetCount(); ++i)
        m_list->addItem(LocalToUnicode(m_library->GetName(i)));
    // The row is set before the connections below, so this first selection fires no handler;
    // ShowUsable then checks it directly.
    if (borderIndex < m_library->GetCount())
        m_list->setCurrentRow(borderIndex);
    ShowUsable();

    connect(m_list, &QListWidget::currentRowChanged, this, &CDlgBorder::OnSelchangeBorderlist);
    connect(m_previewBox, &QCheckBox::clicked, this, &CDlgBorder::OnPreview);
    connect(m_enlargeBox, &QCheckBox::clicked, this, &CDlgBorder::OnEnlargeImage);
    connect(m_slider, &CMiniSlider::onSelectSlider, this, &CDlgBorder::OnSelectSliderValue);
    connect(m_pane, &COwnerDrawBtn::onDrawButton, this, &CDlgBorder::slotOnDrawButton);
    connect(m_ok, &QPushButton::clicked, this, &CDlgBorder::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgBorder::OnHelp);
}

CDlgBorder::~CDlgBorder() = default;

void CDlgBorder::showEvent(QShowEvent* event)
{
    // The labels are filled at each show, from the picture and settings present at that moment.
    UpdateSizeLabels();
    QDialog::showEvent(event);
}

void CDlgBorder::ShowUsable()
{
    // The pictures are read now rather than while painting, so that a border
    // that cannot be read warns once, here.
    m_usable = m_library->LoadBorder(borderIndex) != 0;
    m_ok->setEnabled(m_usable);
    if (m_library->GetCount() < 1)
        m_notice->setText(QCoreApplication::translate("COrvelMainWindow", "NOBORDERS"));
    else if (!m_usable)
        m_notice->setText(QCoreApplication::translate("COrvelMainWindow", "BADBORDER"));
    m_notice->setVisible(!m_usable);
    if (!m_usable)
        FitLabelFont(m_notice);
}

void CDlgBorder::UpdateSizeLabels()
{
    // Without a picture the sizes are figured for 100 by 100.
    const int w = imagePixmap.isNull() ? 100 : imagePixmap.width();
    const int h = imagePixmap.isNull() ? 100 : imagePixmap.height();
    m_originalSize->setText(SizeText(w, h));
    // A row outside the library has no insets.
    CGeoRect result(0, 0, w, h);
    if (enlarge)
        m_library->GetOuterRect(result, borderIndex, borderWidth);
    m_resultSize->setText(SizeText(result.Width(), result.Height()));
}

void CDlgBorder::OnSelchangeBorderlist(int row)
{
    // -1 means no row is selected, and reselecting the current row changes nothing.
    if (row < 0 || row == borderIndex)
        return;
    borderIndex = row;
    ShowUsable();
    if (previewOn)
        m_pane->update();
    UpdateSizeLabels();
}

void CDlgBorder::OnPreview()
{
    previewOn = m_previewBox->isChecked() ? 1 : 0;
    m_pane->update();
}

void CDlgBorder::OnEnlargeImage()
{
    enlarge = m_enlargeBox->isChecked() ? 1 : 0;
    if (previewOn)
        m_pane->update();
    UpdateSizeLabels();
}

void CDlgBorder::OnSelectSliderValue(int value, int id)
{
    if (id != kWidthSlider)
        return;
    borderWidth = WidthOfSlider(value);
    UpdateSizeLabels();
    if (previewOn)
        m_pane->update();
}

const QPixmap& CDlgBorder::Reduced(int w, int h)
{
    // The reduced copy is made again only when the picture or the wanted size changes.
    if (m_reducedFrom != imagePixmap.cacheKey() || m_reduced.size() != QSize(w, h)) {
        m_reduced = imagePixmap.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        m_reducedFrom = imagePixmap.cacheKey();
    }
    return m_reduced;
}

void CDlgBorder::slotOnDrawButton(QPainter* painter, int)
{
    const int w = m_pane->width();
    const int h = m_pane->height();
    painter->fillRect(0, 0, w, h, SystemColor(SysColorButton, m_pane));
    DrawBevelInset(m_pane, *painter, CGeoRect(0, 0, w, h), BevelSunken);
    if (!previewOn)
        return;

    CGeoRect area(kPaneMargin, kPaneMargin, w - kPaneMargin, h - kPaneMargin);
    if (area.IsEmpty())
        return;
    double reduction = 1.0;
    if (!imagePixmap.isNull()) {
        // The larger of the two ratios makes the picture fit both ways: 800 by 400 into 180 by 160
        // gives about 4.44, a fit of 180 by 90, centred 35 pixels down.
        reduction = std::max(double(imagePixmap.width()) / area.Width(), double(imagePixmap.height()) / area.Height());
        // A fit of no width or height draws no picture.
        const int fw = int(imagePixmap.width() / reduction);
        const int fh = int(imagePixmap.height() / reduction);
        area.left += (area.Width() - fw) / 2;
        area.right = area.left + fw;
        area.top += (area.Height() - fh) / 2;
        area.bottom = area.top + fh;
        painter->drawPixmap(area.left, area.top, Reduced(fw, fh));
    }
    // The border shrinks with the picture: width 1000 at reduction 4.44 gives 225. With no
    // picture, reduction stays 1 and the border frames the whole area.
    const int scale = int(borderWidth / reduction);
    if (!enlarge) {
        // Over the picture's edge: the border takes its insets from the picture.
        CGeoRect insets;
        m_library->GetInsets(insets, borderIndex, scale);
        area = CGeoRect(area.left + insets.left, area.top + insets.top, area.right - insets.right,
                        area.bottom - insets.bottom);
    }
    PainterBorderTarget target(*painter);
    m_library->DrawBorder(target, borderIndex, area, scale, nullptr, 0);
}

void CDlgBorder::OnHelp()
{
    showHelp(QStringLiteral("image02.htm?#border"));
}

void CDlgBorder::OnOk()
{
    // The handler checks m_usable itself, besides the disabled button.
    if (m_usable)
        accept();
}
