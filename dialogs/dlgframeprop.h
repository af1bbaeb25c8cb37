#pragma once
// The frame property dialog: the current frame's position in a length
// unit, its transparent and background colours, resolution, name, delay
// and disposal, with its number and alpha channel shown. It edits a copy
// of the frame's record, which the owner hands to the frame command after
// OK. The offsets stay in pixels until the user types one, so OK without
// changes never moves the frame; a typed one rounds to the nearest pixel.
// Values the engine cannot keep are refused with a message and the dialog
// stays open.

#include "controls/pickcolor.h"
#include "controls/unitsize.h"
#include "engine/imageboard.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgFrameProp : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxDelay = 100000;
    // Disposal words: restore the background, or leave the frame in place.
    static constexpr int kDisposalRestore = 8;
    static constexpr int kDisposalLeave = 4;
    static constexpr int kDisposalMask = 0x1c;

    explicit CDlgFrameProp(QWidget* parent = nullptr, const char* name = nullptr);
    ~CDlgFrameProp() override;

    // A copy of the frame's palette (entries blue, green, red, 0); a count
    // below 1 means none, and the colours are then colour words.
    void SetPalette(int count, const PaletteEntry* entries);
    // After the owner filled the record and set the palette. Returns 1.
    virtual int InitDialog();

    // The offsets in the unit shown.
    double XValue() const { return m_offsets.Value(CUnitSizePair::Width); }
    double YValue() const { return m_offsets.Value(CUnitSizePair::Height); }
    int PaletteCount() const { return int(m_palette.size()); }

    // 0 pixel, 1 cm, 2 mm, 3 inch, 4 point, 5 percent; remembered.
    int unit = 0;
    int restore = 0;
    // Filled by the owner; read by it after OK.
    FramePropRecord record;
    // Set by the owner: what the colour dialogs of the two colour buttons are handed.
    PickerSetup pickerSetup;
    // Set by the owner: whether the frame can be placed at an offset in
    // pixels (the canvas of every frame stays within a plane's side). OK
    // refuses an offset it declines as one out of range.
    std::function<bool(int x, int y)> offsetFits;

public slots:
    void OnSelchangeUnitcombo(int newUnit);
    void OnChangeOffsetx(const QString& text);
    void OnChangeOffsety(const QString& text);
    void OnChangeDpi(const QString& text);
    void OnChangeDelaytime(const QString& text);
    void OnSelCheckBox();
    void TransColorButtonClicked();
    void BackColorButtonClicked();
    virtual void OnOk();
    void OnHelp();

private:
    // The colour a button shows for a record value.
    QColor ButtonColor(uint32_t value) const;
    void ShowButtonColor(QPushButton* button, uint32_t value);
    // Runs the colour dialog on the value; true when it was accepted.
    bool PickColor(uint32_t& value);
    // The offset OK stores for a side.
    int Offset(CUnitSizePair::Side side) const;
    void TakeShownTypedOffsets();
    // Whether the values can go to the engine; warns about the first that cannot.
    bool CheckValues() const;
    void StoreName();

    std::vector<PaletteEntry> m_palette;
    QLineEdit* m_offsetX;
    QLineEdit* m_offsetY;
    QComboBox* m_unitCombo;
    QPushButton* m_transColor;
    QPushButton* m_backColor;
    QLineEdit* m_dpi;
    QLineEdit* m_name;
    QLineEdit* m_delay;
    QCheckBox* m_restore;
    QLabel* m_frameNumber;
    QLabel* m_alpha;
    CUnitSizePair m_offsets;
    // The sides the user typed an offset into.
    bool m_typed[2] = {false, false};
    // The name's bytes as the owner gave them, and the text shown for them.
    decltype(FramePropRecord::name) m_givenName{};
    QString m_shownName;
};
