/*
 * A modal editor for a PrintSettings record: a unit combo and four margin edits, then either four
 * cell edits and a names check box (sheet mode) or a zoom combo (image mode). The owner assigns
 * settings, calls InitDialog to show them, and reads settings back after the dialog is accepted.
 * Lengths are kept as thousandths of the record's unit and shown as decimals. A unit change
 * converts the typed values in place. OK refuses any length the record cannot keep, and otherwise
 * writes the edits, the names flag and the zoom into settings before accepting.
 */
#include "printing/dlgprintoption.h"

#include "controls/dialogparts.h"
#include "foundation/core/global.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/units.h"
#include "foundation/ui/helplauncher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

// Combo item i stands for unit i + 1: InitDialog subtracts 1 and OnSelchangeunitcombo adds 1, so
// this order must follow the record's unit numbers.
const char* const kUnitKeys[] = {
    QT_TRANSLATE_NOOP("COrvelMainWindow", "UNITCENTI1"), QT_TRANSLATE_NOOP("COrvelMainWindow", "UNITCENTI2"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "UNITCENTI3"), QT_TRANSLATE_NOOP("COrvelMainWindow", "UNITCENTI4"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "UNITCENTI5"),
};
// These items pair index by index with kZooms. InitDialog picks an item from the zoom and OnOk
// turns the item back into a zoom through that table.
const char* const kZoomKeys[] = {
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDS_ZOOMRATIO0"), QT_TRANSLATE_NOOP("COrvelMainWindow", "IDS_ZOOMRATIO1"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDS_ZOOMRATIO2"), QT_TRANSLATE_NOOP("COrvelMainWindow", "IDS_ZOOMRATIO3"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDS_ZOOMRATIO4"), QT_TRANSLATE_NOOP("COrvelMainWindow", "IDS_ZOOMRATIO5"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDS_ZOOMRATIO6"),
};
// Zoom of combo items 1 to 6; item 0 fits the image into the margins.
const int kZooms[] = {0, 25, 50, 100, 200, 400, 800};

// Indexed by the Edit enum, like m_edits and kFields, so the three must keep the same order from
// Left to GapY.
const char* const kEditNames[] = {"LEFTMARGIN", "RIGHTMARGIN", "TOPMARGIN", "BOTTOMMARGIN",
                                  "CELLWIDTH",  "CELLHEIGHT",  "CELLXMARGIN", "CELLYMARGIN"};

// The lookup uses the main window's translation context, because every key in this file is
// registered under that context.
QString Text(const char* key)
{
    return QCoreApplication::translate("COrvelMainWindow", key);
}

// An edit's text as a number: text that is no number reads 0.
double Number(const QLineEdit* edit)
{
    // A NaN or infinite parse also reads 0, so Thousandths and Kept only ever see finite numbers.
    // For example, "abc" gives 0 and "1.5" gives 1.5.
    bool ok = false;
    const float value = edit->text().toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// trunc(units x 1000 + 0.5), as the record keeps a length, unless it is
// negative or too large for the record's word.
std::optional<int32_t> Thousandths(double units)
{
    // Worked values: 0.0006 gives 1.1, truncated to 1; 0.0004 gives 0.9, truncated to 0. For
    // -0.002, -2 + 0.5 = -1.5 truncates to -1, which is refused. For -0.001, -1 + 0.5 = -0.5
    // truncates to -0.0, which passes the test and is kept as 0.
    const double thousandths = std::trunc(units * 1000 + 0.5);
    if (!(thousandths >= 0 && thousandths <= INT32_MAX))
        return std::nullopt;
    return int32_t(thousandths);
}

// What a length becomes in the record: 0 for a negative one, the record's
// largest for one that does not fit.
int32_t Kept(double units)
{
    // The sign of the input picks the fallback. For example, 3,000,000 units is 3e9 thousandths,
    // which is past the word, so it becomes INT32_MAX. Any refused negative becomes 0.
    return Thousandths(units).value_or(units > 0 ? INT32_MAX : 0);
}

// Right-aligned label and edit in one row of a group.
QLineEdit* AddRow(QWidget* group, int row, const char* labelKey, const char* name)
{
    // Rows are 26 pixels apart, starting 22 below the group's top. Row 3 sits at y 100, which
    // still fits the 124-pixel groups.
    const int y = 22 + row * 26;
    AddLabel(group, Text(labelKey), QRect(6, y, 64, 22), Qt::AlignRight);
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(76, y, 94, 22);
    return edit;
}

} // namespace

