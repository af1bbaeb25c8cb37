#pragma once
// The application window with its real cabinet column and one image window
// whose document is a real ImageBoard. The window's frame and channel
// commands act on the document the way the canvas does (without its undo
// steps) and push the status back, so a cabinet's command comes round to the
// cabinet again as it does in the program.

#include "../editor_fixture.h"

#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "editor/cabinets/leftboard.h"
#include "engine/imageboard.h"

#include <QCoreApplication>
#include <QTest>
#include <memory>

// A click on the slider's track where it gives value (its middle when no column does).
inline void ClickTrack(CMiniSlider* slider, int value)
{
    const QRect hit = slider->trackHitRect();
    int x = (hit.left() + hit.right()) / 2;
    for (int column = hit.left(); column <= hit.right(); ++column) {
        if (slider->ValueAt(hit, column) == value) {
            x = column;
            break;
        }
    }
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, 6));
}

// A click in the middle of the icon list's cell of that id.
inline void ClickIcon(CIconList* icons, int id, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::mouseClick(icons, Qt::LeftButton, mods, icons->cellRect(icons->indexOfId(id)).center());
}

class DocumentView : public FakeView {
public:
    std::unique_ptr<ImageBoard> board = std::make_unique<ImageBoard>();

    ImageBoard* document() const override { return board.get(); }
    void gotoFrame(int i) override
    {
        FakeView::gotoFrame(i);
        Refresh(board->GotoFrame(i, 0));
    }
    void addFrame(int copy) override
    {
        FakeView::addFrame(copy);
        Refresh(board->InsertFrame(copy != 0, -1, 1, true));
    }
    void deleteFrame() override
    {
        FakeView::deleteFrame();
        Refresh(board->DeleteFrame());
    }
    void moveFrameForward(int v) override
    {
        FakeView::moveFrameForward(v);
        Refresh(board->MoveFrameForward());
    }
    void moveFrameBackward(int v) override
    {
        FakeView::moveFrameBackward(v);
        Refresh(board->MoveFrameBackward());
    }
    int channelCommand(int command, int row) override
    {
        FakeView::channelCommand(command, row);
        int done = 0;
        if (command == 4 || command == 5)
            done = board->SetChannelVisible(row, command == 5);
        else if (command == 6)
            done = board->ChangeChannel(row);
        Refresh(done);
        return done;
    }

private:
    static void Refresh(int done)
    {
        if (done && g_mainEdit)
            g_mainEdit->UpdateStatusInfo(255);
    }
};

class CabinetTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        m_window = std::make_unique<COrvelMainWindow>();
        m_view = new DocumentView;
        m_window->addView(m_view);
        m_window->activateView(m_view);
        ASSERT_EQ(m_window->activeView(), m_view);
    }
    void TearDown() override
    {
        delete m_view;
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorTest::TearDown();
    }

    template <typename Cabinet>
    Cabinet* Column(int index) const
    {
        return qobject_cast<Cabinet*>(m_window->leftBoard()->cabinet(index));
    }
    // The tool notices that reached the image window since the last call.
    std::vector<FakeView::Call> Delivered()
    {
        QCoreApplication::sendPostedEvents(m_view);
        std::vector<FakeView::Call> out = std::move(m_view->calls);
        m_view->calls.clear();
        return out;
    }

    std::unique_ptr<COrvelMainWindow> m_window;
    DocumentView* m_view = nullptr;
};
