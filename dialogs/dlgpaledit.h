#pragma once
// The palette editor: the image's palette as a grid of swatches and a
// colour picker that edits the chosen entry. Every change goes into the
// dialog's own copy at once; the image's palette is never touched, so the
// owner hands the copy to the set-palette command after OK.

#include "controls/pickcolor.h"
#include "engine/planerecord.h"

#include <QDialog>
#include <cstdint>
#include <vector>

class CIconList;
class QComboBox;

class CDlgPalEdit : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPickerId = 261;
    static constexpr int kModelCount = 3;

    explicit CDlgPalEdit(QWidget* parent = nullptr, const char* name = nullptr);
    ~CDlgPalEdit() override;

    // After the owner set the entry count and the palette. Returns 1.
    int InitDialog();

    CIconList* Swatches() const { return m_swatches; }
    CPickColor* Picker() const { return m_picker; }
    QComboBox* ModelCombo() const { return m_model; }

    // Set by the owner: the number of entries and a copy of the image's
    // palette; after OK the edited entries.
    int entryCount = 0;
    int currentEntry = 0;
    std::vector<PaletteEntry> palette;
    // Set by the owner: the model shown first and the pictures the picker shares.
    PickerSetup pickerSetup;

public slots:
    void OnSelectIcon(int state, int id);
    void OnChangeColor(quint32 fore, quint32 back);
    void OnSelchangeColormodel(int index);
    void OnHelp();

private:
    // The entries both the count and the copy hold.
    int Count() const;
    bool CurrentIsValid() const { return currentEntry >= 0 && currentEntry < Count(); }
    void ShowCurrentEntry();

    CIconList* m_swatches;
    QComboBox* m_model;
    CPickColor* m_picker;
};
