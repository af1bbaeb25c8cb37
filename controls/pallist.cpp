/*
 * Collects the distinct palettes of a decoded image record, and takes the first of them from a
 * file the user chooses. CPalList owns copies of 4-byte entries and adds a palette only when no
 * byte-equal one is listed. AskPaletteFile runs the open dialog and decodes the file by its type
 * into an IMAGEFILEINFO. It then passes that record to LoadPaletteFromFile and frees it, and
 * writes to out only after a palette was found. The swatch helpers build and fill a CIconList
 * grid.
 */
#include "controls/pallist.h"

#include "controls/iconlist.h"
#include "engine/codecs/bi.h"
#include "engine/codecs/bmp.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/imagefileinfo.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/uiservices.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

CPalData::CPalData(const uint8_t* source, int n)
    : entries(source, source + 4 * std::max(n, 0)), count(std::max(n, 0))
{
}

CPalData::~CPalData() = default;

int CPalData::IsSame(const uint8_t* other, int n) const
{
    // Two empty palettes are equal without reading other at all.
    return n == count && (n == 0 || std::memcmp(entries.data(), other, size_t(4) * size_t(n)) == 0) ? 1 : 0;
}

CPalList::CPalList() = default;

CPalList::~CPalList() = default;

int CPalList::FindPalette(const uint8_t* entries, int count) const
{
    for (size_t i = 0; i < m_list.size(); ++i) {
        if (m_list[i]->IsSame(entries, count))
            return int(i);
    }
    return -1;
}

const CPalData* CPalList::GetAt(int index) const
{
    // Any index outside the list gives nullptr.
    return index >= 0 && index < GetCount() ? m_list[size_t(index)].get() : nullptr;
}

int CPalList::AddImagePalettes(const IMAGEFILEINFO& info)
{
    auto add = [this](const std::vector<uint8_t>& entries, int count) {
        // A count beyond the bytes held counts only the entries there are.
        count = std::min(count, int(entries.size() / 4));
        // Empty palettes are skipped and duplicates are kept once, in the order first seen, so
        // index 0 is the global palette whenever it has entries.
        if (count > 0 && FindPalette(entries.data(), count) < 0)
            m_list.push_back(std::make_unique<CPalData>(entries.data(), count));
    };
    add(info.globalPalette, info.globalCount);
    for (const FRAMEINFO& frame : info.frames)
        add(frame.palette, frame.paletteCount);
    return GetCount();
}

bool LoadPaletteFromFile(const IMAGEFILEINFO& info, std::vector<PaletteEntry>& out, int n)
{
    CPalList list;
    // With no palette, or with n neither positive nor kWholePalette, out is left untouched.
    if (list.AddImagePalettes(info) < 1 || (n < 1 && n != kWholePalette))
        return false;
    const CPalData* first = list.GetAt(0);
    if (n == kWholePalette)
        n = first->count;
    // Example: n 256 from a 16-entry palette gives 16 copied entries followed by 240 default ones.
    out.assign(size_t(n), PaletteEntry());
    std::memcpy(out.data(), first->entries.data(), size_t(4) * size_t(std::min(n, first->count)));
    return true;
}

PaletteFile AskPaletteFile(QWidget* parent, std::vector<PaletteEntry>& out, int n, QString& path)
{
    QString filter = QCoreApplication::translate("COrvelMainWindow", "IDS_OPENPAL_FILE_FILTER");
    // An untranslated key comes back as itself, so the built-in filter is used instead.
    if (filter == QLatin1String("IDS_OPENPAL_FILE_FILTER"))
        filter = QStringLiteral("Palettes (*.bmp *.gif *.bi);;All files (*)");
    // The caption is the toolkit's own; the key names the dialog.
    const QStringList chosen = UiServices::instance().openFileNames(
        parent, QString(), QString(), filter, QCoreApplication::translate("COrvelMainWindow", "IDS_OPENPAL_TITLE"));
    if (chosen.isEmpty())
        return PaletteFile::Ignored;
    path = chosen.first();
    IMAGEFILEINFO info;
    // A file that cannot be read simply gives no palette.
    switch (FileTypeFromName(path)) {
    case FileTypeBi:
        LoadBi(path, info, BiFirstFrameOnly);
        break;
    case FileTypeBmp:
        LoadBmp(path, info, BmpPaletteOnly);
        break;
    case FileTypeGif:
        LoadGif(path, info, nullptr, GifFirstFrameOnly);
        break;
    default:
        return PaletteFile::Ignored;
    }
    std::vector<PaletteEntry> loaded;
    const bool found = LoadPaletteFromFile(info, loaded, n);
    // The record is freed before the result is checked; loaded already holds its own copy of the
    // entries.
    FreeImageFileInfo(info);
    if (!found)
        return PaletteFile::NoPalette;
    out = std::move(loaded);
    return PaletteFile::Loaded;
}

CIconList* AddSwatchList(QWidget* parent, const QRect& geometry)
{
    auto* list = new CIconList(parent, 0, geometry);
    list->setStyle(CIconList::StyleSwatches | CIconList::StyleScrollBar);
    // The same cell size the colour picker uses for its palette list.
    list->setCellSize(7, 7, 2, 1);
    return list;
}

void FillSwatches(CIconList* list, std::span<const PaletteEntry> palette)
{
    list->clearItems();
    for (size_t i = 0; i < palette.size(); ++i)
        list->addIcon(int(palette[i].Color()), QString(), int(i), QString(), QString(), IconSwatch);
    list->layoutItems(list->width(), list->height());
}
