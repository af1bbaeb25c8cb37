#pragma once
// The application window with a folder for files: a file opened as File >
// Open opens it, and the frames of what opened.

#include "editor/canvas/canvas_fixture.h"

#include <functional>

class OpenedFramesTest : public ImageWindowTest {
protected:
    // The frames of the image window the open made, 0 when none opened; the
    // window is closed again, after then has seen its document.
    int OpenedFrames(const QString& path, const std::function<void(ImageBoard&)>& then = {})
    {
        const qsizetype before = m_window->views().size();
        m_window->openFile(path);
        const bool opened = m_window->views().size() > before;
        if (opened && then)
            then(*LastView()->canvas()->document());
        const int frames = opened ? LastView()->canvas()->document()->FrameCount() : 0;
        ui().answers.clear();
        m_window->slotFileCloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frames;
    }
};
