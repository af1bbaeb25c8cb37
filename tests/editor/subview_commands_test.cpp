// The image window's command table: every menu item with its key, id and
// accelerator in its menu's order, the tool bars, what is enabled until the
// later commands are built, the check marks, and the status help.

#include "canvas/canvas_fixture.h"

#include "editor/newimagerecord.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>

using namespace canvastest;

namespace {

// Fixture for the image window's command table. Each test builds its windows through NewView on
// the application window the fixture holds, then reads menus, actions and panes through
// COrvelSubView's accessors.
class SubViewCommands : public ImageWindowTest {
protected:
    // A blank 16x12 document of the given colour bits. Palette entry i is (i*3, i*5, i*7, 0), so
    // entry 2 is (6, 10, 14, 0). With a count of 0 the palette stays empty, as for the 24-bit
    // default.
    COrvelSubView* NewView(int bits = 24, int paletteCount = 0)
    {
        NewImageRecord record;
        record.width = 16;
        record.height = 12;
        record.colorBits = uint16_t(bits);
        std::vector<PaletteEntry> entries(static_cast<size_t>(paletteCount));
        for (int i = 0; i < paletteCount; ++i)
            entries[size_t(i)] = {uint8_t(i * 3), uint8_t(i * 5), uint8_t(i * 7), 0};
        // The palette goes over as raw bytes, four per entry, and paletteCount is set to the same
        // number of entries.
        record.palette.assign(reinterpret_cast<const uint8_t*>(entries.data()),
                            reinterpret_cast<const uint8_t*>(entries.data()) + 4 * entries.size());
        record.paletteCount = uint16_t(paletteCount);
        return m_window->createSubView(CDocumentSource::blank(&record), QString());
    }
    // Separators show as "-", the key the tables below give them, so a menu's item list compares
    // directly with a table's key column.
    static QStringList Items(QMenu* menu)
    {
        QStringList items;
        for (QAction* a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return items;
    }
    // PortableText gives the same spelling on every platform, such as "Ctrl+Shift+S", so it
    // matches the shortcut strings in the tables.
    static QString Shortcut(QAction* a) { return a->shortcut().toString(QKeySequence::PortableText); }
};

// A clipboard picture that counts each time it is fetched.
class CountingPicture : public QMimeData {
public:
    // A width of 0 makes a null picture: the case in which Paste must stay disabled although the
    // clipboard offers an image format.
    explicit CountingPicture(int width) : m_picture(width, 4, QImage::Format_RGB32) { m_picture.fill(Qt::red); }
    int fetched = 0;
    QStringList formats() const override { return {QStringLiteral("application/x-qt-image")}; }

protected:
    // Only a request for the image format counts as a fetch; any other type goes to QMimeData
    // unchanged. The const_cast is needed because Qt calls retrieveData on a const object.
    QVariant retrieveData(const QString& type, QMetaType meta) const override
    {
        if (type == QStringLiteral("application/x-qt-image")) {
            ++const_cast<CountingPicture*>(this)->fetched;
            return m_picture;
        }
        return QMimeData::retrieveData(type, meta);
    }

private:
    QImage m_picture;
};

// One menu item as the tables give it. Rows with id 0 have no command of their own: separators and
// items such as ID_VIEW_ZOOM or ID_IMAGE_MODE. They are checked only by their text in the menu's
// list.
struct Row {
    int id;
    const char* key;
    const char* shortcut;
    bool built;  // enabled on a new 24-bit image of one frame without a selection
};

// The menus, in their order, with every item.
const Row kFile[] = {
    {40000, "ID_FILE_NEW", "Ctrl+N", true},        {40002, "ID_FILE_OPEN", "Ctrl+O", true},
    {40028, "ID_FILE_SAVE", "Ctrl+S", true},       {40029, "ID_FILE_SAVE_AS", "Ctrl+Shift+S", true},
    {0, "-", "", true},                            {40030, "ID_FILE_PRINT", "Ctrl+P", true},
    {40027, "ID_FILE_PRINT_PREVIEW", "", true},    {0, "-", "", true},
    {40038, "ID_FILE_CLOSE", "Ctrl+W", true},
};
// On a new image only Delete, Fill and Border are built as enabled here. Undo and Paste as New are
// marked false, but the test does not compare their enabled state.
const Row kEdit[] = {
    {40014, "ID_EDIT_UNDONAME", "Ctrl+Z", false}, {0, "-", "", true},
    {40017, "ID_EDIT_CUT", "Ctrl+X", false},      {40016, "ID_EDIT_COPY", "Ctrl+C", false},
    {40018, "ID_EDIT_PASTE", "Ctrl+V", false},    {32842, "ID_EDIT_PASTENEW", "Ctrl+Alt+V", false},
    {32786, "ID_EDIT_DELETE", "Del", true},      {32832, "ID_EDIT_CROP", "Ctrl+Alt+D", false},
    {0, "-", "", true},                           {32830, "ID_EDIT_FILL", "Ctrl+F", true},
    {32892, "ID_EDIT_STROKE", "Ctrl+T", false},   {32831, "ID_EDIT_BORDER", "Ctrl+B", true},
    {32838, "ID_EDIT_SHADOW", "Ctrl+G", false},   {32844, "ID_EDIT_EMBOSS", "Ctrl+E", false},
};
const Row kView[] = {
    {40031, "ID_VIEW_TOOLBAR", "", true},      {40033, "ID_VIEW_STATUS_BAR", "", true}, {0, "-", "", true},
    {0, "ID_VIEW_ZOOM", "", true},             {32809, "ID_VIEW_ZOOM_IN", "+", true},
    {32810, "ID_VIEW_ZOOM_OUT", "-", true},    {32819, "ID_VIEW_ZOOM_FIT", "", true},
    {32808, "ID_VIEW_ZOOM_PRINT", "", true},
};
// The zoom items, asked for as MenuZoom. Their ids 32811 to 32816 run in order from 25 to 800,
// which the zoom test relies on when it adds 0 to 5 to IdViewZoom25.
const Row kZoom[] = {
    {32817, "ID_VIEW_ZOOM_FITW", "", true}, {32818, "ID_VIEW_ZOOM_FITH", "", true}, {0, "-", "", true},
    {32811, "ID_VIEW_ZOOM_25", "", true},   {32812, "ID_VIEW_ZOOM_50", "", true},
    {32813, "ID_VIEW_ZOOM_100", "", true},  {32814, "ID_VIEW_ZOOM_200", "", true},
    {32815, "ID_VIEW_ZOOM_400", "", true},  {32816, "ID_VIEW_ZOOM_800", "", true},
};
const Row kSelect[] = {
    {32845, "ID_SELECT_FREE", "Ctrl+D", false},  {32846, "ID_SELECT_ALL", "Ctrl+A", true},
    {32847, "ID_SELECT_REVERSE", "Ctrl+R", true}, {32850, "ID_SELECT_ENLARGE", "Ctrl++", false},
    {32849, "ID_SELECT_DISLARGE", "Ctrl+-", false},
};
const Row kImage[] = {
    {32788, "ID_IMAGE_BRIGHTNESS", "Ctrl+Alt+C", true}, {32839, "ID_IMAGE_LEVEL", "Ctrl+Alt+H", true},
    {32789, "ID_IMAGE_COLOR", "Ctrl+Alt+L", true},       {0, "-", "", true},
    {32841, "ID_IMAGE_PAPERSIZE", "", true},             {32792, "ID_IMAGE_SIZE", "", true},
    {32793, "ID_IMAGE_MULTICROP", "", true},             {0, "-", "", true},
    {0, "ID_IMAGE_MODE", "", true},                      {0, "ID_IMAGE_ROTATE_TOP", "", true},
    {0, "ID_IMAGE_PALETTE", "", true},                   {32960, "ID_IMAGE_PROP", "", true},
};
// The mode items are all built enabled; which one carries the check mark is tested separately, by
// colour count.
const Row kMode[] = {
    {32843, "ID_IMAGE_MONO", "", true},     {32795, "ID_IMAGE_GRAY", "", true},
    {32796, "ID_IMAGE_16COLOR", "", true},  {32797, "ID_IMAGE_256COLOR", "", true},
    {32798, "ID_IMAGE_24BITCOLOR", "", true},
};
const Row kRotate[] = {
    {32801, "ID_IMAGE_ROTATE90C", "Alt+1", true}, {32800, "ID_IMAGE_ROTATE90", "Alt+2", true},
    {32805, "ID_IMAGE_MIRROR", "Alt+3", true},    {32804, "ID_IMAGE_ROTATE", "Alt+4", true}, 
    {32802, "ID_IMAGE_HFLIP", "Alt+5", true},     {32803, "ID_IMAGE_VFLIP", "Alt+6", true},
};
const Row kPalette[] = {
    {32824, "ID_IMAGE_PALETTE_EDIT", "", false},   {32825, "ID_IMAGE_PALETTE_LOAD", "", false},
    {32826, "ID_IMAGE_PALETTE_WINDOW", "", false}, {32827, "ID_IMAGE_PALETTE_MAC", "", false},
    {32852, "ID_IMAGE_PALETTE_WEB", "", false},
};
// With one frame and no alpha channel, stepping, deleting and moving frames are disabled, and so
// is every channel item except Insert Alpha.
const Row kFrame[] = {
    {32863, "ID_FRAME_BEFORE", "Ctrl+PgUp", false},
    {32864, "ID_FRAME_NEXT", "Ctrl+PgDown", false},
    {0, "-", "", true},
    {32859, "ID_FRAME_ADD", "Ctrl+Ins", true},
    {32860, "ID_FRAME_ADDCOPY", "Ctrl+Alt+Ins", true},
    {32871, "ID_FRAME_DELETE", "Ctrl+Del", false},
    {32862, "ID_FRAME_MOVEBWD", "Ctrl+Alt+PgUp", false},
    {32861, "ID_FRAME_MOVEFWD", "Ctrl+Alt+PgDown", false},
    {32867, "ID_FRAME_PROPERTY", "Ctrl+Enter", true},
    {0, "-", "", true},
    {32853, "ID_CHANNEL_INSERTALPHA", "Alt+Ins", true},
    {32854, "ID_CHANNEL_DELETEALPHA", "Alt+Del", false},
    {32868, "ID_CHANNEL_IMAGE_ACTIVE", "Ctrl+Alt+I", false},
    {32869, "ID_CHANNEL_ALPHA_ACTIVE", "Ctrl+Alt+A", false},
    {32855, "ID_CHANNEL_SHOW", "Ctrl+Alt+N", false},
    {32905, "ID_CHANNEL_SHOWALPHA", "Ctrl+Alt+M", false},
};

// Copies a fixed array into a vector, so that menus of different lengths fit one table of the same
// struct type. N is deduced from the array.
template <size_t N>
std::vector<Row> Rows(const Row (&rows)[N])
{
    return std::vector<Row>(rows, rows + N);
}

} // namespace

// Checks, menu by menu, that the items and their order match the tables and that each command's
// action has its id, accelerator and enabled state.
TEST_F(SubViewCommands, MenusHoldEveryItemWithItsIdKeyAndAccelerator)
{
    COrvelSubView* view = NewView();
    QStringList bar;
    for (QAction* a : view->menuBar()->actions())
        bar << a->text() + QLatin1Char('=') + QString::number(a->data().toInt());
    // Each bar entry is its text and its data value. The six menus carry the consecutive values
    // 4114 to 4119 in bar order.
    EXPECT_EQ(bar, (QStringList{"FILE=4114", "EDIT=4115", "VIEW=4116", "SELECT=4117", "IMAGE=4118", "FRAME=4119"}));

    const struct {
        int menu;
        std::vector<Row> rows;
    } menus[] = {
        {COrvelSubView::MenuFile, Rows(kFile)},     {COrvelSubView::MenuEdit, Rows(kEdit)},
        {COrvelSubView::MenuView, Rows(kView)},     {COrvelSubView::MenuZoom, Rows(kZoom)},
        {COrvelSubView::MenuSelect, Rows(kSelect)}, {COrvelSubView::MenuImage, Rows(kImage)},
        {COrvelSubView::MenuMode, Rows(kMode)},     {COrvelSubView::MenuRotate, Rows(kRotate)},
        {COrvelSubView::MenuPalette, Rows(kPalette)}, {COrvelSubView::MenuFrame, Rows(kFrame)},
    };
    for (const auto& m : menus) {
        QMenu* menu = view->menu(m.menu);
        ASSERT_NE(menu, nullptr) << m.menu;
        QStringList expected;
        for (const Row& r : m.rows)
            expected << QString::fromLatin1(r.key);
        EXPECT_EQ(Items(menu), expected) << m.menu;
        for (const Row& r : m.rows) {
            // Separators and submenu entries have no action to look up in commands().
            if (r.id == 0)
                continue;
            // Actions are found by id through the command table, not through the menu. This also
            // checks that the item shown in the menu and the registered command agree.
            QAction* a = view->commands().action(r.id);
            ASSERT_NE(a, nullptr) << r.key;
            EXPECT_EQ(a->data().toInt(), r.id);
            EXPECT_EQ(Shortcut(a), QLatin1String(r.shortcut)) << r.key;
            // What cannot act on a new image shows disabled;
            // Undo and Paste as New follow their state.
            if (r.id != 40014 && r.id != 32842) {
                // Undo and Paste as New are left out of this check, as the comment above says.
                // Every other id must be enabled exactly when its row says built.
                EXPECT_EQ(a->isEnabled(), r.built) << r.key;
            }
        }
    }
}

// Checks that each of the three bars has its object name, its named buttons in order with an icon
// each, and a filler label found by object name.
TEST_F(SubViewCommands, ToolBarsAndTheirButtons)
{
    COrvelSubView* view = NewView();
    const struct {
        const char* name;
        const char* filler;
        QStringList buttons;
    } bars[] = {
        {"imagetoolbar", "imagefiller",
         {"Tool_ID_SELECT_ALL", "Tool_ID_SELECT_REVERSE", "Tool_ID_SELECT_FREE", "Tool_ID_IMAGE_HFLIP",
          "Tool_ID_IMAGE_VFLIP", "Tool_ID_IMAGE_ROTATE90", "Tool_ID_IMAGE_ROTATE90C", "Tool_ID_IMAGE_MIRROR"}},
        {"filetoolbar", "filefiller",
         {"Tool_ID_FILE_NEW", "Tool_ID_FILE_OPEN", "Tool_ID_FILE_SAVE", "Tool_ID_EDIT_COPY", "Tool_ID_EDIT_PASTE",
          "Tool_ID_EDIT_DELETE", "Tool_ID_EDIT_UNDO", "Tool_ID_FILE_PRINT_PREVIEW", "Tool_ID_FILE_PRINT",
          "Tool_ID_APP_HELP"}},
        {"frametoolbar", "framefiller",
         {"Tool_ID_FRAME_BEFORE", "Tool_ID_FRAME_NEXT", "Tool_ID_FRAME_ADD", "Tool_ID_FRAME_DELETE",
          "Tool_ID_FRAME_MOVEBWD", "Tool_ID_FRAME_MOVEFWD", "Tool_ID_FRAME_PROPERTY"}},
    };
    // Bar index i follows the order of the bars table: image, file, frame.
    for (int i = 0; i < 3; ++i) {
        QToolBar* bar = view->toolBar(i);
        EXPECT_EQ(bar->objectName(), QLatin1String(bars[i].name));
        QStringList buttons;
        for (QAction* a : bar->actions()) {
            // Actions with empty text are not buttons and are skipped. Below, though,
            // actions().at(1) is taken as Open and at(3) as Copy. That holds only while no unnamed
            // action comes before them on the file bar.
            if (!a->text().isEmpty()) {
                buttons << a->text();
                EXPECT_FALSE(a->icon().isNull()) << qPrintable(a->text());
            }
        }
        EXPECT_EQ(buttons, bars[i].buttons);
        EXPECT_NE(bar->findChild<QLabel*>(QLatin1String(bars[i].filler)), nullptr);
    }
    // A built button runs its command: Open asks the application window's file dialog.
    QAction* open = view->toolBar(COrvelSubView::FileBar)->actions().at(1);
    // Queues one empty file-name list for the file dialog. Open taking it off the queue shows that
    // the dialog was asked.
    ui().fileNameLists.push_back({});
    open->trigger();
    EXPECT_TRUE(ui().fileNameLists.empty());
    // Copy, with nothing selected, is disabled with its command.
    EXPECT_FALSE(view->toolBar(COrvelSubView::FileBar)->actions().at(3)->isEnabled());
}

// A single View item rules all three tool bars. Hiding one bar by hand does not stop the item from
// hiding the other two and then showing all three.
TEST_F(SubViewCommands, TheViewItemsToggleTheBarsTogether)
{
    COrvelSubView* view = NewView();
    QAction* toolbars = view->commands().action(COrvelSubView::IdViewToolBar);
    QAction* status = view->commands().action(COrvelSubView::IdViewStatusBar);
    EXPECT_TRUE(toolbars->isChecked());
    EXPECT_TRUE(status->isChecked());
    // The user hid only the image bar: the item hides the other two as well.
    view->toolBar(COrvelSubView::ImageBar)->hide();
    // The item was checked, so this trigger hides all three bars and clears the mark. The next
    // trigger shows all three again.
    toolbars->trigger();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(view->toolBar(i)->isHidden()) << i;
    EXPECT_FALSE(toolbars->isChecked());
    toolbars->trigger();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(view->toolBar(i)->isHidden()) << i;
    status->trigger();
    EXPECT_TRUE(view->statusBar()->isHidden());
    EXPECT_FALSE(status->isChecked());
    EXPECT_FALSE(view->statusBarVisible());
}

// Each preset item sets its zoom and is the only preset marked. A zoom between presets marks none.
TEST_F(SubViewCommands, ZoomItemsRunAndMarkTheZoom)
{
    COrvelSubView* view = NewView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    const int presets[] = {25, 50, 100, 200, 400, 800};
    for (int i = 0; i < 6; ++i) {
        view->commands().action(COrvelSubView::IdViewZoom25 + i)->trigger();
        EXPECT_EQ(view->canvas()->zoom(), presets[i]);
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(view->commands().action(COrvelSubView::IdViewZoom25 + j)->isChecked(), i == j);
    }
    // 33 is no preset, so all six marks clear. Zoom In then goes to the next preset up, 50, and
    // Zoom Out from 50 goes to 25.
    view->canvas()->setZoom(33, 0);
    for (int j = 0; j < 6; ++j)
        EXPECT_FALSE(view->commands().action(COrvelSubView::IdViewZoom25 + j)->isChecked());
    view->commands().action(COrvelSubView::IdViewZoomIn)->trigger();
    EXPECT_EQ(view->canvas()->zoom(), 50);
    view->commands().action(COrvelSubView::IdViewZoomOut)->trigger();
    EXPECT_EQ(view->canvas()->zoom(), 25);
    view->zoomCommand(COrvelCmd::Zoom100);
    EXPECT_EQ(view->canvas()->zoom(), 100);
}

// The checked mode depends on the document's bits and palette count. For example 4 bits with only
// 4 colours still marks 16 colours.
TEST_F(SubViewCommands, ModeMarksFollowTheColourCount)
{
    const struct {
        int bits, count;
        int checked;  // the one marked item
    } cases[] = {
        {24, 0, COrvelSubView::IdImage24BitColor}, {1, 2, COrvelSubView::IdImageMono},
        {4, 4, COrvelSubView::IdImage16Color},     {4, 16, COrvelSubView::IdImage16Color},
        {8, 256, COrvelSubView::IdImage256Color},
    };
    const int items[] = {COrvelSubView::IdImageMono, COrvelSubView::IdImageGray, COrvelSubView::IdImage16Color,
                         COrvelSubView::IdImage256Color, COrvelSubView::IdImage24BitColor};
    // image_mode_menu_Callback refreshes the marks before they are read. Without it the marks
    // would still be those left by construction.
    for (const auto& c : cases) {
        COrvelSubView* view = NewView(c.bits, c.count);
        view->image_mode_menu_Callback();
        for (int id : items)
            EXPECT_EQ(view->commands().action(id)->isChecked(), id == c.checked)
                << c.bits << "/" << c.count << " " << id;
    }
    // An 8-bit image given a grey palette is marked Gray, not 256 colours, although its bit count
    // is the same.
    COrvelSubView* grey = NewView(8, 0);
    grey->canvas()->document()->SetGreyPalette();
    grey->image_mode_menu_Callback();
    EXPECT_TRUE(grey->commands().action(COrvelSubView::IdImageGray)->isChecked());
    EXPECT_FALSE(grey->commands().action(COrvelSubView::IdImage256Color)->isChecked());
}

// The four channel items are enabled exactly while the document has an alpha channel, and their
// marks stay as they are while the items are disabled.
TEST_F(SubViewCommands, ChannelMarksChangeOnlyWhileTheirItemsAreEnabled)
{
    using V = COrvelSubView;
    COrvelSubView* view = NewView();
    const int items[] = {V::IdChannelImageActive, V::IdChannelAlphaActive, V::IdChannelShow, V::IdChannelShowAlpha};
    // Refreshes the frame menu and then reads every item's mark. Each call also checks that every
    // item's enabled state equals HasChannel(-1).
    auto marks = [&] {
        view->Menu_updateCallback(V::MenuFrame);
        std::vector<bool> checked;
        for (int id : items) {
            EXPECT_EQ(view->commands().action(id)->isEnabled(), view->canvas()->document()->HasChannel(-1)) << id;
            checked.push_back(view->commands().action(id)->isChecked());
        }
        return checked;
    };
    // No alpha channel: disabled, and never marked.
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, false}));
    // Inserting alpha enables the items. Choosing Alpha Active and toggling Show should leave only
    // Alpha Active and Show Alpha marked: {false, true, false, true}.
    view->commands().action(V::IdChannelInsertAlpha)->trigger();
    view->commands().action(V::IdChannelAlphaActive)->trigger();
    view->commands().action(V::IdChannelShow)->trigger();
    const std::vector<bool> editingAlpha = marks();
    EXPECT_EQ(editingAlpha, (std::vector<bool>{false, true, false, true}));
    // Without the channel again the items are disabled and keep their marks.
    view->commands().action(V::IdChannelDeleteAlpha)->trigger();
    // After Delete Alpha the refreshed items are disabled but still report the marks they had
    // while editing alpha.
    EXPECT_EQ(marks(), editingAlpha);
}

