// The image window's activation, its close question through the
// application window's close path, and its hand-offs.

#include "canvas/canvas_fixture.h"

#include "controls/pickcolor.h"
#include "editor/cabinets/cabinetcolor.h"
#include "editor/cabinets/leftboard.h"
#include "editor/events.h"
#include "editor/newimagerecord.h"

#include <QFile>
#include <QLabel>

using namespace canvastest;

namespace {

class SubViewEvents : public ImageWindowTest {
protected:
    // Opens a blank 10 x 8, 24-bit document under the given title and waits until it is shown. The
    // close test passes a path as the title, and the question it raises names only the file part.
    COrvelSubView* NewView(const QString& title = QString())
    {
        NewImageRecord record;
        record.width = 10;
        record.height = 8;
        record.colorBits = 24;
        COrvelSubView* view = m_window->createSubView(CDocumentSource::blank(&record), title);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        return view;
    }
    // Asks the window to close as the window manager would, and lets the
    // application window's posted close run.
    void RequestClose(COrvelSubView* view)
    {
        view->close();
        // Deferred deletes are flushed after the posted events, so a window that closed is
        // destroyed before the test reads views().
        QCoreApplication::sendPostedEvents(m_window.get());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(SubViewEvents, TheFocusedWindowIsTheActiveOneAndOnlyItsCanvasIsActive)
{
    COrvelSubView* a = NewView(QStringLiteral("a"));
    COrvelSubView* b = NewView(QStringLiteral("b"));
    Activate(a);
    EXPECT_EQ(m_window->activeView(), a);
    EXPECT_TRUE(a->canvas()->isActive());
    EXPECT_FALSE(b->canvas()->isActive());
    Activate(b);
    EXPECT_EQ(m_window->activeView(), b);
    EXPECT_FALSE(a->canvas()->isActive());
    EXPECT_TRUE(b->canvas()->isActive());
    Activate(a);
    EXPECT_EQ(m_window->activeView(), a);
    EXPECT_TRUE(a->canvas()->isActive());
    EXPECT_FALSE(b->canvas()->isActive());
    // The editor state's forwarders reach the active window's canvas.
    edit().ZoomCommand(COrvelCmd::ZoomIn);
    EXPECT_EQ(a->canvas()->zoom(), 200);
    EXPECT_EQ(b->canvas()->zoom(), 100);
    // Its status panes show the frame, the canvas and the frame count.
    edit().UpdateStatusInfo(8);
    // The expected text follows from NewView's 10 x 8 size and its single frame.
    EXPECT_EQ(a->pane(1)->text(), QStringLiteral("(0,0,10,8), (10,8)"));
    EXPECT_EQ(a->pane(2)->text(), QStringLiteral("(10,8)"));
    EXPECT_EQ(a->pane(3)->text(), QStringLiteral("1"));
}

TEST_F(SubViewEvents, TheWindowNeverClosesItselfAndAsksAboutChanges)
{
    COrvelSubView* view = NewView(QStringLiteral("/some/dir/photo.png"));
    // Unchanged: no question, closed.
    RequestClose(view);
    EXPECT_TRUE(ui().questions.empty());
    EXPECT_TRUE(m_window->views().isEmpty());

    view = NewView(QStringLiteral("/some/dir/photo.png"));
    view->canvas()->markAllChanged(true);
    // Answers are queued in order, one for each question asked.
    ui().answers = {UiServices::Cancel};
    RequestClose(view);
    ASSERT_EQ(ui().questions.size(), 1u);
    EXPECT_EQ(ui().questions[0].caption, QStringLiteral("Orvel"));
    // The question shows the key followed by photo.png, the file part of the title, not the whole
    // path.
    EXPECT_EQ(ui().questions[0].text, QStringLiteral("SIDS_CHECKFILESAVE photo.png"));
    ASSERT_EQ(m_window->views(), QList<COrvelViewBase*>{view});
    EXPECT_TRUE(view->isVisible());

    // Yes on a document never saved, the name dialog cancelled: still open, still changed.
    ui().answers = {UiServices::Yes};
    RequestClose(view);
    ASSERT_EQ(m_window->views(), QList<COrvelViewBase*>{view});
    EXPECT_TRUE(view->isModified());

    // Yes with a name: saved, then closed.
    ui().answers = {UiServices::Yes};
    // Queues the path the save dialog returns, so Yes now saves under this name and the close goes
    // ahead.
    ui().fileNames.push_back(Path(QStringLiteral("photo.png")));
    RequestClose(view);
    EXPECT_TRUE(m_window->views().isEmpty());
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("photo.png"))));

    // No: closed without saving.
    view = NewView();
    view->canvas()->markAllChanged(true);
    ui().answers = {UiServices::No};
    RequestClose(view);
    EXPECT_TRUE(m_window->views().isEmpty());
}

TEST_F(SubViewEvents, CloseAllStopsAtTheFirstRefusal)
{
    // Three changed windows get the answers No, then Cancel. The first window closes unsaved.
    // Cancel on the second stops the loop, so the second and third windows stay open.
    COrvelSubView* views[3] = {NewView(QStringLiteral("1")), NewView(QStringLiteral("2")),
                               NewView(QStringLiteral("3"))};
    for (COrvelSubView* v : views)
        v->canvas()->markAllChanged(true);
    ui().answers = {UiServices::No, UiServices::Cancel};
    m_window->slotFileCloseAll();
    // Flushed so that the closed first window has left views() before the comparison.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_window->views(), (QList<COrvelViewBase*>{views[1], views[2]}));
}

TEST_F(SubViewEvents, ToolMessagesAndOtherMessagesAreConsumed)
{
    COrvelSubView* view = NewView();
    OrvelWMEvent ready("WMA_READY_TOOL", 1, 601);
    // sendEvent returns true for both messages, meaning they were consumed. The check below shows
    // neither one closed the window.
    EXPECT_TRUE(QCoreApplication::sendEvent(view, &ready));
    OrvelWMEvent toggle("WMA_TOGGLECABINET", 1, 550);
    EXPECT_TRUE(QCoreApplication::sendEvent(view, &toggle));
    EXPECT_EQ(m_window->views(), QList<COrvelViewBase*>{view});
}

TEST_F(SubViewEvents, TheActiveWindowsPaletteReachesTheColourCabinet)
{
    NewImageRecord record;
    record.width = 8;
    record.height = 8;
    record.colorBits = 4;
    // Each entry holds i, 2i, 3i and 0. The first 64 bytes of the vector become the record's
    // palette, with paletteCount set to 16.
    std::vector<PaletteEntry> entries(16);
    for (int i = 0; i < 16; ++i)
        entries[size_t(i)] = {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), 0};
    record.palette.assign(reinterpret_cast<const uint8_t*>(entries.data()),
                        reinterpret_cast<const uint8_t*>(entries.data()) + 64);
    record.paletteCount = 16;
    COrvelSubView* palette = m_window->createSubView(CDocumentSource::blank(&record), QStringLiteral("p"));
    COrvelSubView* colour = NewView(QStringLiteral("c"));
    CPickColor* picker = m_window->leftBoard()->colorCabinet()->picker();
    Activate(palette);
    // The picker follows the active window: 16 entries for the 4-bit palette image, 0 for the
    // 24-bit one.
    EXPECT_EQ(picker->paletteCount(), 16);
    Activate(colour);
    EXPECT_EQ(picker->paletteCount(), 0);
}
