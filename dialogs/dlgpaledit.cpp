/*
 * Shows the first Count() entries of the owner's palette copy as swatches and drives a
 * single-colour picker from the current entry. InitDialog picks the colour model, fills the
 * swatches and shows the current entry. Choosing a swatch moves currentEntry and loads that
 * entry's colour into the picker. Each picker change writes red, green and blue back into the copy
 * and redraws that one swatch. The owner sets entryCount, palette and pickerSetup before calling
 * InitDialog.
 */
#include "dialogs/dlgpaledit.h"

#include "controls/dialogparts.h"
#include "controls/iconlist.h"
#include "controls/pallist.h"
#include "controls/pickcolor.h"
#include "foundation/ui/helplauncher.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <algorithm>

namespace {

// Combo items in index order; the chosen index goes straight to SetColorModel as the picker's
// model.
const char* const kModelKeys[CDlgPalEdit::kModelCount] = {
    QT_TRANSLATE_NOOP("COrvelMainWindow", "COLORMODEL0"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "COLORMODEL1"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "COLORMODEL2"),
};

} // namespace

CDlgPalEdit::CDlgPalEdit(QWidget* parent, const char* name)
    : QDialog(parent), m_swatches(AddSwatchList(this, QRect(12, 9, 252, 86))), m_model(new QComboBox(this)),
      m_picker(new CPickColor(this, kPickerId, QRect(12, 125, 252, 142)))
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "PEDIT"), {370, 274});

    m_swatches->setObjectName(QStringLiteral("PALETTELIST"));
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "MODEL"), QRect(12, 107, 72, 14), Qt::AlignLeft);
    m_model->setObjectName(QStringLiteral("COLORMODELCOMBOBOX"));
    m_model->setGeometry(91, 103, 86, 21);
    for (const char* key : kModelKeys)
        m_model->addItem(QCoreApplication::translate("COrvelMainWindow", key));
    // Only the chosen entry's colour is edited.
    m_picker->setSingleColor(CPickColor::kSingleColor);

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 277, {9, 37, 68});
    connect(m_swatches, &CIconList::onSelectIcon, this, &CDlgPalEdit::OnSelectIcon);
    connect(m_picker, &CPickColor::ChangeColor, this, &CDlgPalEdit::OnChangeColor);
    connect(m_model, &QComboBox::activated, this, &CDlgPalEdit::OnSelchangeColormodel);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgPalEdit::OnHelp);
}

CDlgPalEdit::~CDlgPalEdit() = default;

int CDlgPalEdit::Count() const
{
    // Keeps a count larger than the vector, or a negative one, from indexing past the copy:
    // entryCount 256 with a 16-entry copy gives 16, and -1 gives 0.
    return std::clamp(entryCount, 0, int(palette.size()));
}

int CDlgPalEdit::InitDialog()
{
    const int model = pickerSetup.model;
    // A stored model outside 0..2 falls back to the RGB model.
    m_model->setCurrentIndex(model >= 0 && model < kModelCount ? model : CPickColor::ModelRgb);
    m_picker->setSharedPictures(pickerSetup.pictures);
    // The model is read back from the combo, so the picker and the combo agree.
    m_picker->SetColorModel(m_model->currentIndex(), false);
    // OnSelectIcon treats a swatch id as a palette index, so only entries below Count() are shown.
    FillSwatches(m_swatches, std::span(palette).first(size_t(Count())));
    ShowCurrentEntry();
    return 1;
}

void CDlgPalEdit::ShowCurrentEntry()
{
    // With no valid entry, for example an empty copy, the picker keeps the colour it had.
    if (CurrentIsValid())
        m_picker->SetCurrentColor(palette[size_t(currentEntry)].Color());
}

void CDlgPalEdit::OnSelectIcon(int, int id)
{
    // Ignores reselecting the current entry and ids outside the shown entries. While currentEntry
    // itself is invalid, nothing can be chosen.
    if (!CurrentIsValid() || id == currentEntry || id < 0 || id >= Count())
        return;
    currentEntry = id;
    ShowCurrentEntry();
}

void CDlgPalEdit::OnChangeColor(quint32 fore, quint32)
{
    if (!CurrentIsValid())
        return;
    PaletteEntry& entry = palette[size_t(currentEntry)];
    // Red is the low byte of fore, green the next, blue the third: 0x00336699 gives red 0x99,
    // green 0x66, blue 0x33. The back colour is ignored.
    entry.red = uint8_t(fore);
    entry.green = uint8_t(fore >> 8);
    entry.blue = uint8_t(fore >> 16);
    // Redraws only the changed swatch, from the entry's recombined colour word.
    m_swatches->modifyItem(currentEntry, int(entry.Color()), QString(), currentEntry, QString(), QString(),
                           IconSwatch);
}

void CDlgPalEdit::OnSelchangeColormodel(int index)
{
    // Only the picker changes model; pickerSetup.model is left as the owner set it.
    m_picker->SetColorModel(index, true);
}

void CDlgPalEdit::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#paledit"));
}
