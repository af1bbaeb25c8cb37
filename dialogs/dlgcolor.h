#pragma once
// The colour dialog: one colour picked with a single-colour picker, in the
// colour model chosen in its combo box. Without a palette it edits and
// returns a colour word; with one, the index of a palette entry.

#include "controls/pickcolor.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;

class CDlgColor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPickerId = 261;

    CDlgColor(QWidget* parent, const char* name);
    ~CDlgColor() override;

    // Borrowed: the entries (blue, green, red, 0) must outlive the dialog.
    void SetPalette(int count, const uint8_t* entries);
    // After the fields are filled, before the dialog runs.
    int InitDialog();

    // In: the colour shown first; out after OK: the chosen word or entry index.
    uint32_t m_color = 0;
    // In: the model shown first and the pictures the picker shares.
    PickerSetup pickerSetup;
    CPickColor* m_picker = nullptr;
    int m_paletteCount = 0;
    const uint8_t* m_palette = nullptr;

    QLabel* m_modelLabel = nullptr;
    QComboBox* m_modelCombo = nullptr;

public slots:
    void OnSelchangeColormodel(int index);
    void OnOk();
    void OnHelp();
};
