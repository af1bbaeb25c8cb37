#pragma once
// The application window with a folder for files: a file opened as File >
// Open opens it, and the frames of what opened.

#include "editor/canvas/canvas_fixture.h"

class OpenedFramesTest : public ImageWindowTest {
protected:
    // The frames of the image window the open made, 0 when none opened; the
    // window is closed again.
    int OpenedFrames(const QString& path)
    {
        const qsizetype before = m_window->views().size();
        m_window->openFile(path);
        const int frames = m_window->views().size() > before ? LastView()->canvas()->document()->FrameCount() : 0;
        ui().answers.clear();
        m_window->slotFileCloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frames;
    }
};
