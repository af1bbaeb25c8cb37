#pragma once
// The about box: the about picture with four lines of text over it. Without
// the modal flag it is the start-up splash: a top-level dialog of the
// picture's size, captioned and framed like any window, with no button; with
// it, the About dialog with a picture pane and an OK button.

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

class CMyAboutdlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPictureWidth = 470;
    static constexpr int kPictureHeight = 320;

    CMyAboutdlg(QWidget* parent, const char* name, bool modal);
    ~CMyAboutdlg() override;

    // Shows the box and returns once it has been painted (or a second has passed).
    void ShowSplash();
    bool painted() const { return m_painted; }

    QTextBrowser* m_picture = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_labels[4] = {};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_painted = false;
};