// Each edit's record word, and whether it converts with the horizontal device fields (DpiX,
// PageWidth) or the vertical ones (DpiY, PageHeight).
const CDlgPrintOption::EditField CDlgPrintOption::kFields[EditCount] = {
    {PrintSettings::MarginLeft, true}, {PrintSettings::MarginRight, true}, {PrintSettings::MarginTop, false},
    {PrintSettings::MarginBottom, false}, {PrintSettings::CellWidth, true}, {PrintSettings::CellHeight, false},
    {PrintSettings::GapX, true}, {PrintSettings::GapY, false},
};

CDlgPrintOption::CDlgPrintOption(QWidget* parent, const char* name, bool sheet) : QDialog(parent), m_sheet(sheet)
{
    SetUpDialog(this, name, Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "PRINTOPT")),
                sheet ? QSize(286, 334) : QSize(282, 242));

    // Until the owner replaces settings, unit conversions use the program's resolution and these
    // page sizes.
    settings[PrintSettings::DpiX] = settings[PrintSettings::DpiY] = g_global.m_resolution;
    settings[PrintSettings::PageWidth] = 4000;
    settings[PrintSettings::PageHeight] = 5000;
    settings[PrintSettings::PaperWidth] = 4100;
    settings[PrintSettings::PaperHeight] = 5100;

    AddLabel(this, Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "UNIT")), QRect(10, 10, 66, 22), Qt::AlignRight);
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("UNITCOMBOBOX"));
    m_unit->setGeometry(86, 10, 104, 22);
    for (const char* key : kUnitKeys)
        m_unit->addItem(Text(key));
    connect(m_unit, &QComboBox::activated, this, &CDlgPrintOption::OnSelchangeunitcombo);

    auto* margins = new QGroupBox(Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "BLANK2")), this);
    margins->setGeometry(10, 40, 180, 124);
    BuildMargins(margins);

    // Only one of m_names and m_zoom is created; the other stays null, and InitDialog and OnOk
    // test for it before use.
    if (sheet) {
        auto* cells = new QGroupBox(Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "ICON")), this);
        cells->setGeometry(10, 170, 180, 124);
        BuildCells(cells);
        m_names = new QCheckBox(Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "FPRINT")), this);
        m_names->setGeometry(14, 302, 262, 22);
    } else {
        auto* extent = new QGroupBox(Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "EXTENTION")), this);
        extent->setGeometry(10, 170, 180, 56);
        m_zoom = new QComboBox(extent);
        m_zoom->setObjectName(QStringLiteral("ZOOMCOMBOBOX"));
        m_zoom->setGeometry(10, 22, 160, 22);
        for (const char* key : kZoomKeys)
            m_zoom->addItem(Text(key));
    }

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 200, {10, 41, 72}, 74);
    buttons.ok->setDefault(true);
    // OK goes through OnOk rather than straight to accept, so validation and the write-back always
    // run first.
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgPrintOption::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgPrintOption::OnHelp);
}

void CDlgPrintOption::BuildMargins(QWidget* group)
{
    const char* const labels[] = {
        QT_TRANSLATE_NOOP("COrvelMainWindow", "LEFT"), QT_TRANSLATE_NOOP("COrvelMainWindow", "RIGHT"),
        QT_TRANSLATE_NOOP("COrvelMainWindow", "TOP"), QT_TRANSLATE_NOOP("COrvelMainWindow", "BOTTOM")};
    // The "2" is only a placeholder: InitDialog overwrites every margin through ShowValues.
    for (int i = Left; i <= Bottom; ++i) {
        m_edits[i] = AddRow(group, i - Left, labels[i - Left], kEditNames[i]);
        m_edits[i]->setText(QCoreApplication::translate("CDlgPrintOption", "2"));
    }
}

void CDlgPrintOption::BuildCells(QWidget* group)
{
    const char* const labels[] = {
        QT_TRANSLATE_NOOP("COrvelMainWindow", "WIDTH"), QT_TRANSLATE_NOOP("COrvelMainWindow", "HEIGHT"),
        QT_TRANSLATE_NOOP("COrvelMainWindow", "WBLANK"), QT_TRANSLATE_NOOP("COrvelMainWindow", "HBLANK")};
    // Cell edits stay empty until InitDialog fills them from the record.
    for (int i = CellWidth; i <= GapY; ++i)
        m_edits[i] = AddRow(group, i - CellWidth, labels[i - CellWidth], kEditNames[i]);
}

