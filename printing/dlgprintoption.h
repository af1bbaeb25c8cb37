#pragma once
// The print options: unit and margins, and either the cell size, gaps and
// names of a contact sheet or the zoom of an image. Edits a PrintSettings
// record whose device fields drive the unit conversions.

#include "printing/printsettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

class CDlgPrintOption : public QDialog {
    Q_OBJECT
public:
    CDlgPrintOption(QWidget* parent, const char* name, bool sheet);

    // Shows the record; true.
    bool InitDialog();
    // value / 1000 as "%.4g", "0" for 0.
    void ShowValue(QLineEdit* edit, int32_t value);
    void ShowValues();
    // The edits into a record: margins always, the cell values in sheet mode.
    void ReadValues(PrintSettings& into) const;

    PrintSettings settings;

public slots:
    void OnSelchangeunitcombo(int index);
    void OnOk();
    void OnHelp();

private:
    enum Edit { Left, Right, Top, Bottom, CellWidth, CellHeight, GapX, GapY, EditCount };
    struct EditField {
        PrintSettings::Word word;
        bool horizontal;
    };
    static const EditField kFields[EditCount];

    int editCount() const { return m_sheet ? EditCount : CellWidth; }
    void BuildMargins(QWidget* group);
    void BuildCells(QWidget* group);
    // The first edit whose length the record cannot keep (negative, or past
    // its word), or nullptr.
    QLineEdit* InvalidEdit() const;

    bool m_sheet;
    QComboBox* m_unit = nullptr;
    QComboBox* m_zoom = nullptr;
    QCheckBox* m_names = nullptr;
    QLineEdit* m_edits[EditCount] = {};
};