// Pane 0 holds "TITLE VERSION" until a command's help replaces it. Help strings appear as their
// SID_ keys.
TEST_F(SubViewCommands, StatusHelpShowsInPaneZero)
{
    COrvelSubView* view = NewView();
    EXPECT_EQ(view->pane(0)->text(), QStringLiteral("TITLE VERSION"));
    // An id with help shows its key in pane 0. The help expected for IdImageRotate90 is the title
    // itself.
    view->statusCallback(COrvelSubView::IdImageRotate90c);
    EXPECT_EQ(view->pane(0)->text(), QStringLiteral("SID_IMAGE_ROTATE90C"));
    view->statusCallback(COrvelSubView::IdImageRotate90);
    EXPECT_EQ(view->pane(0)->text(), QStringLiteral("TITLE VERSION"));
    view->statusCallback(COrvelSubView::IdViewToolBox);
    EXPECT_EQ(view->pane(0)->text(), QStringLiteral("SID_VIEW_TOOLBOX"));
    // Hovering an item of a menu explains it; choosing one brings the title back.
    view->commands().action(COrvelSubView::IdEditCut)->hover();
    EXPECT_EQ(view->pane(0)->text(), QStringLiteral("SID_EDIT_CUT"));
    // The hover help goes to pane 0, not to the status bar's temporary message, which must stay
    // empty.
    EXPECT_TRUE(view->statusBar()->currentMessage().isEmpty());
    view->commands().action(COrvelSubView::IdViewZoom100)->trigger();
    // Emitting the View menu's triggered signal stands for choosing an item, and that brings the
    // title back to pane 0.
    emit view->menu(COrvelSubView::MenuView)->triggered(view->commands().action(COrvelSubView::IdViewZoomIn));
    EXPECT_EQ(view->pane(0)->text(), QStringLiteral("TITLE VERSION"));
    // Panes 1 to 3 are the editor state's; a pane beyond them changes nothing.
    view->setPaneText(3, QStringLiteral("7"));
    // Pane 4 is past the last pane, so this call must leave every pane unchanged, pane 3 keeping
    // "7".
    view->setPaneText(4, QStringLiteral("x"));
    EXPECT_EQ(view->pane(3)->text(), QStringLiteral("7"));
}

