// The image window's construction: caption, status panes, tool bars, the
// canvas as central widget; and the forwarders others reach the canvas by.

#include "editor/subview.h"

#include "editor/canvas/canvas.h"
#include "editor/canvas/documentsource.h"
#include "editor/mainedit.h"
#include "engine/imageboard.h"
#include "foundation/core/builtinpicture.h"
#include "foundation/core/pathutil.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

namespace {

// One tool bar button: its command id, a text key in the "COrvelSubView" context, and the base
// name of its built-in picture.
struct ToolButton {
    int id;
    const char* key;
    const char* picture;
};

// QT_TRANSLATE_NOOP leaves each key as the plain string, and the key is handed to the command
// table together with the context name. The order of each array is the order of the buttons on its
// bar.
const ToolButton kImageButtons[] = {
    {COrvelSubView::IdSelectAll, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_SELECT_ALL"), "select_all"},
    {COrvelSubView::IdSelectReverse, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_SELECT_REVERSE"), "select_reverse"},
    {COrvelSubView::IdSelectFree, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_SELECT_FREE"), "select_free"},
    {COrvelSubView::IdImageHFlip, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_IMAGE_HFLIP"), "image_hflip"},
    {COrvelSubView::IdImageVFlip, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_IMAGE_VFLIP"), "image_vflip"},
    {COrvelSubView::IdImageRotate90, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_IMAGE_ROTATE90"), "image_rotate90"},
    {COrvelSubView::IdImageRotate90c, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_IMAGE_ROTATE90C"), "image_rotate90c"},
    {COrvelSubView::IdImageMirror, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_IMAGE_MIRROR"), "image_mirror"},
};

const ToolButton kFileButtons[] = {
    {COrvelSubView::IdFileNew, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FILE_NEW"), "file_new"},
    {COrvelSubView::IdFileOpen, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FILE_OPEN"), "file_open"},
    {COrvelSubView::IdFileSave, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FILE_SAVE"), "file_save"},
    {COrvelSubView::IdEditCopy, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_EDIT_COPY"), "edit_copy"},
    {COrvelSubView::IdEditPaste, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_EDIT_PASTE"), "edit_paste"},
    {COrvelSubView::IdEditDelete, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_EDIT_DELETE"), "edit_delete"},
    {COrvelSubView::IdEditUndo, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_EDIT_UNDO"), "edit_undo"},
    {COrvelSubView::IdFilePrintPreview, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FILE_PRINT_PREVIEW"),
     "file_print_preview"},
    {COrvelSubView::IdFilePrint, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FILE_PRINT"), "file_print"},
    {COrvelSubView::IdFileHelp, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_APP_HELP"), "app_help"},
};

const ToolButton kFrameButtons[] = {
    {COrvelSubView::IdFrameBefore, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_BEFORE"), "frame_before"},
    {COrvelSubView::IdFrameNext, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_NEXT"), "frame_next"},
    {COrvelSubView::IdFrameAdd, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_ADD"), "frame_add"},
    {COrvelSubView::IdFrameDelete, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_DELETE"), "frame_delete"},
    {COrvelSubView::IdFrameMoveBackward, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_MOVEBWD"), "frame_movebwd"},
    {COrvelSubView::IdFrameMoveForward, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_MOVEFWD"), "frame_movefwd"},
    {COrvelSubView::IdFrameProperty, QT_TRANSLATE_NOOP("COrvelSubView", "Tool_ID_FRAME_PROPERTY"), "frame_property"},
};

} // namespace

// initialise must run first, because it creates m_canvas. m_documentMade then records whether
// initDocument made the document from the source.
COrvelSubView::COrvelSubView(QWidget* parent, const CDocumentSource& source, const QString& caption)
    : COrvelViewBase(parent), m_commands(this)
{
    initialise(caption.isEmpty() ? tr("image") + tr(":") : caption);
    m_documentMade = m_canvas->initDocument(source);
}

// The unnamed int only selects this overload. No document is made here, and m_documentMade keeps
// its default of true.
COrvelSubView::COrvelSubView(QWidget* parent, const QString& caption, int)
    : COrvelViewBase(parent), m_commands(this)
{
    initialise(caption);
}

COrvelSubView::~COrvelSubView()
{
    // This runs before the base destructor deletes the child widgets, so the canvas timers stop
    // while the canvas still exists.
    if (m_canvas)
        m_canvas->stopTimers();
}

void COrvelSubView::initialise(const QString& caption)
{
    // Registers the resource bundle named subview, which holds the ":/view/…" pictures that
    // createToolBars loads.
    Q_INIT_RESOURCE(subview);
    setWindowFlag(Qt::Window);
    setMouseTracking(true);
    setCaption(caption);
    // The panes are made before the canvas and the commands. The state listener and the clipboard
    // connection below rerun refreshCommands after every change of document or clipboard, and the
    // final call sets the first enable and check state.
    createStatusBar();
    m_canvas = new COrvelCmd(this, "view");
    setCentralWidget(m_canvas);
    createMenus();
    createToolBars();
    // Without an editor state the copy keeps PrintSettings' zeroed words.
    if (g_mainEdit)
        m_printSettings = g_mainEdit->m_imagePrint;
    m_canvas->setStateListener([this] { refreshCommands(); });
    // Follows clipboard changes made by other programs too, so Paste enables as soon as a picture
    // arrives.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &COrvelSubView::refreshCommands);
    m_canvas->setFocus();
    refreshCommands();
}

void COrvelSubView::setCaption(const QString& caption)
{
    // m_caption keeps the caption unescaped, so fileName and later uses see the real name. For
    // example, "a[*].png" becomes the title "a[*][*].png", which the toolkit shows as "a[*].png".
    m_caption = caption;
    // The toolkit takes "[*]" in a title for the place of its modified mark
    // and shows "[*][*]" as "[*]": a file name keeps every character.
    setWindowTitle(QString(caption).replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}

void COrvelSubView::createStatusBar()
{
    // The stretch factors add up to 600, so spare width goes one half, one quarter, one sixth and
    // one twelfth to panes 0 to 3.
    static const int kStretch[] = {300, 150, 100, 50};
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(statusBar());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFont(bold);
        statusBar()->addPermanentWidget(label, kStretch[i]);
        // The panes are stored by index, so setPaneText and pane() can reach them later.
        m_panes[size_t(i)] = label;
    }
    statusNormal(0);
    statusBar()->show();
}

void COrvelSubView::createToolBars()
{
    struct Bar {
        const char* name;
        const char* filler;
        const ToolButton* buttons;
        size_t count;
    };
    // Each row gives a bar's object name, its filler's object name and its buttons. QMainWindow's
    // saveState and restoreState tell tool bars apart by their object name.
    const Bar bars[] = {
        {"imagetoolbar", "imagefiller", kImageButtons, std::size(kImageButtons)},
        {"filetoolbar", "filefiller", kFileButtons, std::size(kFileButtons)},
        {"frametoolbar", "framefiller", kFrameButtons, std::size(kFrameButtons)},
    };
    for (size_t i = 0; i < std::size(bars); ++i) {
        QToolBar* bar = addToolBar(QString::fromLatin1(bars[i].name));
        bar->setObjectName(QString::fromLatin1(bars[i].name));
        for (size_t b = 0; b < bars[i].count; ++b) {
            const ToolButton& button = bars[i].buttons[b];
            // The picture name selects the file; for example, "select_all" loads
            // ":/view/select_all.png".
            const QIcon icon(LoadBuiltInPixmap(QStringLiteral(":/view/%1.png").arg(QLatin1String(button.picture))));
            m_commands.addToolButton(bar, button.id, "COrvelSubView", button.key, icon);
        }
        bar->addSeparator();
        // The stretchable end of the bar.
        auto* filler = new QLabel(bar);
        filler->setObjectName(QString::fromLatin1(bars[i].filler));
        filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        bar->addWidget(filler);
        // Index i follows the order of bars, which matches ToolBarIndex (ImageBar 0, FileBar 1,
        // FrameBar 2), so toolBar(index) returns the right bar.
        m_toolBars[i] = bar;
    }
}

QString COrvelSubView::fileName() const
{
    // Works on a copy, so m_caption keeps its directory.
    QString name = m_caption;
    StripDirectory(name);
    return name;
}

void COrvelSubView::addFrame(int copy)
{
    // Each forwarder passes its call straight to the canvas, which initialise has always created
    // by then.
    m_canvas->addFrame(copy);
}

void COrvelSubView::deleteFrame()
{
    m_canvas->deleteFrame();
}

void COrvelSubView::moveFrameForward(int value)
{
    m_canvas->moveFrameForward(value);
}

void COrvelSubView::moveFrameBackward(int value)
{
    m_canvas->moveFrameBackward(value);
}

void COrvelSubView::gotoFrame(int index)
{
    m_canvas->gotoFrame(index);
}

int COrvelSubView::channelCommand(int command, int row)
{
    return m_canvas->channelCommand(command, row);
}

void COrvelSubView::updateBrush()
{
    m_canvas->updateBrush();
}

void COrvelSubView::finishPolyTool()
{
    m_canvas->finishPolyTool();
}

void COrvelSubView::zoomCommand(int code)
{
    m_canvas->zoomCommand(code);
}

void COrvelSubView::toolStateChanged(int state, int tool)
{
    m_canvas->toolStateChanged(state, tool);
}

bool COrvelSubView::statusBarVisible() const
{
    // isHidden reflects only an explicit hide. The status bar therefore counts as visible even
    // while the window itself is not yet shown, where isVisible would be false.
    return !statusBar()->isHidden();
}

void COrvelSubView::setPaneText(int pane, const QString& text)
{
    // A pane index outside 0 to 3 is ignored.
    if (pane >= 0 && pane < int(m_panes.size()))
        m_panes[size_t(pane)]->setText(text);
}

bool COrvelSubView::viewStatus(CViewStatus& status) const
{
    const ImageBoard* document = m_canvas->document();
    // With no document or no frames, status is left untouched and the result is false.
    if (!document || document->FrameCount() < 1)
        return false;
    CGeoPoint offset;
    document->GetFrameOffset(offset, -1);
    // The frame rectangle sits at the offset GetFrameOffset returns and has the document's Width
    // and Height. The canvas size is reported separately.
    status.frame = CGeoRect(offset, CGeoSize(document->Width(), document->Height()));
    status.canvas = CGeoSize(document->CanvasWidth(), document->CanvasHeight());
    status.frameCount = document->FrameCount();
    return true;
}

ImageBoard* COrvelSubView::document() const
{
    return m_canvas->document();
}

bool COrvelSubView::viewPalette(CViewPalette& palette) const
{
    const ImageBoard* document = m_canvas->document();
    // Without a document or with no planes there is nothing to report, and palette is left
    // untouched.
    if (!document || document->PlaneCount() == 0)
        return false;
    palette.count = document->PaletteCount();
    // entries is the pointer Palette() returns, read as bytes, and nothing is copied. With no
    // entries it is null.
    palette.entries = palette.count > 0 ? reinterpret_cast<const uint8_t*>(document->Palette()) : nullptr;
    // The palette counts as grey only when it has exactly 256 entries and the document says it is
    // continuous tone.
    palette.grey = palette.count == 256 && document->IsContinuousTone();
    return true;
}
