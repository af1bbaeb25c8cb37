/*
 * Builds the new-image dialog: size in a unit, resolution, background colour, colour mode and
 * palette choice. The constructor reads every remembered choice from the "Previous" section,
 * builds the widgets, selects the stored entries and shows the stored pixel sizes in the stored
 * unit. The handlers keep `colorMode`, `paletteChoice`, `backIndex`, `backColor`, `unit`,
 * `resolution` and the palette vector in step with the controls. `m_heldHeight` and `m_heldWidth`
 * carry the exact stored pixel sizes until the user types a size or changes the resolution; -1
 * means the edit text decides. OnOk turns the edits into pixels, checks the limits, and then
 * writes the eight keys and accepts.
 */
#include "dialogs/dlgnewimage.h"

#include "controls/dialogparts.h"
#include "controls/pallist.h"
#include "controls/unitsize.h"
#include "dialogs/dlgcolor.h"
#include "engine/palettes.h"
#include "foundation/core/colormodels.h"
#include "foundation/core/global.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/settings.h"
#include "foundation/core/uiservices.h"
#include "foundation/core/units.h"
#include "foundation/ui/helplauncher.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr char kSection[] = "Previous";

// The remembered choices, in the order they are read and written.
const char* const kKeys[] = {"NewImageHeight", "NewImageWidth", "NewImagePalette", "NewImageColor",
                             "NewImageUnit",   "NewImageBkcolor", "NewImageBkRgb", "NewImageDpi"};

// Indexed by combo item. Items 0 and 1 follow the two colours given to the constructor, item 2 is
// plain text, items 3 to 25 take their colours from kBackgroundRgb, and item 26 opens the colour
// dialog.
const char* const kBackgroundKeys[CDlgNewImage::kBackgroundItems] = {
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR0"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR1"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR2"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR3"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR4"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR5"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR6"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR7"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR8"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR9"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR10"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR11"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR12"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR13"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR14"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR15"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR16"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR17"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR18"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR19"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR20"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR21"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR22"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR23"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR24"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR25"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "NEWIMAGEBACKCOLOR26"),
};

// Items 3 to 25 as red, green, blue.
constexpr uint32_t kBackgroundRgb[] = {
    0x000000, 0x2600C4, 0x0060DC, 0x0098EC, 0x00EBFF, 0x00C092, 0x19A64D, 0x408700,
    0x938F00, 0xDDA000, 0xA46300, 0x843D00, 0x5A0B1C, 0x5D0053, 0x60007C, 0x6700C5,
    0x4C00C5, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
};

// The text of the edits, as a number; text that is none reads as 0.
double EditNumber(const QLineEdit* edit)
{
    bool ok = false;
    // The text is parsed as a float, so the value keeps only float precision before it is widened
    // to double.
    const float value = edit->text().toFloat(&ok);
    return ok ? value : 0.0;
}

// The radio's id in the group is the value that idClicked reports and that button() looks up, so
// the ids must equal the mode and choice values.
QRadioButton* AddRadio(QButtonGroup* group, QWidget* box, int id, const char* key, const QRect& place)
{
    auto* radio = new QRadioButton(QCoreApplication::translate("COrvelMainWindow", key), box);
    radio->setObjectName(QString::fromLatin1(key));
    radio->setGeometry(place);
    group->addButton(radio, id);
    return radio;
}

} // namespace

