// File commands of the application window and the recent-file list.

#include "editor/mainwindow.h"

#include "dialogs/dlgnewimage.h"
#include "editor/cabinets/cabinetcolor.h"
#include "editor/cabinets/leftboard.h"
#include "editor/canvas/documentsource.h"
#include "editor/clipboardpicture.h"
#include "editor/cuttable.h"
#include "editor/dialogstate.h"
#include "editor/subview.h"
#include "editor/viewbase.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/settings.h"
#include "foundation/core/uiservices.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>

namespace {

// Settings section for the recent files: saveRecentFiles writes File1, File2 and so on, plus
// CurrentCount, and loadRecentFiles reads the File keys back in the same order.
constexpr char kRecentSection[] = "RecentFileList";
// Filter strings in the file dialog's syntax, where ";;" separates the choices. They are used only
// when the catalogue has no entry for the filter key.
const char kFallbackSaveFilter[] =
    "Images (*.bi *.gif *.bmp *.jpg *.jpeg *.png *.xpm *.xbm *.pnm);;All files (*)";
const char kFallbackOpenFilter[] =
    "Images (*.bi *.gif *.bmp *.jpg *.jpeg *.png *.xpm *.xbm *.pnm *.pbm *.pgm *.ppm);;All files (*)";
// A multiple crop into more windows than this asks first.
constexpr int kManyCropWindows = 64;

// A catalogue without the filter would hand the key to the dialog as a pattern.
QString FilterText(const QString& translated, const char* key, const char* fallback)
{
    // tr hands back its source text when no translation exists, so an answer equal to the key
    // means there is no entry. For example, with no catalogue, tr("IDS_OPEN_FILE_FILTER") returns
    // the key itself, and the open fallback is used instead.
    return translated == QLatin1String(key) ? QString::fromLatin1(fallback) : translated;
}


// "image" and the number, the number's text looked up like a key.
QString ImageTitle(unsigned number)
{
    const QByteArray digits = QByteArray::number(number);
    // For number 3, digits holds "3" and is looked up in the window's context; with no entry for
    // it the result is the translation of "image" followed by "3".
    return COrvelMainWindow::tr("image") + QCoreApplication::translate("COrvelMainWindow", digits.constData());
}

} // namespace

void COrvelMainWindow::slotFileNew()
{
    // The colour cabinet's two colours, as colour words.
    uint32_t fore = 0, back = 0xFFFFFF;
    // Without the cabinet column the dialog starts from the fallback colours 0 and 0xFFFFFF.
    if (LeftBoard* board = leftBoard()) {
        fore = board->colorCabinet()->getColor(true);
        back = board->colorCabinet()->getColor(false);
    }
    CDlgNewImage dialog(this, nullptr, fore, back);
    dialog.pickerSetup = EditorPickerSetup();
    const int result = UiServices::instance().runDialog(&dialog);
    // The shared record loses its palette before the result is checked, so a cancelled dialog also
    // leaves it without one.
    m_newImageRecord.palette.clear();
    m_newImageRecord.paletteCount = 0;
    if (result != QDialog::Accepted)
        return;
    NewImageRecord record;
    record.width = dialog.width;
    record.height = dialog.height;
    // Keeps the value inside the 16-bit field, so 70000 becomes 65535 and -5 becomes 0.
    record.resolution = uint16_t(std::clamp(dialog.resolution, 0, 65535));
    // Only the low 24 bits are kept; any top byte is dropped.
    record.backColor = dialog.backColor & 0xFFFFFF;
    record.paletteCount = uint16_t(dialog.paletteCount);
    if (dialog.paletteCount >= 1) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(dialog.palette());
        // Each palette entry takes 4 bytes, so 16 entries copy 64 bytes.
        record.palette.assign(bytes, bytes + 4 * dialog.paletteCount);
        // Depth follows the entry count: 2 gives 1 bit, 1 or 3 to 16 give 4 bits, and 17 or more
        // give 8 bits.
        record.colorBits = dialog.paletteCount == 2 ? 1 : dialog.paletteCount <= 16 ? 4 : 8;
    } else {
        record.colorBits = 24;
    }
    // blank takes the member's address, so the record is stored before the window is built from
    // it.
    m_newImageRecord = record;
    // The counter advances only when a window was made, so a failed image uses up no number.
    if (createSubView(CDocumentSource::blank(&m_newImageRecord), ImageTitle(m_imageCount)))
        ++m_imageCount;
}

COrvelSubView* COrvelMainWindow::createSubView(const CDocumentSource& source, const QString& title)
{
    auto* view = new COrvelSubView(this, source, title);
    // A picture memory could not hold would open as a blank image.
    if (!view->documentMade()) {
        // Returning nullptr lets callers tell that no window exists and skip their follow-up, such
        // as raising the image counter.
        view->deleteLater();
        return nullptr;
    }
    addView(view);
    return view;
}

void COrvelMainWindow::slotFilePasteNew()
{
    const QImage picture = ClipboardPicture();
    // An empty clipboard picture opens nothing, which covers Paste as New being enabled before the
    // clipboard was first looked at.
    if (picture.isNull() || picture.width() == 0)
        return;
    if (createSubView(CDocumentSource::fromPicture(picture), ImageTitle(m_imageCount)))
        ++m_imageCount;
}

void COrvelMainWindow::slotFileOpen()
{
    const QString filter = FilterText(tr("IDS_OPEN_FILE_FILTER"), "IDS_OPEN_FILE_FILTER", kFallbackOpenFilter);
    // The caption is the toolkit's own; the key names the dialog.
    QStringList paths = UiServices::instance().openFileNames(this, QString(), QString(), filter, tr("OPEN_TITLE"));
    // Files open in case-sensitive name order, each on its own, so a file that cannot be read does
    // not stop the rest.
    paths.sort(Qt::CaseSensitive);
    for (const QString& path : paths)
        openFile(path);
}

