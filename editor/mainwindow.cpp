#include "editor/mainwindow.h"

#include "editor/cabinets/leftboard.h"
#include "editor/cabinets/toolwidget.h"
#include "editor/clipboardpicture.h"
#include "editor/events.h"
#include "editor/mainedit.h"
#include "editor/viewbase.h"
#include "foundation/core/builtinpicture.h"
#include "foundation/core/settings.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QScreen>
#include <algorithm>

COrvelMainWindow* g_mainWindow = nullptr;

namespace {
constexpr char kWindowSection[] = "MainWindowSize";
}

COrvelMainWindow::COrvelMainWindow() : QMainWindow(nullptr), m_commands(this)
{
    Q_INIT_RESOURCE(editor);
    setWindowIcon(QIcon(LoadBuiltInPixmap(QStringLiteral(":/pictures/orvel48.png"))));
    setWindowIconText(tr("TITLE"));
    g_mainWindow = this;
    setMinimumSize(50, 50);
    setWindowTitle(tr("TITLE"));
    loadWindowRect();
    createMenus();
    createToolBar();
    loadRecentFiles();
    setGeometry(m_windowRect);
    m_toolWidget = new CToolWidget(this);
    setCentralWidget(m_toolWidget);
    // Before the window listens to the clipboard itself, so that its picture is found anew first.
    WatchClipboardPicture();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &COrvelMainWindow::lookAtClipboard);
    refreshCommands();
}

COrvelMainWindow::~COrvelMainWindow()
{
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

void COrvelMainWindow::loadWindowRect()
{
    const QSize standard(170, 700);
    const int width = ReadSettingInt(kWindowSection, QStringLiteral("Width"), standard.width());
    const int height = ReadSettingInt(kWindowSection, QStringLiteral("Height"), standard.height());
    const int top = ReadSettingInt(kWindowSection, QStringLiteral("Top"), 50);
    const int left = ReadSettingInt(kWindowSection, QStringLiteral("Left"), 50);
    // A damaged file can make the window neither larger than the desktop (or
    // the first start's size, where the desktop is smaller) nor lose it: it
    // keeps a pixel on the desktop.
    const QRect desktop = screen()->availableVirtualGeometry();
    const QSize size = QSize(width, height).boundedTo(desktop.size().expandedTo(standard)).expandedTo(minimumSize());
    m_windowRect = QRect(std::clamp(left, desktop.left() - size.width() + 1, std::max(desktop.left(), desktop.right())),
                         std::clamp(top, desktop.top() - size.height() + 1, std::max(desktop.top(), desktop.bottom())),
                         size.width(), size.height());
}

QList<COrvelViewBase*> COrvelMainWindow::views() const
{
    QList<COrvelViewBase*> list;
    for (const QPointer<COrvelViewBase>& v : m_viewList) {
        if (v)
            list.append(v);
    }
    return list;
}

LeftBoard* COrvelMainWindow::leftBoard() const
{
    return m_toolWidget ? m_toolWidget->leftBoard() : nullptr;
}

void COrvelMainWindow::loadCabinetState(int load)
{
    if (LeftBoard* board = leftBoard())
        board->RefreshCabinets(load != 0);
}

void COrvelMainWindow::addView(COrvelViewBase* view)
{
    connect(view, &COrvelViewBase::focusInEventOccurs, this, &COrvelMainWindow::activateView);
    connect(view, &COrvelViewBase::childWindowCloseRequest, this, &COrvelMainWindow::childWindowCloseRequest);
    m_viewList.append(view);
    view->show();
    // A new image is the one the user works on: the window asks for the
    // focus, which makes it the active one (the cabinets follow it) also
    // where no window manager hands the focus to new windows.
    view->activateWindow();
    refreshCommands();
}

void COrvelMainWindow::activateView(COrvelViewBase* view)
{
    if (m_viewList.contains(view))
        m_activeView = view;
}

// The window is closed from the event loop, never inside its own close handling.
void COrvelMainWindow::childWindowCloseRequest(COrvelViewBase* view)
{
    QCoreApplication::postEvent(this, new COrvelCloseEvent(view));
}

bool COrvelMainWindow::closeChild(COrvelViewBase* view, bool ask)
{
    // A request for a window already gone, or one whose question is open, does nothing.
    if (!view || !m_viewList.contains(view) || m_closing.contains(view))
        return false;
    m_closing.insert(view);
    const bool refused = ask && !view->queryClose();
    m_closing.remove(view);
    if (refused || !m_viewList.contains(view))
        return false;
    disconnect(view, nullptr, this, nullptr);
    m_viewList.removeAll(view);
    // Only the active window's closing leaves the cabinets without a window.
    if (m_activeView == view)
        m_activeView = nullptr;
    view->hide();
    view->deleteLater();
    refreshCommands();
    return true;
}

bool COrvelMainWindow::closeAllViews()
{
    while (!m_viewList.isEmpty()) {
        QPointer<COrvelViewBase> first = m_viewList.first();
        if (!first) {
            m_viewList.removeFirst();
            continue;
        }
        if (!closeChild(first, true))
            return false;
    }
    return true;
}

bool COrvelMainWindow::event(QEvent* e)
{
    if (e->type() == COrvelCloseEvent::type()) {
        closeChild(static_cast<COrvelCloseEvent*>(e)->view, true);
        return true;
    }
    return QMainWindow::event(e);
}

void COrvelMainWindow::closeEvent(QCloseEvent* e)
{
    // Every modified image is asked about; Cancel keeps the program running.
    if (!closeAllViews()) {
        e->ignore();
        return;
    }
    loadCabinetState(0);
    const QRect client = geometry();
    WriteSettingInt(kWindowSection, QStringLiteral("Width"), client.width());
    WriteSettingInt(kWindowSection, QStringLiteral("Height"), client.height());
    WriteSettingInt(kWindowSection, QStringLiteral("Top"), client.y());
    WriteSettingInt(kWindowSection, QStringLiteral("Left"), client.x());
    saveRecentFiles();
    if (g_mainEdit)
        g_mainEdit->Serialize(false);
    if (g_settings) {
        g_settings->SaveSettingsFile(QDir::homePath() + QLatin1Char('/') + QLatin1String(kSettingsFileName),
                                     QString::fromLatin1(kSettingsHeaderName));
    }
    e->accept();
    QCoreApplication::quit();
}

bool COrvelMainWindow::cabinetShown(int index) const
{
    return g_mainEdit && (g_mainEdit->m_cabinetVisible & (1 << index));
}

// The picture as Paste as New would read it, found once a change of the
// clipboard. The clipboard is not looked at while the window is built:
// another program's clipboard is asked through every image format plugin,
// which start-up has no need of. Until the first look (once start-up has
// warmed the image readers, or earlier when the File menu is about to show or
// the clipboard changes) Paste as New is enabled, as a new menu item is, and
// does nothing without a picture.
bool COrvelMainWindow::clipboardHasImage() const
{
    return !m_clipboardLooked || ClipboardPictureHasWidth();
}

void COrvelMainWindow::lookAtClipboard()
{
    m_clipboardLooked = true;
    refreshCommands();
}

void COrvelMainWindow::refreshCommands()
{
    m_commands.refresh();
}

void COrvelMainWindow::Menu_updateCallback(int id)
{
    if (id == MenuFile)
        m_clipboardLooked = true;
    refreshCommands();
}