CDlgNewImage::CDlgNewImage(QWidget* parent, const char* name, uint32_t a, uint32_t b)
    : QDialog(parent), colorA(a), colorB(b)
{
    const QString section = QString::fromLatin1(kSection);
    // With no stored values, a new image defaults to 256 by 256 pixels.
    height = ReadSettingInt(section, QString::fromLatin1(kKeys[0]), 256);
    width = ReadSettingInt(section, QString::fromLatin1(kKeys[1]), 256);
    // Choices the lists do not hold stay as stored and are written back so:
    // a mode past the list makes true colour, a choice past it the Windows
    // palette, an unknown unit converts as pixels (5 as percent of 100); no
    // radio button or row shows them.
    paletteChoice = ReadSettingInt(section, QString::fromLatin1(kKeys[2]), ChoiceWindows);
    colorMode = ReadSettingInt(section, QString::fromLatin1(kKeys[3]), ModeTrueColor);
    unit = ReadSettingInt(section, QString::fromLatin1(kKeys[4]), g_global.m_unit);
    // The default item 2 has no colour of its own; it passes through OnSelchangeBackcolor below
    // and sets backColor to 0xFFFFFF.
    backIndex = ReadSettingInt(section, QString::fromLatin1(kKeys[5]), 2);
    // Kept as stored, top byte included, so that OK writes back what was read.
    backColor = uint32_t(ReadSettingInt(section, QString::fromLatin1(kKeys[6]), 0xFFFFFF));
    resolution = ReadSettingInt(section, QString::fromLatin1(kKeys[7]), g_global.m_resolution);
    // Matching loadedChoice to the stored choice makes a click on the already chosen palette do
    // nothing.
    loadedChoice = paletteChoice;

    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "NEWIMAGE"), {394, 323});

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "WIDTH"), QRect(12, 14, 82, 14), Qt::AlignRight);
    m_widthEdit = AddIntEdit(this, "WIDTH", QRect(99, 9, 90, 19));
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "HEIGHT"), QRect(12, 36, 82, 14), Qt::AlignRight);
    m_heightEdit = AddIntEdit(this, "HEIGHT", QRect(99, 32, 90, 19));
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "UNIT"), QRect(198, 16, 57, 14), Qt::AlignLeft);
    m_unitCombo = new QComboBox(this);
    m_unitCombo->setObjectName(QStringLiteral("UNITCOMBOBOX"));
    m_unitCombo->setGeometry(198, 32, 90, 21);
    // Pixel to point: a new image has no size a percentage could refer to.
    FillUnitCombo(m_unitCombo);
    // Keeps only the first kUnits entries and drops the ones after them.
    while (m_unitCombo->count() > kUnits)
        m_unitCombo->removeItem(kUnits);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "SYNC"), QRect(12, 65, 82, 14), Qt::AlignRight);
    m_dpiEdit = AddIntEdit(this, "DPI", QRect(99, 60, 90, 19));
    // The text is set before DpiChange is connected, so showing the stored resolution does not
    // clear the held pixel sizes.
    m_dpiEdit->setText(QString::number(resolution));
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "BCOLOR"), QRect(12, 92, 82, 14), Qt::AlignRight);
    m_backCombo = new QComboBox(this);
    m_backCombo->setObjectName(QStringLiteral("comboBox"));
    m_backCombo->setGeometry(99, 88, 108, 21);
    m_backCombo->setMaxVisibleItems(4);
    FillBackgroundCombo();

    auto* modeBox = new QGroupBox(QCoreApplication::translate("COrvelMainWindow", "COLOR"), this);
    modeBox->setGeometry(12, 117, 180, 113);
    m_modes = new QButtonGroup(this);
    const char* const modeKeys[] = {
        QT_TRANSLATE_NOOP("COrvelMainWindow", "SCOLOR"), QT_TRANSLATE_NOOP("COrvelMainWindow", "16COLOR"),
        QT_TRANSLATE_NOOP("COrvelMainWindow", "256COLOR"), QT_TRANSLATE_NOOP("COrvelMainWindow", "GRAY"),
        QT_TRANSLATE_NOOP("COrvelMainWindow", "24COLOR")};
    // The radio id is the mode value itself, as passed to SetColorMode.
    for (int id = 0; id < 5; ++id)
        AddRadio(m_modes, modeBox, id, modeKeys[id], QRect(10, 20 + 17 * id, 153, 16));
    auto* choiceBox = new QGroupBox(QCoreApplication::translate("COrvelMainWindow", "GROUPPALETTE"), this);
    choiceBox->setGeometry(203, 117, 180, 113);
    m_choices = new QButtonGroup(this);
    const char* const choiceKeys[] = {
        QT_TRANSLATE_NOOP("COrvelMainWindow", "WSYSTEM"), QT_TRANSLATE_NOOP("COrvelMainWindow", "MSYSTEM"),
        QT_TRANSLATE_NOOP("COrvelMainWindow", "WEB"), QT_TRANSLATE_NOOP("COrvelMainWindow", "UAPPOINT")};
    // The radio ids 0 to 3 are the choice values that UpdatePaletteButtons enables by id.
    for (int id = 0; id < 4; ++id)
        AddRadio(m_choices, choiceBox, id, choiceKeys[id], QRect(10, 15 + 20 * id, 153, 20));

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 300, {9, 33, 62});
    buttons.ok->setDefault(true);
    swatches = AddSwatchList(this, QRect(12, 237, 369, 79));

    m_unitCombo->setCurrentIndex(unit);
    m_backCombo->setCurrentIndex(backIndex);
    // Items 0 and 1 follow the colours given now; item 26, and an index the
    // list has no colour for, keep the stored colour.
    if (backIndex >= 0 && backIndex < kChosenBackground)
        OnSelchangeBackcolor(backIndex);
    // QButtonGroup::button returns null for an id it does not hold, so a stored value outside the
    // list checks no radio.
    if (QAbstractButton* mode = m_modes->button(colorMode))
        mode->setChecked(true);
    if (QAbstractButton* choice = m_choices->button(paletteChoice))
        choice->setChecked(true);

    connect(m_modes, &QButtonGroup::idClicked, this, &CDlgNewImage::OnSelchangeForecolor);
    connect(m_choices, &QButtonGroup::idClicked, this, &CDlgNewImage::OnSelchangePalette);
    connect(m_unitCombo, &QComboBox::activated, this, &CDlgNewImage::OnSelchangeunit);
    connect(m_backCombo, &QComboBox::activated, this, &CDlgNewImage::OnSelchangeBackcolor);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgNewImage::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgNewImage::OnHelp);
    // Connected last, so only later changes of the resolution text reach DpiChange.
    connect(m_dpiEdit, &QLineEdit::textChanged, this, &CDlgNewImage::DpiChange);

    // textEdited fires only for the user's typing, not for SetEditValue. A typed size drops that
    // side's held pixels, so the edit text then decides.
    connect(m_heightEdit, &QLineEdit::textEdited, this, [this] { m_heldHeight = -1; });
    connect(m_widthEdit, &QLineEdit::textEdited, this, [this] { m_heldWidth = -1; });

    // The stored sizes are in pixels (unit 0). Holding them lets OK and a unit change reuse the
    // exact count instead of the rounded text.
    m_heldHeight = height;
    m_heldWidth = width;
    heightInUnit = ConvertUnit(height, 0, unit, resolution, 100);
    widthInUnit = ConvertUnit(width, 0, unit, resolution, 100);
    SetEditValue(m_heightEdit, heightInUnit);
    SetEditValue(m_widthEdit, widthInUnit);
    // This must come after the radio groups and the swatch list exist, because it fills the
    // swatches and enables the palette buttons.
    SetColorMode(colorMode);
}