void COrvelMainWindow::openFile(const QString& path)
{
    // The path is entered in the recent list before loading, so a file that turns out unreadable
    // is listed too.
    addRecentFile(path);
    QString title = path;
    StripDirectory(title);
    auto* view = new COrvelSubView(this, title, 0);
    // A file that cannot be read leaves no window carrying its name.
    if (!view->loadFile(path)) {
        view->deleteLater();
        return;
    }
    addView(view);
}

void COrvelMainWindow::openMultiCropWindows(ImageBoard* document, const CutTable& table, bool separate,
                                            const QString& title)
{
    // A null document or an invalid table opens nothing.
    if (!document || !table.IsValid())
        return;
    QString base = title;
    RemoveExtension(base);
    if (!separate) {
        // Not separate: a single window holds the whole grid, titled with the base name plus "-1",
        // for example "scan-1".
        createSubView(CDocumentSource::fromGrid(document, &table), base + QStringLiteral("-1"));
        return;
    }
    // Cells without area open no window.
    std::vector<std::pair<QString, CGeoRect>> cells;
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.columns; ++c) {
            const CGeoRect cell = table.Cell(r, c);
            if (!cell.IsEmpty())
                cells.emplace_back(base + QString::asprintf("-%d-%d", r + 1, c + 1), cell);
        }
    }
    // For example, a 10 by 10 table with no empty cells gives 100 windows, so the user is asked
    // first; No is the default answer and opens nothing.
    if (int(cells.size()) > kManyCropWindows) {
        const QString text = SubstituteArg(tr("SIDS_MULTICROP_MANYWINDOWS"), QString::number(cells.size()));
        if (UiServices::instance().question(this, QStringLiteral("Orvel"), text, UiServices::Yes | UiServices::No,
                                            UiServices::No)
            != UiServices::Yes)
            return;
    }
    for (const auto& [cellTitle, cell] : cells)
        createSubView(CDocumentSource::fromRect(document, cell), cellTitle);
}

// Only documents with changes are written.
void COrvelMainWindow::slotFileSaveAll()
{
    // views() returns only the windows still alive.
    for (COrvelViewBase* view : views()) {
        if (view->isModified())
            view->saveFile();
    }
}

void COrvelMainWindow::slotFileCloseAll()
{
    // The result is not used: a refusal stops the loop and leaves that window and the ones after
    // it open.
    closeAllViews();
}

QString COrvelMainWindow::askSaveFileName(QWidget* parent, const QString& current, int)
{
    const QString filter = FilterText(tr("IDS_SAVE_FILE_FILTER"), "IDS_SAVE_FILE_FILTER", kFallbackSaveFilter);
    return UiServices::instance().saveFileName(parent, QString(), current, filter, tr("IDS_SAVE_TITLE"));
}

void COrvelMainWindow::addRecentFile(const QString& path)
{
    // A path already listed stays where it is; it is not moved to the front.
    if (m_recentFiles.contains(path))
        return;
    // With five entries, the oldest one at the end is dropped before the new path goes to the
    // front.
    if (m_recentFiles.size() >= kMaxRecentFiles)
        m_recentFiles.removeLast();
    m_recentFiles.prepend(path);
}

void COrvelMainWindow::loadRecentFiles()
{
    m_recentFiles.clear();
    for (int i = 1; i <= kMaxRecentFiles; ++i) {
        // The typed reader: a missing key is entered empty, and kept.
        QString path;
        // Reading stops at the first key for which the reader returns less than 1, so entries
        // after such a key are not loaded.
        if (ReadSettingString(kRecentSection, QStringLiteral("File%1").arg(i), path) < 1)
            break;
        m_recentFiles.append(path);
    }
}

void COrvelMainWindow::saveRecentFiles()
{
    for (int i = 0; i < m_recentFiles.size(); ++i)
        WriteSettingString(kRecentSection, QStringLiteral("File%1").arg(i + 1), m_recentFiles[i]);
    // CurrentCount is the number of File keys just written.
    WriteSettingInt(kRecentSection, QStringLiteral("CurrentCount"), int(m_recentFiles.size()));
}

void COrvelMainWindow::slotShowFileMenu()
{
    // The Recent submenu is greyed out while the list is empty.
    m_recentMenu->menuAction()->setEnabled(!m_recentFiles.isEmpty());
}

void COrvelMainWindow::slotShowRecentFileMenu()
{
    // The submenu is rebuilt every time it opens, so it always matches the current list.
    m_recentMenu->clear();
    for (int i = 0; i < m_recentFiles.size(); ++i) {
        QString text = m_recentFiles[i];
        // A single '&' would be taken as a shortcut marker, so it is doubled to show the character
        // itself.
        QAction* a = m_recentMenu->addAction(text.replace(QLatin1Char('&'), QLatin1String("&&")));
        // For example, the third entry carries 32963, which slotSelectRecentFileMenu turns back
        // into index 2.
        a->setData(int(IdRecentFirst) + i);
    }
}

void COrvelMainWindow::slotSelectRecentFileMenu(int id)
{
    const int index = id - IdRecentFirst;
    // Ids outside the list and empty entries are ignored.
    if (index < 0 || index >= m_recentFiles.size() || m_recentFiles[index].isEmpty())
        return;
    openFile(m_recentFiles[index]);
}
