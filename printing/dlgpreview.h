#pragma once
// The print preview: the pages of a job in a preview control, a page
// counter, Next and Previous, Options, Print (accepts) and Close (rejects).
// The owner fills image or files and settings, runs it, takes settings back
// whichever button ended it, and prints when it was accepted.

#include "printing/printsettings.h"

#include <QDialog>
#include <QStringList>

class CPrintPreviewCtrl;
class ImageBoard;
class QLabel;
class QPushButton;

class CDlgPreview : public QDialog {
    Q_OBJECT
public:
    explicit CDlgPreview(QWidget* parent = nullptr, const char* name = nullptr);

    void InitDialog();
    void UpdateCounter();
    CPrintPreviewCtrl* previewCtrl() const { return m_preview; }

    // One page a frame; not owned; none for a contact sheet.
    ImageBoard* image = nullptr;
    // The files of a contact sheet.
    QStringList files;
    PrintSettings settings;

public slots:
    void OnNext();
    void OnPrevious();
    void OnOption();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    QLabel* m_counter = nullptr;
    CPrintPreviewCtrl* m_preview = nullptr;
};
