#pragma once
// CDlgNewImage: the size of a new image in a length unit, its resolution,
// background colour, colour depth and, for palette depths, its palette. The
// constructor builds and fills it from the settings ("Previous") and the
// colour cabinet's two colours; OK checks the size and stores every choice.
// On acceptance the owner reads width, height, resolution, backColor and
// the palette (paletteCount entries, none in true colour). A remembered
// backColor keeps the top byte it was stored with, to be written back as
// read; its colour is the low 24 bits.

#include "controls/pickcolor.h"
#include "engine/planerecord.h"

#include <QDialog>
#include <cstdint>
#include <vector>

class CIconList;
class QButtonGroup;
class QComboBox;
class QLineEdit;

class CDlgNewImage : public QDialog {
    Q_OBJECT
public:
    enum ColorMode { ModeMono = 0, Mode16 = 1, Mode256 = 2, ModeGrey = 3, ModeTrueColor = 4 };
    enum PaletteChoice { ChoiceWindows = 0, ChoiceMacintosh = 1, ChoiceWeb = 2, ChoiceFile = 3 };
    enum { kUnits = 5, kBackgroundItems = 27, kChosenBackground = 26, kMaxSide = 8000 };

    CDlgNewImage(QWidget* parent, const char* name, uint32_t colorA, uint32_t colorB);
    ~CDlgNewImage() override;

    const PaletteEntry* palette() const { return m_palette.empty() ? nullptr : m_palette.data(); }
    // The colour word of a background item; items 0 and 1 are the two colours given.
    uint32_t BackgroundItemColor(int index) const;

    int resolution = 72;
    int colorMode = ModeTrueColor;
    int paletteChoice = ChoiceWindows;
    uint32_t colorA = 0;
    uint32_t colorB = 0;
    uint32_t backColor = 0xFFFFFF;
    int backIndex = 2;
    int height = 256;
    int width = 256;
    int unit = 0;
    int paletteCount = 0;
    int loadedChoice = ChoiceWindows;
    double heightInUnit = 0;
    double widthInUnit = 0;
    CIconList* swatches = nullptr;
    // Set by the owner: what the colour dialog of the background list is handed.
    PickerSetup pickerSetup;

public slots:
    void OnOk();
    void OnHelp();
    void OnSelchangeunit(int newUnit);
    void OnSelchangeBackcolor(int index);
    void OnSelchangeForecolor(int mode);
    void OnSelchangePalette(int choice);
    void DpiChange(const QString& text);

private:
    void SetEditValue(QLineEdit* edit, double value);
    void SetColorMode(int mode);
    void FillBuiltin(int choice);
    void FillPaletteList();
    void UpdatePaletteButtons();
    void LoadUserPalette();
    void FillBackgroundCombo();
    double InUnit(int heldPixels, const QLineEdit* edit, int fromUnit) const;

    std::vector<PaletteEntry> m_palette;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    QLineEdit* m_dpiEdit = nullptr;
    QComboBox* m_unitCombo = nullptr;
    QComboBox* m_backCombo = nullptr;
    QButtonGroup* m_modes = nullptr;
    QButtonGroup* m_choices = nullptr;
    // The sizes in pixels the edits were filled from, until the user types
    // into an edit or changes the resolution (-1 then): a unit switch shows
    // them again and OK takes them, so switching units never moves a size.
    int m_heldHeight = -1;
    int m_heldWidth = -1;
};