// A menu opened from the menu bar and left with Escape, or by a click
// elsewhere, takes its last item's help out of pane 0 again.
TEST_F(SubViewCommands, ClosingAMenuWithoutAChoiceBringsTheTitleBack)
{
    // The window is shown and activated first, so that the menu bar can open its Edit menu and
    // take keys.
    COrvelSubView* view = NewView();
    view->show();
    Activate(view);
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "click elsewhere");
        QMenu* edit = view->menu(COrvelSubView::MenuEdit);
        view->menuBar()->setActiveAction(edit->menuAction());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
        // The first item that can be chosen is Delete.
        QTest::keyClick(edit, Qt::Key_Down);
        // Down skips the disabled items: Undo, Cut, Copy, Paste and Paste as New, the first five
        // items of kEdit, are all disabled. So Delete is the first item that takes the focus.
        EXPECT_EQ(view->pane(0)->text(), QStringLiteral("SID_EDIT_DELETE"));
        // The click lands 50 pixels to the right of the menu at half its height, outside it, which
        // closes the menu without a choice.
        if (escape)
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() + 50, edit->height() / 2));
        EXPECT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }));
        EXPECT_EQ(view->pane(0)->text(), QStringLiteral("TITLE VERSION"));
    }
}

// The new window takes the title "image:", its canvas is the central widget named "view", and all
// four panes use a bold font.
TEST_F(SubViewCommands, ConstructionGivesCaptionPanesAndCanvas)
{
    COrvelSubView* view = NewView();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("image:"));
    EXPECT_TRUE(view->isWindow());
    EXPECT_EQ(view->centralWidget(), view->canvas());
    EXPECT_EQ(view->canvas()->objectName(), QStringLiteral("view"));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(view->pane(i)->font().bold()) << i;
    CViewStatus status;
    ASSERT_TRUE(view->viewStatus(status));
    // The view status reports the size NewView gave the document, 16x12, as both the frame
    // rectangle at the origin and the canvas size, with one frame.
    EXPECT_EQ(status.frame, CGeoRect(0, 0, 16, 12));
    EXPECT_EQ(status.canvas, CGeoSize(16, 12));
    EXPECT_EQ(status.frameCount, 1);
    // The window's print zoom starts from the editor's stored print settings.
    EXPECT_EQ(view->printSettings()[PrintSettings::Zoom], edit().m_imagePrint[PrintSettings::Zoom]);
}

