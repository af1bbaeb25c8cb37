#pragma once
// CDlgJpgOption: the compression of a JPEG save (0 to 255, or one of five
// types) with a preview of the result beside the image: a burst of changes
// is encoded once, 300 ms after its first change, into memory, and the
// dialog shows the decoded picture, its size and the time it would take on
// the chosen line. The preview never changes the document. The owner sets
// image, the remembered compression and line type, calls InitDialog and runs
// it; on acceptance it reads compression, the slider's value. OK and closing
// the window (not Cancel) set remember: the owner then keeps compression,
// line type and auto preview.

#include <QDialog>

class CMiniSlider;
class CPreviewBtn;
class ImageBoard;
class QCheckBox;
class QComboBox;
class QLabel;

class CDlgJpgOption : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSliderId = 284;
    static constexpr int kLeftPane = 1090;
    static constexpr int kRightPane = 1091;
    static constexpr int kPreviewDelay = 300;

    CDlgJpgOption(QWidget* parent, const char* name);
    ~CDlgJpgOption() override;

    void InitDialog();
    // Starts the preview timer unless one runs; "?" until it has run.
    void SchedulePreview();
    // Encodes the image at the dialog's compression; the size in bytes, 0
    // when it could not be encoded. Shows the decoded picture.
    int EncodePreview();
    // The compression type row of a compression value, and the value of a row.
    static int CompressTypeOfValue(int compression);
    static int ValueOfCompressType(int row);
    // Bits per second of a line type row.
    static int LineRate(int row);
    bool previewPending() const { return timerId != 0; }

    ImageBoard* image = nullptr;
    int compression = 0;
    int lineType = 0;
    int fileSize = 0;
    int timerId = 0;
    int autoPreview = 1;
    bool remember = false;

public slots:
    void OnAutopreview();
    void OnSelchangeLinetype(int row);
    void OnSelchangeCompresstype(int row);
    void OnSelectSliderValue(int value, int id);
    void slotOnPreviewScroll(int x, int y, int pane);
    void OnHelp();
    void OnOk();

protected:
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetCompressTypeFromValue(int value);
    void ShowTime();
    // Takes the slider's compression, to be remembered.
    void StoreValues();
    int SliderValue() const;

    CPreviewBtn* m_leftPane = nullptr;
    CPreviewBtn* m_rightPane = nullptr;
    CMiniSlider* m_slider = nullptr;
    QComboBox* m_compressType = nullptr;
    QComboBox* m_lineTypeBox = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QCheckBox* m_previewBox = nullptr;
};