CDlgNewImage::~CDlgNewImage() = default;

// Items 2 and 26, and any index outside the list, give 0xFFFFFF. For example, index 3 takes the
// first table entry converted by ColorWordFromRgb.
uint32_t CDlgNewImage::BackgroundItemColor(int index) const
{
    if (index == 0)
        return colorA;
    if (index == 1)
        return colorB;
    if (index >= 3 && index <= 25)
        return ColorWordFromRgb(kBackgroundRgb[index - 3]);
    return 0xFFFFFF;
}

// Coloured items show their colour with their text over it; items 2 and 26
// are plain text.
void CDlgNewImage::FillBackgroundCombo()
{
    // Each swatch is as wide as the combo and 80% of its height.
    const QSize picture(108, int(m_backCombo->height() * 0.8));
    m_backCombo->setIconSize(picture);
    for (int i = 0; i < kBackgroundItems; ++i) {
        const QString text = QCoreApplication::translate("COrvelMainWindow", kBackgroundKeys[i]);
        if (i == 2 || i == kChosenBackground) {
            m_backCombo->addItem(text);
            continue;
        }
        const uint32_t color = BackgroundItemColor(i);
        QPixmap pixmap(picture);
        pixmap.fill(QColor(RgbFromColorWord(color)));
        QPainter painter(&pixmap);
        // Items 0 and 1 can be any colour, so their text is drawn in the colour's complement to
        // stand out; the table colours get white text.
        painter.setPen(i <= 1 ? QColor(RgbFromColorWord(~color)) : QColor(Qt::white));
        painter.drawText(pixmap.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.end();
        // The label is drawn on the icon, so the item's display text is empty and the label goes
        // in as the item's data.
        m_backCombo->addItem(QIcon(pixmap), QString(), text);
    }
}

void CDlgNewImage::SetEditValue(QLineEdit* edit, double value)
{
    // The value is formatted for the current unit, so callers must set unit before calling this.
    edit->setText(FormatUnitValue(value, unit));
}

// Any choice other than Web or Macintosh, the file choice included, gets the 256-entry Windows
// palette.
void CDlgNewImage::FillBuiltin(int choice)
{
    if (choice == ChoiceWeb) {
        m_palette.assign(size_t(BuiltinPaletteSize(PaletteWeb)), PaletteEntry());
        BuiltinPalette(PaletteWeb, m_palette.data(), int(m_palette.size()));
        return;
    }
    m_palette.assign(256, PaletteEntry());
    BuiltinPalette(choice == ChoiceMacintosh ? PaletteMacintosh : PaletteWindows, m_palette.data(), 256);
}

void CDlgNewImage::SetColorMode(int mode)
{
    colorMode = mode;
    // True colour and any mode outside the list fall to the default and get an empty palette.
    switch (mode) {
    case ModeMono:
        m_palette.assign(2, PaletteEntry());
        BuiltinPalette(Palette2Colors, m_palette.data(), 2);
        break;
    case Mode16:
        m_palette.assign(16, PaletteEntry());
        BuiltinPalette(Palette16Colors, m_palette.data(), 16);
        break;
    case Mode256:
        // A file palette chosen in the settings has no entries yet: the Windows palette.
        FillBuiltin(paletteChoice == ChoiceFile ? ChoiceWindows : paletteChoice);
        break;
    case ModeGrey:
        m_palette.resize(256);
        for (int i = 0; i < 256; ++i)
            m_palette[size_t(i)] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
        break;
    default:
        m_palette.clear();
        break;
    }
    paletteCount = int(m_palette.size());
    // The palette shown is the buttons' choice again, so a file can be loaded anew.
    loadedChoice = paletteChoice;
    FillPaletteList();
    UpdatePaletteButtons();
}

void CDlgNewImage::FillPaletteList()
{
    FillSwatches(swatches, m_palette);
}

// Windows and file palettes are offered for 16 and 256 colours, Macintosh and Web only for 256.
// Mono, grey and true colour disable all four.
void CDlgNewImage::UpdatePaletteButtons()
{
    const bool some = colorMode == Mode16 || colorMode == Mode256;
    m_choices->button(ChoiceWindows)->setEnabled(some);
    m_choices->button(ChoiceFile)->setEnabled(some);
    m_choices->button(ChoiceMacintosh)->setEnabled(colorMode == Mode256);
    m_choices->button(ChoiceWeb)->setEnabled(colorMode == Mode256);
}

void CDlgNewImage::OnSelchangeForecolor(int mode)
{
    // A click on the current mode does nothing, so a palette loaded from a file survives it.
    if (mode != colorMode)
        SetColorMode(mode);
}

void CDlgNewImage::OnSelchangePalette(int choice)
{
    // The file choice never changes paletteChoice; it only tries a load.
    if (choice == ChoiceFile) {
        LoadUserPalette();
        return;
    }
    if (choice == loadedChoice)
        return;
    // The choice is recorded even when the current mode then returns without changing the palette.
    loadedChoice = paletteChoice = choice;
    if (colorMode == Mode256) {
        FillBuiltin(choice);
    } else if (colorMode == Mode16 && choice == ChoiceWindows) {
        m_palette.assign(16, PaletteEntry());
        BuiltinPalette(Palette16Colors, m_palette.data(), 16);
    } else {
        return;
    }
    paletteCount = int(m_palette.size());
    FillPaletteList();
}

// The palette choice keeps its value, so "NewImagePalette" never names the file.
void CDlgNewImage::LoadUserPalette()
{
    // A file palette already loaded is kept until the mode or a built-in choice replaces it.
    if (loadedChoice == ChoiceFile)
        return;
    QString path;
    // Only a palette loaded counts as loaded, so a cancelled or failed try
    // can be made again.
    switch (AskPaletteFile(this, m_palette, paletteCount, path)) {
    case PaletteFile::Loaded:
        loadedChoice = ChoiceFile;
        FillPaletteList();
        break;
    case PaletteFile::NoPalette:
        WarningBox(SubstituteArg(tr("IDS_NOPALETTE_INFILE"), path));
        break;
    case PaletteFile::Ignored:
        break;
    }
}

void CDlgNewImage::OnSelchangeBackcolor(int index)
{
    // Item 26 opens the colour dialog on the current colour. A cancel keeps backColor, and an
    // accepted colour keeps only its low 24 bits.
    if (index == kChosenBackground) {
        CDlgColor dialog(this, "background");
        dialog.m_color = backColor & 0xFFFFFF;
        dialog.pickerSetup = pickerSetup;
        dialog.InitDialog();
        if (UiServices::instance().runDialog(&dialog) == QDialog::Accepted)
            backColor = dialog.m_color & 0xFFFFFF;
    } else {
        backColor = BackgroundItemColor(index);
    }
    // The index is recorded whether or not the colour dialog was accepted.
    backIndex = index;
}

void CDlgNewImage::OnSelchangeunit(int newUnit)
{
    const int old = unit;
    unit = newUnit;
    // On the same unit nothing is converted, so a typed text stays exactly as typed.
    if (old == newUnit)
        return;
    // Each side converts from its held pixels if it has them, otherwise from its edit text read in
    // the old unit.
    heightInUnit = InUnit(m_heldHeight, m_heightEdit, old);
    widthInUnit = InUnit(m_heldWidth, m_widthEdit, old);
    SetEditValue(m_heightEdit, heightInUnit);
    SetEditValue(m_widthEdit, widthInUnit);
}

double CDlgNewImage::InUnit(int heldPixels, const QLineEdit* edit, int fromUnit) const
{
    if (heldPixels >= 0)
        return ConvertUnit(heldPixels, 0, unit, resolution, 100);
    return ConvertUnit(EditNumber(edit), fromUnit, unit, resolution, 100);
}

void CDlgNewImage::DpiChange(const QString& text)
{
    // Text that is no number gives 0 through QString::toInt.
    resolution = text.toInt();
    // The edits keep their lengths in the unit, so the pixels follow them.
    m_heldHeight = -1;
    m_heldWidth = -1;
}

void CDlgNewImage::OnOk()
{
    // Text that is no number reads as 0 and then fails the minimum check below.
    heightInUnit = EditNumber(m_heightEdit);
    widthInUnit = EditNumber(m_widthEdit);
    // A length past the int range is held at its edge, so the limits below
    // refuse it as too large rather than wrapped to a negative size.
    height = m_heldHeight >= 0 ? m_heldHeight : RoundedPixels(ConvertUnit(heightInUnit, unit, 0, resolution, 100));
    width = m_heldWidth >= 0 ? m_heldWidth : RoundedPixels(ConvertUnit(widthInUnit, unit, 0, resolution, 100));
    // On a size out of the limits a warning shows, nothing is written, and the dialog stays open.
    if (height < 1 || width < 1) {
        WarningBox(QCoreApplication::translate("COrvelSubView", "SIDS_MINIMUM_IMAGESIZE"));
        return;
    }
    if (height > kMaxSide || width > kMaxSide) {
        WarningBox(QCoreApplication::translate("COrvelSubView", "SIDS_MAXIMUM_IMAGESIZE"));
        return;
    }
    // The values follow kKeys order. The int cast of backColor writes back the same bits that were
    // read.
    const int values[] = {height, width, paletteChoice, colorMode, unit, backIndex, int(backColor), resolution};
    for (size_t i = 0; i < std::size(kKeys); ++i)
        WriteSettingInt(QString::fromLatin1(kSection), QString::fromLatin1(kKeys[i]), values[i]);
    accept();
}

void CDlgNewImage::OnHelp()
{
    showHelp(QStringLiteral("draw15.htm?#newimage"));
}
