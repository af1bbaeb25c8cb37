#include "dialogs/dlgmulticrop.h"

#include "controls/dialogparts.h"
#include "controls/tablectrl.h"
#include "controls/unitsize.h"
#include "engine/imageboard.h"
#include "foundation/core/settings.h"
#include "foundation/core/units.h"
#include "foundation/ui/helplauncher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

CDlgMultiCrop::CDlgMultiCrop(QWidget* parent, const char* name)
    : QDialog(parent), m_unit(new QComboBox(this)), m_cellWidth(new QLineEdit(this)),
      m_cellHeight(new QLineEdit(this)), m_columns(new QLineEdit(this)), m_rows(new QLineEdit(this)),
      m_imageWidth(new QLabel(this)), m_imageHeight(new QLabel(this)), m_multipleFile(new QCheckBox(this)),
      m_clipLast(new QCheckBox(this)), m_table(new CTableCtrl(this, 270, "table"))
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(true);
    setWindowTitle(QCoreApplication::translate("COrvelMainWindow", "DIV"));
    setMinimumSize(405, 280);
    resize(405, 420);
    FitTextsWhenShown(this);

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "UNIT"), QRect(8, 8, 113, 21), Qt::AlignRight);
    m_unit->setObjectName(QStringLiteral("UNITCOMBOBOX"));
    m_unit->setGeometry(126, 8, 90, 21);
    FillUnitCombo(m_unit);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "SWIDTH"), QRect(8, 33, 113, 21), Qt::AlignRight);
    m_cellWidth->setObjectName(QStringLiteral("CellWidthEdit"));
    m_cellWidth->setGeometry(126, 33, 90, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "SHEIGHT"), QRect(8, 58, 113, 21), Qt::AlignRight);
    m_cellHeight->setObjectName(QStringLiteral("CellHeightEdit"));
    m_cellHeight->setGeometry(126, 58, 90, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "LINENUM"), QRect(8, 83, 113, 21), Qt::AlignRight);
    m_columns->setObjectName(QStringLiteral("NcolumnsEdit"));
    m_columns->setGeometry(126, 83, 90, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "ROWNUM"), QRect(8, 108, 113, 21), Qt::AlignRight);
    m_rows->setObjectName(QStringLiteral("NrowsEdit"));
    m_rows->setGeometry(126, 108, 90, 21);

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "WIDTH"), QRect(222, 8, 40, 21), Qt::AlignRight);
    m_imageWidth->setObjectName(QStringLiteral("IMAGEWIDTH"));
    m_imageWidth->setGeometry(266, 8, 42, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "HEIGHT"), QRect(222, 33, 40, 21), Qt::AlignRight);
    m_imageHeight->setObjectName(QStringLiteral("IMAGEHEIGHT"));
    m_imageHeight->setGeometry(266, 33, 42, 21);
    m_multipleFile->setText(QCoreApplication::translate("COrvelMainWindow", "FILEDIV"));
    m_multipleFile->setObjectName(QStringLiteral("FILEDIV"));
    m_multipleFile->setGeometry(222, 83, 86, 21);
    m_clipLast->setText(QCoreApplication::translate("COrvelMainWindow", "CUT"));
    m_clipLast->setObjectName(QStringLiteral("CUT"));
    m_clipLast->setGeometry(222, 108, 86, 21);

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 311, {8, 37, 66});

    connect(m_unit, &QComboBox::activated, this, &CDlgMultiCrop::OnSelchangeUnitcombo);
    // Only the user's typing reaches the handlers: the dialog's own writes
    // into the other edits never come back as edits.
    connect(m_cellWidth, &QLineEdit::textEdited, this, &CDlgMultiCrop::OnChangeCellwidth);
    connect(m_cellHeight, &QLineEdit::textEdited, this, &CDlgMultiCrop::OnChangeCellheight);
    connect(m_columns, &QLineEdit::textEdited, this, &CDlgMultiCrop::OnChangeNcolumns);
    connect(m_rows, &QLineEdit::textEdited, this, &CDlgMultiCrop::OnChangeNrows);
    connect(m_clipLast, &QCheckBox::clicked, this, &CDlgMultiCrop::OnClipimage);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgMultiCrop::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgMultiCrop::OnHelp);
}

double CDlgMultiCrop::CellValue(bool width) const
{
    return m_value[width ? 1 : 0];
}