TEST_F(SubViewCommands, PasteAsNewFollowsTheClipboardAtOnce)
{
    COrvelSubView* view = NewView();
    QAction* pasteNew = view->commands().action(COrvelSubView::IdEditPasteNew);
    // processEvents lets the clipboard's change reach the window before the enabled state is read,
    // both after clearing and after setting the picture.
    QGuiApplication::clipboard()->clear();
    QCoreApplication::processEvents();
    EXPECT_FALSE(pasteNew->isEnabled());
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(picture);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pasteNew->isEnabled());
    // Paste as New opens a second image window next to the first.
    pasteNew->trigger();
    EXPECT_EQ(m_window->views().size(), 2);
}

// Every step refreshes the commands of the window; the clipboard's picture
// is fetched once a change, not at each refresh of each window.
TEST_F(SubViewCommands, TheClipboardPictureIsFetchedOnceAChange)
{
    // Two windows, so that one fetch per clipboard change is proved across windows and not only
    // across refreshes of one window.
    COrvelSubView* first = NewView();
    COrvelSubView* second = NewView();
    const auto pasteEnabled = [](COrvelSubView* view) {
        return view->commands().action(COrvelSubView::IdEditPaste)->isEnabled();
    };
    const struct {
        int width;
        bool enabled;
    } cases[] = {{5, true}, {0, false}, {7, true}};
    for (const auto& c : cases) {
        // The clipboard takes ownership of each picture, and the next setMimeData deletes it. So
        // picture is read only within its own pass.
        auto* picture = new CountingPicture(c.width);
        QGuiApplication::clipboard()->setMimeData(picture);
        QCoreApplication::processEvents();
        // Four rounds of three selection changes: twelve refreshes over two windows, after which
        // the picture must have been fetched only once.
        for (int i = 0; i < 4; ++i) {
            first->canvas()->selectAll();
            second->canvas()->selectAll();
            first->canvas()->selectNone();
        }
        EXPECT_EQ(pasteEnabled(first), c.enabled) << c.width;
        EXPECT_EQ(pasteEnabled(second), c.enabled) << c.width;
        EXPECT_EQ(picture->fetched, 1) << c.width;
    }
    // Once the clipboard is cleared, Paste is disabled again.
    QGuiApplication::clipboard()->clear();
    QCoreApplication::processEvents();
    EXPECT_FALSE(pasteEnabled(first));
}
