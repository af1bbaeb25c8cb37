/*
 * Default bodies for every image-window hook: no frames, no document, nothing modified, closing
 * allowed and saving writes nothing, so callers can drive a bare window. Posted tool messages
 * arrive as a custom event and reach toolStateChanged; activation and close requests become
 * signals to the application window.
 */
#include "editor/viewbase.h"

#include "editor/events.h"

#include <QCloseEvent>

COrvelViewBase::COrvelViewBase(QWidget* parent) : QMainWindow(parent) {}

COrvelViewBase::~COrvelViewBase() = default;

void COrvelViewBase::addFrame(int) {}
void COrvelViewBase::deleteFrame() {}
void COrvelViewBase::moveFrameForward(int) {}
void COrvelViewBase::moveFrameBackward(int) {}
void COrvelViewBase::slotFrameProperty() {}
void COrvelViewBase::gotoFrame(int) {}
int COrvelViewBase::channelCommand(int, int) { return 0; }
void COrvelViewBase::zoomCommand(int) {}
void COrvelViewBase::updateBrush() {}
void COrvelViewBase::finishPolyTool() {}
void COrvelViewBase::toolStateChanged(int, int) {}
bool COrvelViewBase::statusBarVisible() const { return false; }
void COrvelViewBase::setPaneText(int, const QString&) {}
bool COrvelViewBase::viewStatus(CViewStatus&) const { return false; }
ImageBoard* COrvelViewBase::document() const { return nullptr; }
bool COrvelViewBase::viewPalette(CViewPalette&) const { return false; }
bool COrvelViewBase::isModified() const { return false; }
bool COrvelViewBase::queryClose() { return true; }
bool COrvelViewBase::saveFile() { return false; }

bool COrvelViewBase::event(QEvent* e)
{
    // Custom events are all consumed here, whatever their id; only ReadyTool goes on to
    // toolStateChanged, and none reaches QMainWindow.
    if (e->type() == OrvelWMEvent::kType) {
        if (const OrvelWMEvent* wm = OrvelWMEvent::From(e); wm && wm->id == OrvelWMEvent::ReadyTool)
            toolStateChanged(wm->wParam, wm->lParam);
        return true;
    }
    // Activation is reported, then still handled by QMainWindow.
    if (e->type() == QEvent::WindowActivate)
        emit focusInEventOccurs(this);
    return QMainWindow::event(e);
}

// The application window decides, outside this window's own event handling.
void COrvelViewBase::closeEvent(QCloseEvent* e)
{
    e->ignore();
    emit childWindowCloseRequest(this);
}