double CDlgMultiCrop::Convert(double value, bool width, int from, int to) const
{
    return ConvertUnit(value, from, to, UsableResolution(resolution), width ? imageSize.cx : imageSize.cy);
}

void CDlgMultiCrop::ShowCellValue(bool width)
{
    const double value = CellValue(width);
    (width ? m_cellWidth : m_cellHeight)
        ->setText(unit == UnitPixel ? QString::asprintf("%d", int(value + 0.5)) : FormatDecimal("%g", value));
}

// The value shown is the cell's own length in pixels; no reading of the
// text the dialog writes changes the cell.
void CDlgMultiCrop::ShowCellOfPixels(bool width, int pixels)
{
    m_value[width ? 1 : 0] = Convert(pixels, width, UnitPixel, unit);
    m_typed[width ? 1 : 0] = false;
    ShowCellValue(width);
}

void CDlgMultiCrop::CountFromCell(bool width)
{
    const int64_t size = width ? imageSize.cx : imageSize.cy;
    const int64_t cell = std::max(1, width ? cellWidth : cellHeight);
    const int count = int((cell + size - 1) / cell);
    (width ? columns : rows) = count;
    (width ? m_columns : m_rows)->setText(QString::asprintf("%d", count));
}

bool CDlgMultiCrop::CellWithinLimits(double value, int pixels) const
{
    // The limits hold in the unit. Below the lower one a length in another
    // unit than pixels is also taken when its cell in pixels lies within
    // them: in the unit alone no cell under 4 cm or 4 inches could be typed.
    const double whole = std::trunc(value);
    if (whole > kMaximumCell)
        return false;
    if (whole >= kMinimumCell)
        return true;
    return unit != UnitPixel && pixels >= kMinimumCell && pixels <= kMaximumCell;
}

bool CDlgMultiCrop::CellFromCount(bool width)
{
    const int64_t size = width ? imageSize.cx : imageSize.cy;
    const int64_t count = std::max(1, width ? columns : rows);
    const int cell = int(std::max<int64_t>(1, (size + count - 1) / count));
    (width ? cellWidth : cellHeight) = cell;
    ShowCellOfPixels(width, cell);
    // The grid takes the cell at once only as its edit's text would be
    // taken; one the limits refuse waits for the grid's next rebuild.
    return ShownCellWithinLimits(width);
}

bool CDlgMultiCrop::ShownCellWithinLimits(bool width) const
{
    const QString shown = (width ? m_cellWidth : m_cellHeight)->text();
    return CellWithinLimits(shown.toFloat(), width ? cellWidth : cellHeight);
}

void CDlgMultiCrop::UpdateGrid(bool redraw)
{
    m_table->SetGrid(imageSize, cellWidth, cellHeight, clipLast != 0, redraw);
}

bool CDlgMultiCrop::CellEdited(bool width, const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    const int pixels = TypedPixels(Convert(value, width, unit, UnitPixel), unit);
    if (!CellWithinLimits(value, pixels))
        return false;
    m_value[width ? 1 : 0] = value;
    m_typed[width ? 1 : 0] = true;
    (width ? cellWidth : cellHeight) = std::max(1, pixels);
    GiveCell(width);
    return true;
}

void CDlgMultiCrop::GiveCell(bool width)
{
    UpdateGrid(true);
    CountFromCell(width);
    coordination |= width ? kWidthGiven : kHeightGiven;
}

bool CDlgMultiCrop::CellShown(bool width)
{
    // A typed value is what its edit shows; one made from pixels keeps the
    // cell it was made from.
    if (m_typed[width ? 1 : 0])
        return CellEdited(width, (width ? m_cellWidth : m_cellHeight)->text());
    if (!ShownCellWithinLimits(width))
        return false;
    GiveCell(width);
    return true;
}

void CDlgMultiCrop::CountEdited(bool width, const QString& text)
{
    const int count = std::max(1, text.trimmed().toInt());
    int& given = width ? columns : rows;
    if (count == given)
        return;
    // The count stands as typed; the grid follows at once only a cell it
    // gives within the limits.
    given = count;
    if (CellFromCount(width))
        UpdateGrid(true);
    coordination &= width ? ~kWidthGiven : ~kHeightGiven;
}

void CDlgMultiCrop::OnChangeCellwidth(const QString& text)
{
    CellEdited(true, text);
}

