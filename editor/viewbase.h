#pragma once
// What the application window and the editor state rely on in an image
// window. The image window derives from this; until it exists, every caller
// copes with having no window at all.

#include "foundation/core/geometry.h"

#include <QMainWindow>
#include <cstdint>

class ImageBoard;

// Figures the status panes show for the active document.
struct CViewStatus {
    CGeoRect frame;      // the current frame's offset and size on the canvas
    CGeoSize canvas;
    int frameCount = 0;
};

// The current plane's palette, for the colour cabinet. grey: 256 entries of a
// continuous-tone plane, shown as a grey ramp.
struct CViewPalette {
    int count = 0;                     // 0 for a true-colour plane
    const uint8_t* entries = nullptr;  // blue, green, red, 0; owned by the document
    bool grey = false;
};

class COrvelViewBase : public QMainWindow {
    Q_OBJECT
public:
    explicit COrvelViewBase(QWidget* parent = nullptr);
    ~COrvelViewBase() override;

    virtual void addFrame(int copy);
    virtual void deleteFrame();
    virtual void moveFrameForward(int value);
    virtual void moveFrameBackward(int value);
    virtual void slotFrameProperty();
    virtual void gotoFrame(int index);
    virtual int channelCommand(int command, int row);
    virtual void zoomCommand(int code);
    virtual void updateBrush();
    virtual void finishPolyTool();
    // The canvas's reaction to a posted tool message (0 leave, 1 enter, 2 ready).
    virtual void toolStateChanged(int state, int tool);

    virtual bool statusBarVisible() const;
    virtual void setPaneText(int pane, const QString& text);
    // False when the window has no document.
    virtual bool viewStatus(CViewStatus& status) const;
    // The canvas's document, which the cabinets show; none without one.
    virtual ImageBoard* document() const;
    // False when the window has no document.
    virtual bool viewPalette(CViewPalette& palette) const;

    virtual bool isModified() const;
    // Asks the save question when the document has changes; false keeps the window.
    virtual bool queryClose();
    // Saves under the document's own name, or asks for one; false when nothing was written.
    virtual bool saveFile();

signals:
    void focusInEventOccurs(COrvelViewBase* view);
    void childWindowCloseRequest(COrvelViewBase* view);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
