// The browser's command table and menus, and the commands that hand on to
// the file list.

#include "browser/libfile.h"
#include "browser/thumbnail.h"

#include <QAction>
#include <QCoreApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

using T = CThumbnail;
// Translation contexts, which must match the contexts written in the QT_TRANSLATE_NOOP markers
// beside them. Lookups are made with both the context and the key, so a constant that differs from
// its marker's context finds no translation. Open takes the main window's catalogue, the print,
// close and clipboard commands the sub view's, and the rest the browser's own.
constexpr char kMain[] = "COrvelMainWindow";
constexpr char kSub[] = "COrvelSubView";
constexpr char kThumb[] = "CThumbnail";

// Each entry gives an id, a context and key, a shortcut and the slot it runs. Paste also takes
// canPaste as its rule, and each view and sort item takes the is test that matches the file list's
// current mode.
const CommandEntry<T> kCommands[] = {
    {T::IdFileOpen, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "ID_FILE_OPEN"), nullptr, "Ctrl+O",
     &T::slotFileOpen, nullptr, nullptr},
    {T::IdFilePrint, kSub, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FILE_PRINT"), nullptr, "Ctrl+P",
     &T::slotFilePrint, nullptr, nullptr},
    {T::IdFilePrintPreview, kSub, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FILE_PRINT_PREVIEW"), nullptr, nullptr,
     &T::slotFilePrintPreview, nullptr, nullptr},
    {T::IdFileClose, kSub, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FILE_CLOSE"), nullptr, "Ctrl+W",
     &T::slotFileClose, nullptr, nullptr},
    {T::IdEditCopy, kSub, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_COPY"), nullptr, "Ctrl+C",
     &T::slotCopyFile, nullptr, nullptr},
    {T::IdEditPaste, kSub, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_PASTE"), nullptr, "Ctrl+V",
     &T::slotPasteFile, &T::canPaste, nullptr},
    {T::IdDelFile, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_DEL_FILE"), nullptr, "Del",
     &T::slotDelFile, nullptr, nullptr},
    {T::IdSmallIcon, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_SMALL_ICON"), nullptr, nullptr,
     &T::slotSmallIcon, nullptr, &T::isSmallIcon},
    {T::IdLargeIcon, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_LARGE_ICON"), nullptr, nullptr,
     &T::slotBigIcon, nullptr, &T::isLargeIcon},
    {T::IdSmallPic, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_SMALL_PIC"), nullptr, nullptr,
     &T::slotSmallPic, nullptr, &T::isSmallPic},
    {T::IdMidPic, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_MID_PIC"), nullptr, nullptr,
     &T::slotMidPic, nullptr, &T::isMidPic},
    {T::IdBigPic, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_BIG_PIC"), nullptr, nullptr,
     &T::slotBigPic, nullptr, &T::isBigPic},
    {T::IdNameSort, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_NAME_SORT"), nullptr, nullptr,
     &T::slotNameSort, nullptr, &T::isNameSort},
    {T::IdSizeSort, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_SIZE_SORT"), nullptr, nullptr,
     &T::slotSizeSort, nullptr, &T::isSizeSort},
    {T::IdDateSort, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_DATE_SORT"), nullptr, nullptr,
     &T::slotDateSort, nullptr, &T::isDateSort},
    {T::IdNoSort, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_NO_SORT"), nullptr, nullptr,
     &T::slotNoSort, nullptr, &T::isNoSort},
    {T::IdNewSet, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_NEW_SET"), nullptr, nullptr,
     &T::slotNewSet, nullptr, nullptr},
    {T::IdSelectFree, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_SELECT_FREE"), nullptr, "Ctrl+D",
     &T::slotSelectFree, nullptr, nullptr},
    {T::IdSelectAll, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_SELECT_ALL"), nullptr, "Ctrl+A",
     &T::slotSelectAll, nullptr, nullptr},
    {T::IdSelectReverse, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "ID_SELECT_REVERSE"), nullptr, "Ctrl+R",
     &T::slotSelectReverse, nullptr, nullptr},
};

} // namespace