void CDlgMultiCrop::OnChangeCellheight(const QString& text)
{
    CellEdited(false, text);
}

void CDlgMultiCrop::OnChangeNcolumns(const QString& text)
{
    CountEdited(true, text);
}

void CDlgMultiCrop::OnChangeNrows(const QString& text)
{
    CountEdited(false, text);
}

void CDlgMultiCrop::OnSelchangeUnitcombo(int index)
{
    if (index == unit)
        return;
    const int old = unit;
    unit = index;
    // The values are converted and shown, and each shown cell the limits
    // take rebuilds the grid and gives its count as a typed one does.
    for (const bool width : {false, true}) {
        double& value = m_value[width ? 1 : 0];
        value = Convert(value, width, old, unit);
        ShowCellValue(width);
        CellShown(width);
    }
}

void CDlgMultiCrop::OnClipimage()
{
    clipLast = m_clipLast->isChecked() ? 1 : 0;
    UpdateGrid(true);
}

void CDlgMultiCrop::OnOk()
{
    oneWindowPerCell = m_multipleFile->isChecked() ? 1 : 0;
    ExchangeSettings(false);
    accept();
}

void CDlgMultiCrop::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#multicrop"));
}

void CDlgMultiCrop::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    m_table->setGeometry(12, 135, std::max(0, width() - 37), std::max(0, height() - 144));
}

int CDlgMultiCrop::InitDialog()
{
    ExchangeSettings(true);
    m_clipLast->setChecked(clipLast != 0);
    m_multipleFile->setChecked(oneWindowPerCell != 0);
    if (image) {
        image->GetSize(imageSize);
        resolution = image->Resolution();
        m_table->SetImage(image);
    }
    m_imageWidth->setText(QString::asprintf("%d", imageSize.cx));
    m_imageHeight->setText(QString::asprintf("%d", imageSize.cy));
    m_unit->setCurrentIndex(unit);
    // A given cell is shown, a given count gives its cell; either shown
    // cell the limits take then gives the count and becomes the given side,
    // as a typed cell does. A count whose cell the limits refuse stays as
    // remembered; the grid is built on its cell all the same.
    for (const bool width : {false, true}) {
        if (coordination & (width ? kWidthGiven : kHeightGiven)) {
            ShowCellOfPixels(width, width ? cellWidth : cellHeight);
            CellShown(width);
        } else if (!CellFromCount(width) || !CellShown(width)) {
            (width ? m_columns : m_rows)->setText(QString::asprintf("%d", width ? columns : rows));
            continue;
        }
        CountFromCell(width);
    }
    UpdateGrid(false);
    return 1;
}

void CDlgMultiCrop::ExchangeSettings(bool load)
{
    const QString section = QStringLiteral("Previous");
    if (!load) {
        WriteSettingInt(section, QStringLiteral("CropCoordination"), coordination);
        WriteSettingInt(section, QStringLiteral("CropWidth"), cellWidth);
        WriteSettingInt(section, QStringLiteral("CropHeight"), cellHeight);
        WriteSettingInt(section, QStringLiteral("CropnRows"), rows);
        WriteSettingInt(section, QStringLiteral("CropnColumn"), columns);
        WriteSettingInt(section, QStringLiteral("CropUnit"), unit);
        WriteSettingInt(section, QStringLiteral("ClipLast"), clipLast ? 1 : 0);
        WriteSettingInt(section, QStringLiteral("MultipleFile"), oneWindowPerCell ? 1 : 0);
        return;
    }
    coordination = ReadSettingInt(section, QStringLiteral("CropCoordination"), 0);
    cellWidth = std::max(1, ReadSettingInt(section, QStringLiteral("CropWidth"), 80));
    cellHeight = std::max(1, ReadSettingInt(section, QStringLiteral("CropHeight"), 40));
    rows = std::max(1, ReadSettingInt(section, QStringLiteral("CropnRows"), 5));
    columns = std::max(1, ReadSettingInt(section, QStringLiteral("CropnColumn"), 5));
    // A unit the list does not hold is kept: it converts as pixels.
    unit = ReadSettingInt(section, QStringLiteral("CropUnit"), 0);
    clipLast = ReadSettingInt(section, QStringLiteral("ClipLast"), 0) ? 1 : 0;
    oneWindowPerCell = ReadSettingInt(section, QStringLiteral("MultipleFile"), 0) ? 1 : 0;
}
