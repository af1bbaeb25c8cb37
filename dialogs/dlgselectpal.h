#pragma once
// CDlgSelectPal: how an image is reduced to 2, 16 or 256 colours: which
// palette (the Windows, Macintosh or Web palette, one from a file, or one
// computed from the image), which dithering, and whether all frames are
// converted and share one palette. The owner sets frameCount,
// allFramesAllowed and colorCount, calls InitDialog and runs it; on
// acceptance it reads resultFlags and palette().

#include "engine/planerecord.h"

#include <QDialog>
#include <vector>

class CIconList;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;

class CDlgSelectPal : public QDialog {
    Q_OBJECT
public:
    enum Source { SourceWindows = 0, SourceMacintosh = 1, SourceWeb = 2, SourceFile = 3, SourceComputed = 4 };

    CDlgSelectPal(QWidget* parent, const char* name);
    ~CDlgSelectPal() override;

    virtual int InitDialog();
    // colorCount entries, or none when the palette is to be computed.
    const PaletteEntry* palette() const { return m_palette.empty() ? nullptr : m_palette.data(); }
    void FillPaletteList();

    int paletteSource = SourceWindows;
    int globalPalette = 1;
    int allFrames = 0;
    int allFramesAllowed = 0;   // in
    int frameCount = 1;         // in
    int colorCount = 256;       // in: 2, 16 or 256
    int ditherType = 0;
    int resultFlags = 0;        // out: PaletteReduceFlags
    CIconList* swatches = nullptr;

public slots:
    void OnSelectPalette(int id);
    void OnGlobalpallette();
    void OnAllframe();
    void OnSelchangeDithertyepe(int index);
    void OnOk();
    void OnLoad();
    void OnHelp();

private:
    void LoadFixedPalette(int source);
    void UpdateControls();

    std::vector<PaletteEntry> m_palette;
    QButtonGroup* m_sources = nullptr;
    QCheckBox* m_globalBox = nullptr;
    QCheckBox* m_allFramesBox = nullptr;
    QComboBox* m_ditherBox = nullptr;
    QPushButton* m_loadButton = nullptr;
};