// Runs from the constructor before the splitter and the file list exist, so anything refreshed
// here must cope with m_files being null.
void CThumbnail::createMenus()
{
    // The entries go into the table first, since addToMenu below finds its items by id.
    m_commands.add(this, kCommands);
    // Each menu's id, title and items. A 0 is no command id; it falls between groups of items.
    const struct {
        int id;
        const char* context;
        const char* key;
        QList<int> items;
    } menus[] = {
        {MenuFile, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "FILE"),
         {IdFileOpen, 0, IdFilePrint, IdFilePrintPreview, 0, IdFileClose}},
        {MenuEdit, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "EDIT"), {IdEditCopy, IdEditPaste, IdDelFile}},
        {MenuView, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "VIEW"),
         {IdSmallIcon, IdLargeIcon, IdSmallPic, IdMidPic, IdBigPic, 0, IdNameSort, IdSizeSort, IdDateSort,
          IdNoSort, 0, IdNewSet}},
        {MenuSelect, kThumb, QT_TRANSLATE_NOOP("CThumbnail", "SELECT"), {IdSelectFree, IdSelectAll, IdSelectReverse}},
    };
    // The count matches both menus[] and m_menus, and the order fixes the index of each accessor:
    // File is 0, Edit 1, View 2, Select 3.
    for (int i = 0; i < 4; ++i) {
        // The title is looked up under the menu's own context; for example File uses
        // "COrvelMainWindow" with the key "FILE".
        m_menus[i] = menuBar()->addMenu(QCoreApplication::translate(menus[i].context, menus[i].key));
        // The menu's action carries its id, 7 to 10, as data.
        m_menus[i]->menuAction()->setData(menus[i].id);
        m_commands.addToMenu(m_menus[i], menus[i].items);
        // The id is copied into the lambda, so each menu refreshes the table just before it opens,
        // and the checks for view and sort show the file list's mode at that moment.
        connect(m_menus[i], &QMenu::aboutToShow, this, [this, id = menus[i].id] { Menu_update(id); });
    }
    // Paste follows the clipboard, so its shortcut is live exactly when it can run.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { m_commands.refresh(); });
    // At this point m_files is still null, so every rule below reads false; the constructor
    // refreshes again once the list exists.
    m_commands.refresh();
}

// The id is ignored, since one refresh covers every menu's items.
void CThumbnail::Menu_update(int)
{
    m_commands.refresh();
}

// Without a file list there is nothing to paste into.
bool CThumbnail::canPaste() const { return m_files && m_files->canPaste(); }
// Each view test compares the file list's mode with one CLibFile view mode, so at most one of them
// holds at a time.
bool CThumbnail::isSmallIcon() const { return m_files && m_files->viewMode() == CLibFile::ViewSmallIcon; }
bool CThumbnail::isLargeIcon() const { return m_files && m_files->viewMode() == CLibFile::ViewLargeIcon; }
bool CThumbnail::isSmallPic() const { return m_files && m_files->viewMode() == CLibFile::ViewSmallPicture; }
bool CThumbnail::isMidPic() const { return m_files && m_files->viewMode() == CLibFile::ViewMiddlePicture; }
bool CThumbnail::isBigPic() const { return m_files && m_files->viewMode() == CLibFile::ViewBigPicture; }
// The same holds for sort, using CBmpList's modes.
bool CThumbnail::isNameSort() const { return m_files && m_files->sortMode() == CBmpList::SortName; }
bool CThumbnail::isSizeSort() const { return m_files && m_files->sortMode() == CBmpList::SortSize; }
bool CThumbnail::isDateSort() const { return m_files && m_files->sortMode() == CBmpList::SortDate; }
bool CThumbnail::isNoSort() const { return m_files && m_files->sortMode() == CBmpList::SortNone; }

// The view and sort commands are the file list's own, which also keep the
// choice in the editor state.
void CThumbnail::slotSmallIcon() { m_files->slotSmallIcon(); }
// The Large Icon command, registered under IdLargeIcon.
void CThumbnail::slotBigIcon() { m_files->slotLargeIcon(); }
void CThumbnail::slotSmallPic() { m_files->slotSmallPic(); }
void CThumbnail::slotMidPic() { m_files->slotMidPic(); }
void CThumbnail::slotBigPic() { m_files->slotBicPic(); }
void CThumbnail::slotNameSort() { m_files->slotNameSort(); }
void CThumbnail::slotSizeSort() { m_files->slotSizeSort(); }
void CThumbnail::slotDateSort() { m_files->slotDataSort(); }
void CThumbnail::slotNoSort() { m_files->slotNoSort(); }
// New Set rereads the folder that is shown.
void CThumbnail::slotNewSet() { m_files->rescanDirectory(); }
void CThumbnail::slotDelFile() { m_files->deleteFiles(); }
void CThumbnail::slotCopyFile() { m_files->copyFilesToClipboard(); }
void CThumbnail::slotPasteFile() { m_files->pasteFilesFromClipboard(); }
// Select All, Select Free and Select Reverse pass SelectAll, SelectNone and SelectInvert to the
// list.
void CThumbnail::slotSelectAll() { m_files->selectItems(CBmpList::SelectAll, true); }
void CThumbnail::slotSelectFree() { m_files->selectItems(CBmpList::SelectNone, true); }
void CThumbnail::slotSelectReverse() { m_files->selectItems(CBmpList::SelectInvert, true); }
