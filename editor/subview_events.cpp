// The image window's events: tool notices, activation, keys, and the close
// question the application window asks before it deletes the window.

#include "editor/subview.h"

#include "editor/canvas/canvas.h"
#include "editor/mainwindow.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/uiservices.h"

#include <QCoreApplication>
#include <QKeyEvent>

bool COrvelSubView::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::StatusTip:
        // Status help goes to pane 0 (statusCallback), not to the bar's message.
        return true;
    case QEvent::WindowActivate:
        activate();
        break;
    default:
        break;
    }
    return COrvelViewBase::event(e);
}

// The previously active window's canvas hears first that it is no longer
// active, then this window becomes the active one and its canvas is told.
void COrvelSubView::activate()
{
    COrvelViewBase* previous = g_mainWindow ? g_mainWindow->activeView() : nullptr;
    if (previous == this)
        return;
    if (auto* other = qobject_cast<COrvelSubView*>(previous))
        other->m_canvas->setActive(false, nullptr, other);
    if (g_mainWindow)
        g_mainWindow->activateView(this);
    m_canvas->setActive(true, this, nullptr);
    refreshCommands();
}

// Keys reach the canvas when it has the keyboard; what reaches the window
// itself is handed on, once (a key the canvas ignores comes back up here).
void COrvelSubView::forwardKey(QKeyEvent* e)
{
    if (m_forwardingKey || m_canvas->hasFocus()) {
        e->ignore();
        return;
    }
    m_forwardingKey = true;
    QCoreApplication::sendEvent(m_canvas, e);
    m_forwardingKey = false;
}

void COrvelSubView::keyPressEvent(QKeyEvent* e)
{
    forwardKey(e);
}

void COrvelSubView::keyReleaseEvent(QKeyEvent* e)
{
    forwardKey(e);
}

bool COrvelSubView::queryClose()
{
    if (!isModified())
        return true;
    const QString text = SubstituteArg(tr("SIDS_CHECKFILESAVE"), fileName());
    switch (UiServices::instance().question(this, QStringLiteral("Orvel"), text,
                                            UiServices::Yes | UiServices::No | UiServices::Cancel,
                                            UiServices::Yes)) {
    case UiServices::Yes:
        // A save that fails or is cancelled keeps the window and its changes.
        return saveFile();
    case UiServices::No:
        return true;
    default:
        return false;
    }
}
