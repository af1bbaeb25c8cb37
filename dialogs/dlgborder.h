#pragma once
// The border dialog: a border chosen from the border library, its width as
// a scale, and whether the image grows by the border's insets, with the
// document and the border in a preview. A library with no border, or a
// chosen border whose pictures cannot be read, is said so in the dialog and
// cannot be accepted: the command never gets a border that draws nothing.

#include <QDialog>
#include <QPixmap>

class CBorderList;
class CMiniSlider;
class COwnerDrawBtn;
class QCheckBox;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;

class CDlgBorder : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidthSlider = 265;
    static constexpr int kPreviewId = 1015;
    // The pane's margin around the picture, where an enlarged border goes.
    static constexpr int kPaneMargin = 20;

    // library: the borders to offer, kept by the owner; never null.
    CDlgBorder(QWidget* parent, const char* name, CBorderList* library);
    ~CDlgBorder() override;

    void UpdateSizeLabels();

    QListWidget* BorderList() const { return m_list; }
    CMiniSlider* WidthSlider() const { return m_slider; }
    COwnerDrawBtn* PreviewPane() const { return m_pane; }

    // Whether the chosen border can be drawn: the library has it and its
    // pictures could be read. Only then can the dialog be accepted.
    bool BorderUsable() const { return m_usable; }

    int previewOn = 1;
    // Results, read after OK: grow the image by the insets, the library's
    // row (it stays 0 while the library is empty), the scale in per mille
    // (100..1900).
    int enlarge = 0;
    int borderIndex = 0;
    int borderWidth = 1000;
    // The whole document as the owner rendered it; none shows a 100 by 100 image.
    QPixmap imagePixmap;

public slots:
    void OnSelchangeBorderlist(int row);
    void OnPreview();
    void OnEnlargeImage();
    void OnSelectSliderValue(int value, int id);
    void slotOnDrawButton(QPainter* painter, int id);
    void OnHelp();
    void OnOk();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the chosen border's pictures; OK and the notice follow whether
    // it can be drawn.
    void ShowUsable();
    // The document reduced to the preview's size, made once per size.
    const QPixmap& Reduced(int w, int h);

    CBorderList* m_library;
    QListWidget* m_list;
    QCheckBox* m_previewBox;
    QCheckBox* m_enlargeBox;
    QLabel* m_originalSize;
    QLabel* m_resultSize;
    QLabel* m_notice;
    CMiniSlider* m_slider;
    COwnerDrawBtn* m_pane;
    QPushButton* m_ok;
    bool m_usable = false;
    QPixmap m_reduced;
    qint64 m_reducedFrom = 0;
};
