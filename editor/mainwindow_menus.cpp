// The application window's command table, menus, tool accelerators and tool bar.

#include "editor/mainwindow.h"

#include "foundation/core/builtinpicture.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QSizePolicy>
#include <QToolBar>

namespace {

using W = COrvelMainWindow;
// Translation contexts: cabinet entries look up their texts under CCabinetWidget and tool buttons
// under COrvelSubView, not under the window's own context.
constexpr char kMain[] = "COrvelMainWindow";
constexpr char kCabinet[] = "CCabinetWidget";
constexpr char kTools[] = "COrvelSubView";

// Each entry gives an id, a context, a text key, a shortcut and a slot. Paste as New and Save All
// also name a rule, the clipboard picture and any open window. The four cabinet entries name a
// rule in the last field instead, read from the editor's cabinet bits.
const CommandEntry<W> kCommands[] = {
    {W::IdFileNew, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "ID_FILE_NEW"), nullptr, "Ctrl+N",
     &W::slotFileNew, nullptr, nullptr},
    {W::IdEditPasteNew, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "ID_EDIT_PASTENEW"), nullptr, "Ctrl+Alt+V",
     &W::slotFilePasteNew, &W::clipboardHasImage, nullptr},
    {W::IdFileOpen, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "ID_FILE_OPEN"), nullptr, "Ctrl+O",
     &W::slotFileOpen, nullptr, nullptr},
    {W::IdFileOpenThumb, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "ID_FILE_OPENTHUMB"), nullptr, "F2",
     &W::slotFileOpenThumb, nullptr, nullptr},
    {W::IdFileSaveAll, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "ID_FILE_SAVEALL"), nullptr, "Ctrl+Alt+S",
     &W::slotFileSaveAll, &W::hasViews, nullptr},
    {W::IdFileCloseAll, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "ID_FILE_CLOSEALL"), nullptr, nullptr,
     &W::slotFileCloseAll, nullptr, nullptr},
    {W::IdAppExit, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "ID_APP_EXIT"), nullptr, "Ctrl+Q",
     &W::slotFileQuit, nullptr, nullptr},
    {W::IdCabinetInfo, kCabinet, QT_TRANSLATE_NOOP("CCabinetWidget", "ID_CABINET_INFO"), nullptr, "F5",
     &W::slotViewCabinetInfo, nullptr, &W::infoCabinetShown},
    {W::IdCabinetColor, kCabinet, QT_TRANSLATE_NOOP("CCabinetWidget", "ID_CABINET_COLOR"), nullptr, "F6",
     &W::slotViewCabinetColor, nullptr, &W::colorCabinetShown},
    {W::IdCabinetBrush, kCabinet, QT_TRANSLATE_NOOP("CCabinetWidget", "ID_CABINET_BRUSH"), nullptr, "F7",
     &W::slotViewCabinetBrush, nullptr, &W::toolCabinetShown},
    {W::IdCabinetFrame, kCabinet, QT_TRANSLATE_NOOP("CCabinetWidget", "ID_CABINET_FRAME"), nullptr, "F8",
     &W::slotViewCabinetFrame, nullptr, &W::frameCabinetShown},
    {W::IdHelpFinder, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "ID_HELP_FINDER"), nullptr, "F1",
     &W::slotHelpContents, nullptr, nullptr},
    {W::IdAppAbout, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "ID_APP_ABOUT"), nullptr, nullptr,
     &W::slotHelpAbout, nullptr, nullptr},
    {W::IdHelpOnline, kMain, QT_TRANSLATE_NOOP("COrvelMainWindow", "ID_HELP_ONLINE"), nullptr, nullptr,
     &W::slotHelpOnline, nullptr, nullptr},
};

} // namespace

void COrvelMainWindow::createMenus()
{
    // Commands are registered before any menu is built, because the menus and the tool bar below
    // only refer to them by id.
    m_commands.add(this, kCommands);
    // Tool accelerator ids start at IdToolFirst and follow the order of their table.
    addToolAccelerators(m_commands, IdToolFirst, kMain, "`");

    m_fileMenu = menuBar()->addMenu(tr("FILE"));
    m_fileMenu->menuAction()->setData(int(MenuFile));
    m_commands.addToMenu(m_fileMenu, {IdFileNew, IdEditPasteNew, IdFileOpen, IdFileOpenThumb, IdFileSaveAll, 0});
    // Child of the File menu, placed after Save All and tagged with IdFileMru.
    m_recentMenu = new QMenu(tr("ID_FILE_MRU_FILE"), m_fileMenu);
    m_recentMenu->menuAction()->setData(int(IdFileMru));
    m_fileMenu->addMenu(m_recentMenu);
    m_fileMenu->addSeparator();
    m_commands.addToMenu(m_fileMenu, {IdFileCloseAll, IdAppExit});

    m_viewMenu = menuBar()->addMenu(tr("VIEW"));
    m_viewMenu->menuAction()->setData(int(MenuView));
    m_commands.addToMenu(m_viewMenu, {IdCabinetInfo, IdCabinetColor, IdCabinetBrush, IdCabinetFrame});

    // Styles that draw menu bar separators put what follows at the right end.
    menuBar()->addSeparator();
    m_helpMenu = menuBar()->addMenu(tr("MENUHELP"));
    m_helpMenu->menuAction()->setData(int(MenuHelp));
    m_commands.addToMenu(m_helpMenu, {IdHelpFinder, 0, IdAppAbout, IdHelpOnline});

    // Slots run in the order they were connected, so the clipboard is marked as looked at and the
    // rules are refreshed before slotShowFileMenu runs and the menu appears.
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { Menu_updateCallback(MenuFile); });
    connect(m_fileMenu, &QMenu::aboutToShow, this, &COrvelMainWindow::slotShowFileMenu);
    connect(m_viewMenu, &QMenu::aboutToShow, this, [this] { Menu_updateCallback(MenuView); });
    connect(m_recentMenu, &QMenu::aboutToShow, this, &COrvelMainWindow::slotShowRecentFileMenu);
    // Each recent action carries its id in its data, which is passed on here.
    connect(m_recentMenu, &QMenu::triggered, this,
            [this](QAction* a) { slotSelectRecentFileMenu(a->data().toInt()); });
}

void COrvelMainWindow::createToolBar()
{
    m_mainToolBar = addToolBar(QStringLiteral("maintoolbar"));
    m_mainToolBar->setObjectName(QStringLiteral("maintoolbar"));
    m_mainToolBar->setIconSize(QSize(20, 19));
    // The buttons share ids with kCommands, so they run the same slots and follow the same rules
    // as the menu items.
    static const struct {
        int id;
        const char* key;
        const char* icon;
    } kButtons[] = {
        {IdFileNew, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FILE_NEW"), ":/pictures/tool_new.png"},
        {IdFileOpen, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FILE_OPEN"), ":/pictures/tool_open.png"},
        {IdFileOpenThumb, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FILE_OPENTHUMB"), ":/pictures/tool_thumbs.png"},
        {IdFileSaveAll, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FILE_SAVEALL"), ":/pictures/tool_saveall.png"},
    };
    for (const auto& b : kButtons)
        m_commands.addToolButton(m_mainToolBar, b.id, kTools, b.key, QIcon(LoadBuiltInPixmap(QString::fromLatin1(b.icon))));
    // The label expands to take the tool bar's spare width, so the buttons stay packed at its
    // start.
    auto* filler = new QLabel(m_mainToolBar);
    filler->setObjectName(QStringLiteral("mtfiller"));
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_mainToolBar->addWidget(filler);
}
