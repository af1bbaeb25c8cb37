#pragma once
// The grid crop dialog: the cell size in a unit or the numbers of columns
// and rows, clip the last column and row, one window per cell, and the grid
// over a fitted preview where each cut line can be dragged. A cell made from
// pixels (remembered, or from a count) stays exact whatever unit shows it; a
// typed cell is what its edit shows, rounded to the nearest pixel.

#include "foundation/core/geometry.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class ImageBoard;
class CTableCtrl;

class CDlgMultiCrop : public QDialog {
    Q_OBJECT
public:
    // coordination bits: the cell width (height) is the given quantity,
    // else the column (row) count.
    static constexpr int kWidthGiven = 0x1;
    static constexpr int kHeightGiven = 0x4;
    // The limits of a typed cell size in its unit; below them, in another
    // unit than pixels, its cell in pixels.
    static constexpr int kMinimumCell = 4;
    static constexpr int kMaximumCell = 10000;

    explicit CDlgMultiCrop(QWidget* parent = nullptr, const char* name = nullptr);

    // After the owner set the image.
    int InitDialog();
    // Section "Previous".
    void ExchangeSettings(bool load);

    CTableCtrl* Table() const { return m_table; }

    // Remembered; read in InitDialog, written by OK.
    int clipLast = 0;
    int oneWindowPerCell = 0;
    int cellWidth = 80;
    int cellHeight = 40;
    int columns = 5;
    int rows = 5;
    int unit = 0;
    int coordination = 0;
    // Set by the owner.
    ImageBoard* image = nullptr;
    // Taken from the image.
    int resolution = 72;
    CGeoSize imageSize;

    // The cell size in the current unit, as shown.
    double CellValue(bool width) const;

public slots:
    void OnSelchangeUnitcombo(int index);
    void OnChangeCellwidth(const QString& text);
    void OnChangeCellheight(const QString& text);
    void OnChangeNcolumns(const QString& text);
    void OnChangeNrows(const QString& text);
    void OnClipimage();
    void OnHelp();
    void OnOk();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    double Convert(double value, bool width, int from, int to) const;
    void ShowCellValue(bool width);
    // Shows a cell of that many pixels in the unit.
    void ShowCellOfPixels(bool width, int pixels);
    void CountFromCell(bool width);
    // Whether a cell of that value in the unit, and that many pixels, is one
    // a typed size may give.
    bool CellWithinLimits(double value, int pixels) const;
    // Whether the cell, as its edit shows it, is within those limits.
    bool ShownCellWithinLimits(bool width) const;
    // Takes and shows the cell the count gives; false when the limits of a
    // typed cell refuse it, so that the grid keeps its lines until it is
    // next rebuilt.
    bool CellFromCount(bool width);
    void UpdateGrid(bool redraw);
    // A typed cell; false when it is no number or the limits refuse it.
    bool CellEdited(bool width, const QString& text);
    // What a write of the dialog's own into a cell edit does as the edit
    // echoes it: a cell within the limits rebuilds the grid, gives the count
    // and becomes the given side. False when the limits refuse it.
    bool CellShown(bool width);
    // The cell taken: the grid is built on it, it gives the count, and its
    // side becomes a given one.
    void GiveCell(bool width);
    void CountEdited(bool width, const QString& text);

    QComboBox* m_unit;
    QLineEdit* m_cellWidth;
    QLineEdit* m_cellHeight;
    QLineEdit* m_columns;
    QLineEdit* m_rows;
    QLabel* m_imageWidth;
    QLabel* m_imageHeight;
    QCheckBox* m_multipleFile;
    QCheckBox* m_clipLast;
    CTableCtrl* m_table;
    // Height and width: the values in the unit, and whether the user typed them.
    double m_value[2] = {0, 0};
    bool m_typed[2] = {false, false};
};
