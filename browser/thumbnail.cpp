// The browser window: its layout, the path history, the folder it shows and
// opening files in the editor, with what it keeps through its host.

#include "browser/thumbnail.h"

#include "browser/libfile.h"
#include "browser/thumbnailhost.h"
#include "browser/treedirview.h"
#include "foundation/core/pathutil.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSizePolicy>
#include <QSplitter>
#include <QToolBar>
#include <algorithm>
#include <climits>
#include <cstdint>

QList<int> CThumbnail::SplitterSizes(int splitWidth)
{
    // The stored width comes as it was read, however large or negative: the
    // splitter counts a negative size as none, and each size is held to a
    // quarter of the int range so that the splitter's sum of them fits.
    constexpr int64_t kLargest = INT_MAX / 4;
    return {int(std::clamp<int64_t>(splitWidth, 0, kLargest)),
            int(std::clamp<int64_t>(int64_t(kWidth) - splitWidth, 1, kLargest))};
}

CThumbnail::CThumbnail(QWidget* parent, const QString& name, int number, CThumbnailHost* host)
    : QMainWindow(parent, Qt::Window), m_commands(this), m_host(host)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kWidth, kHeight);
    // The number is looked up too: a catalogue may write digits its own way.
    m_caption = tr("Thumbnail") + QCoreApplication::translate("CThumbnail", QByteArray::number(number).constData());
    setWindowTitle(m_caption);
    if (m_host) {
        m_splitWidth = m_host->splitWidth();
        m_printSettings = m_host->sheetPrintSettings();
    }
    // Files open in image windows of the editor, unless a test listens instead.
    m_opener = [host](const QString& path) {
        if (host)
            host->openFile(path);
    };
    createMenus();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    setCentralWidget(m_splitter);
    // The browser always starts in the working directory.
    m_currentPath = QDir::currentPath();
    m_tree = new TreeDirView(m_splitter, QStringLiteral("Directories"), true);
    m_files = new CLibFile(m_splitter, QStringLiteral("Files"));
    m_files->setHost(m_host);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_files);
    // The tree keeps its width when the window is resized.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes(SplitterSizes(m_splitWidth));
    m_files->setExtensionFilter(m_host ? m_host->viewMode() : int(CLibFile::ViewSmallPicture));
    m_files->setSortMode(m_host ? m_host->sortMode() : int(CBmpList::SortName));
    m_files->setDirectory(m_currentPath);

    createToolBar();
    fillHistory();
    addHistoryPath(m_currentPath);

    connect(m_history, &QComboBox::textActivated, this, &CThumbnail::slotChangePathHistory);
    connect(m_tree, &TreeDirView::folderSelected, this, &CThumbnail::slotFolderSelected);
    connect(m_tree, &TreeDirView::folderUpdated, this, &CThumbnail::slotFolderUpdated);
    connect(m_files, &CBmpList::OnDoubleClick, this, &CThumbnail::slotOnDoubleClick);

    const QFileInfoList drives = QDir::drives();
    auto* root = new Directory(m_tree, drives.isEmpty() ? QStringLiteral("/") : drives.first().filePath());
    if (drives.size() < 2)
        root->setOpen(true);
    m_tree->setDir(m_currentPath);
    m_commands.refresh();
}

CThumbnail::~CThumbnail() = default;

void CThumbnail::createToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("toolbar"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setMovable(false);
    bar->addWidget(new QLabel(tr(" Path: "), bar));
    m_history = new QComboBox(bar);
    m_history->setObjectName(QStringLiteral("History"));
    m_history->setEditable(true);
    // Typing a path chooses it; only the browser adds to the history.
    m_history->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is what is taken: completing it from the history would
    // turn a typed folder into a remembered one below it.
    m_history->setCompleter(nullptr);
    m_history->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bar->addWidget(m_history);
    // Return is taken here. The window hands keys to the box, which passes
    // them on to its line edit directly, and on Return would only activate a
    // text that is already in the list.
    m_history->installEventFilter(this);
}

void CThumbnail::fillHistory()
{
    if (!m_host)
        return;
    for (const QString& path : m_host->directoryHistory())
        m_history->addItem(path);
}

void CThumbnail::addHistoryPath(const QString& path)
{
    const int at = m_history->findText(path, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0) {
        m_history->setCurrentIndex(at);
    } else {
        m_history->addItem(path);
        m_history->setCurrentIndex(m_history->count() - 1);
    }
    if (m_host)
        m_host->rememberDirectory(path);
}

bool CThumbnail::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_history && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            slotChangePathHistory(m_history->lineEdit()->text());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CThumbnail::slotFolderSelected(const QString& path)
{
    m_currentPath = path;
    addHistoryPath(path);
    m_files->setDirectory(path);
}

// The tree's selection moved: the folder is listed, the history box is left as it is.
void CThumbnail::slotFolderUpdated(const QString& path)
{
    m_currentPath = path;
    m_files->setDirectory(path);
}

void CThumbnail::slotChangePathHistory(const QString& path)
{
    QString absolute = QDir::currentPath();
    JoinPath(absolute, path);
    m_currentPath = absolute;
    m_files->setDirectory(absolute);
    m_tree->setDir(absolute);
}

void CThumbnail::openInEditor(const QString& path)
{
    if (m_opener)
        m_opener(path);
}

// Nothing selected opens nothing: all of a large folder would flood the
// editor with windows.
void CThumbnail::slotFileOpen()
{
    if (m_files->selectedCount() == 0)
        return;
    for (const QString& path : m_files->fileList(true))
        openInEditor(path);
}

void CThumbnail::slotOnDoubleClick(const QString& name)
{
    QString path = m_currentPath;
    JoinPath(path, name);
    openInEditor(path);
}

void CThumbnail::slotFileClose()
{
    close();
}
