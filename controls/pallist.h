#pragma once
// The distinct palettes of a decoded image file (CPalData, CPalList), and
// taking the first of them from a palette file the user chooses, as the
// palette selection and new image dialogs do.

#include "engine/planerecord.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CIconList;
struct IMAGEFILEINFO;
class QRect;
class QWidget;

class CPalData {
public:
    CPalData() = default;
    // Copies count entries of 4 bytes (blue, green, red, 0).
    CPalData(const uint8_t* entries, int count);
    virtual ~CPalData();

    int IsSame(const uint8_t* entries, int count) const;

    std::vector<uint8_t> entries;
    int count = 0;
};

class CPalList {
public:
    CPalList();
    virtual ~CPalList();
    CPalList(const CPalList&) = delete;
    CPalList& operator=(const CPalList&) = delete;

    // Adds the record's global palette, then each frame's local palette, each
    // unless the list holds it already; returns the list's count.
    int AddImagePalettes(const IMAGEFILEINFO& info);
    // Position of the first listed palette equal to these entries, or -1.
    int FindPalette(const uint8_t* entries, int count) const;
    int GetCount() const { return int(m_list.size()); }
    const CPalData* GetAt(int index) const;

private:
    std::vector<std::unique_ptr<CPalData>> m_list;
};

// The first palette of a decoded file into out, n entries: min(n, its count)
// from the file, the rest zero; with n kWholePalette exactly its own entries.
// False when the file holds no palette.
constexpr int kWholePalette = -1;
bool LoadPaletteFromFile(const IMAGEFILEINFO& info, std::vector<PaletteEntry>& out, int n);

enum class PaletteFile {
    Ignored,    // nothing chosen, or a file that is not "bi", BMP or GIF
    Loaded,
    NoPalette,  // the file holds no palette, or cannot be read
};

// Asks for a palette file ("bi", BMP or GIF) through UiServices and takes its
// first palette into out (n entries, or kWholePalette); out is untouched
// unless Loaded. path receives the chosen file.
PaletteFile AskPaletteFile(QWidget* parent, std::vector<PaletteEntry>& out, int n, QString& path);

// The grid of small swatches a dialog shows a palette in.
CIconList* AddSwatchList(QWidget* parent, const QRect& geometry);
// One swatch a palette entry, its colour word the value and its index the id;
// an empty palette leaves the list empty.
void FillSwatches(CIconList* list, std::span<const PaletteEntry> palette);