// Call this only after settings holds the record, because everything it shows is read from there.
bool CDlgPrintOption::InitDialog()
{
    // A unit the combo does not list shows no item.
    m_unit->setCurrentIndex(settings[PrintSettings::Unit] - 1);
    const int flags = settings[PrintSettings::Flags];
    if (m_names)
        m_names->setChecked(flags & PrintSettings::FlagPrintNames);
    if (m_zoom) {
        const uint32_t zoom = uint32_t(settings[PrintSettings::Zoom]);
        int item = 0;
        // Without the actual-size flag, item 0 (fit to margins) is shown. With it, the zoom picks
        // the nearest step: 150 gives item 4, 450 gives item 5 and 600 gives item 6.
        if (flags & PrintSettings::FlagActualSize) {
            if (zoom <= 29)
                item = 1;
            else if (zoom <= 74)
                item = 2;
            else if (zoom <= 149)
                item = 3;
            else if (zoom <= 299)
                item = 4;
            else if (zoom >= 600)
                item = 6;
            else
                item = 5;
        }
        m_zoom->setCurrentIndex(item);
    }
    ShowValues();
    return true;
}

// Worked values: 1500 shows "1.5", 2 shows "0.002", and 123456 shows "123.5" because %.4g keeps
// four significant digits.
void CDlgPrintOption::ShowValue(QLineEdit* edit, int32_t value)
{
    // A negative length (a hand-edited settings file) counts as 0, as the layout takes it.
    if (value <= 0)
        edit->setText(QStringLiteral("0"));
    else
        edit->setText(FormatDecimal("%.4g", value / 1000.0));
}

void CDlgPrintOption::ShowValues()
{
    // editCount is 4 in image mode and 8 in sheet mode, so edits that were never built are never
    // touched.
    for (int i = 0; i < editCount(); ++i)
        ShowValue(m_edits[i], settings[kFields[i].word]);
}

void CDlgPrintOption::ReadValues(PrintSettings& into) const
{
    for (int i = 0; i < editCount(); ++i)
        into[kFields[i].word] = Kept(Number(m_edits[i]));
}

QLineEdit* CDlgPrintOption::InvalidEdit() const
{
    // A negative length would be read as some four billion thousandths.
    for (int i = 0; i < editCount(); ++i) {
        if (!Thousandths(Number(m_edits[i])))
            return m_edits[i];
    }
    return nullptr;
}

void CDlgPrintOption::OnSelchangeunitcombo(int index)
{
    // The combo's index plus 1 is the record's unit number.
    const int unit = index + 1;
    const int old = settings[PrintSettings::Unit];
    if (unit == old)
        return;
    // Typed values are converted too.
    PrintSettings typed = settings;
    ReadValues(typed);
    for (int i = 0; i < editCount(); ++i) {
        const EditField& f = kFields[i];
        const int dpi = settings[f.horizontal ? PrintSettings::DpiX : PrintSettings::DpiY];
        const int reference = settings[f.horizontal ? PrintSettings::PageWidth : PrintSettings::PageHeight];
        // Each length converts from the old unit to the new one using the dpi and page length of
        // its own direction. The result is truncated to thousandths, and negatives clamp to 0 and
        // huge values to INT32_MAX.
        const double converted = std::trunc(ConvertUnit(typed[f.word] / 1000.0, old, unit, dpi, reference) * 1000);
        settings[f.word] = int32_t(std::clamp(converted, 0.0, double(INT32_MAX)));
    }
    // The unit is stored only after the loop, because the loop reads the old one.
    settings[PrintSettings::Unit] = unit;
    ShowValues();
}

void CDlgPrintOption::OnOk()
{
    // Validation comes before any write, so a refused edit leaves settings exactly as it was and
    // puts the cursor on the faulty text.
    if (QLineEdit* invalid = InvalidEdit()) {
        WarningBox(Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "IDS_PRINT_BADLENGTH")));
        invalid->setFocus();
        invalid->selectAll();
        return;
    }
    ReadValues(settings);
    // A reference, so the flag updates below change the record in place and keep its other bits.
    int& flags = settings[PrintSettings::Flags];
    if (m_names) {
        if (m_names->isChecked())
            flags |= PrintSettings::FlagPrintNames;
        else
            flags &= ~PrintSettings::FlagPrintNames;
    }
    if (m_zoom) {
        // The clamp turns an index of -1 (no selection) into item 0.
        const int item = std::clamp(m_zoom->currentIndex(), 0, int(std::size(kZooms)) - 1);
        // Item 0 clears actual size and resets the zoom to 100; any other item sets the flag and
        // takes its table zoom, for example item 3 gives 100.
        if (item == 0) {
            flags &= ~PrintSettings::FlagActualSize;
            settings[PrintSettings::Zoom] = 100;
        } else {
            flags |= PrintSettings::FlagActualSize;
            settings[PrintSettings::Zoom] = kZooms[item];
        }
    }
    accept();
}

void CDlgPrintOption::OnHelp()
{
    // The help topic depends on which mode the dialog was built in.
    showHelp(m_sheet ? QStringLiteral("tumb02.htm?#printoption") : QStringLiteral("image01.htm?#printoption"));
}
