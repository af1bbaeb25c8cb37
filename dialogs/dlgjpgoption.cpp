/*
 * Builds the JPEG option dialog and runs its preview. The slider and the compression type list
 * both set compression, and every change goes through SchedulePreview. SchedulePreview shows "?"
 * and starts the delay timer when none is running and auto preview is on. When the timer fires,
 * timerEvent encodes the image into memory at compression, shows the decoded result and its byte
 * count, and ShowTime turns that count into a download time for the chosen line. The two panes
 * scroll together, and OK or closing the window copies the slider's value into compression and
 * sets remember.
 */
#include "dialogs/dlgjpgoption.h"

#include "controls/dialogparts.h"
#include "controls/minislider.h"
#include "controls/previewbtn.h"
#include "engine/codecs/codecerrors.h"
#include "engine/imageboard.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/units.h"
#include "foundation/ui/helplauncher.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimerEvent>
#include <algorithm>

namespace {

// Each row of the line type list takes its rate from the entry at the same index in kLineRates, so
// the two arrays must keep the same length and order.
const char* const kLineTypeKeys[] = {
    QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_LINETYPE1"), QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_LINETYPE2"),
    QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_LINETYPE3"), QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_LINETYPE4"),
    QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_LINETYPE5"), QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_LINETYPE6"),
    QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_LINETYPE7"),
};
// The rate of each line type row, in bits a second; the last entry also serves any row outside the
// list.
const int kLineRates[] = {28800, 56000, 64000, 128000, 256000, 512000, 1024000};

// Five rows: ValueOfCompressType turns a row into a compression value, and CompressTypeOfValue
// turns any value back into a row.
const char* const kCompressTypeKeys[] = {
    QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_COMPRESSTYPE1"),
    QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_COMPRESSTYPE2"),
    QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_COMPRESSTYPE3"),
    QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_COMPRESSTYPE4"),
    QT_TRANSLATE_NOOP("COrvelSubView", "SIDS_COMPRESSTYPE5"),
};

} // namespace

CDlgJpgOption::CDlgJpgOption(QWidget* parent, const char* name) : QDialog(parent)
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "JPEG"), {455, 294});

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "IMAGE"), QRect(12, 9, 72, 14), Qt::AlignLeft);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "SAVEIMAGE"), QRect(185, 9, 81, 14), Qt::AlignLeft);
    m_leftPane = new CPreviewBtn(this, kLeftPane, "LEFTPANE");
    m_leftPane->setGeometry(12, 23, 162, 140);
    m_rightPane = new CPreviewBtn(this, kRightPane, "RIGHTPANE");
    m_rightPane->setGeometry(185, 23, 162, 140);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "COMPRESS"), QRect(12, 177, 108, 14), Qt::AlignLeft);
    m_compressType = new QComboBox(this);
    m_compressType->setObjectName(QStringLiteral("COMPRESSTYPE"));
    m_compressType->setGeometry(185, 168, 162, 21);
    for (const char* key : kCompressTypeKeys)
        m_compressType->addItem(QCoreApplication::translate("COrvelSubView", key));
    m_slider = new CMiniSlider(this, kSliderId, QRect(12, 196, 306, 13), true);
    m_slider->setObjectName(QStringLiteral("COMPRESSSLIDER"));
    m_slider->Setup(CMiniSlider::FamilyPlain | 0x100, 0, 255, QString(), 0);
    // Here compression still holds its initial 0; InitDialog sets the slider again once the owner
    // has filled compression.
    m_slider->SetValue(compression, true);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "LFILE"), QRect(12, 219, 54, 14), Qt::AlignLeft);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "SFILE"), QRect(219, 219, 68, 14), Qt::AlignRight);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "FILESIZE"), QRect(12, 251, 126, 14),
             Qt::AlignRight);
    m_sizeLabel = AddLabel(this, QString(), QRect(149, 251, 81, 14), Qt::AlignLeft, "FILESIZEVALUE");
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "DOWNTIME"), QRect(12, 270, 126, 14),
             Qt::AlignRight);
    m_timeLabel = AddLabel(this, QString(), QRect(149, 270, 81, 14), Qt::AlignLeft, "DOWNTIMEVALUE");
    m_lineTypeBox = new QComboBox(this);
    m_lineTypeBox->setObjectName(QStringLiteral("LINETYPE"));
    m_lineTypeBox->setGeometry(261, 267, 86, 21);
    for (const char* key : kLineTypeKeys)
        m_lineTypeBox->addItem(QCoreApplication::translate("COrvelSubView", key));

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Plain, 361, {9, 37, 65});
    // Return in the dialog triggers OK.
    buttons.ok->setDefault(true);
    m_previewBox = new QCheckBox(QCoreApplication::translate("COrvelMainWindow", "PREVIEW"), this);
    m_previewBox->setObjectName(QStringLiteral("PREVIEW"));
    m_previewBox->setGeometry(361, 103, 81, 21);
    // Starts checked, matching the initial autoPreview of 1.
    m_previewBox->setChecked(true);

    // activated is emitted only on a user choice, not on setCurrentIndex, so
    // SetCompressTypeFromValue does not call back into OnSelchangeCompresstype.
    connect(m_lineTypeBox, &QComboBox::activated, this, &CDlgJpgOption::OnSelchangeLinetype);
    connect(m_compressType, &QComboBox::activated, this, &CDlgJpgOption::OnSelchangeCompresstype);
    connect(m_previewBox, &QCheckBox::clicked, this, &CDlgJpgOption::OnAutopreview);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgJpgOption::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgJpgOption::OnHelp);
    connect(m_slider, &CMiniSlider::onSelectSlider, this, &CDlgJpgOption::OnSelectSliderValue);
    connect(m_leftPane, &CPreviewBtn::OnPreviewScroll, this, &CDlgJpgOption::slotOnPreviewScroll);
    connect(m_rightPane, &CPreviewBtn::OnPreviewScroll, this, &CDlgJpgOption::slotOnPreviewScroll);
}

CDlgJpgOption::~CDlgJpgOption() = default;

// The slider shows the compression the owner gave, and the first preview
// encodes that same value: what is previewed is what a plain OK saves.
void CDlgJpgOption::InitDialog()
{
    // Remembered values go on as stored: a line type outside the list shows
    // no row and times at the fastest rate; a compression outside the
    // slider's range stands beyond its track and the writer encodes it at
    // its nearest end.
    m_lineTypeBox->setCurrentIndex(lineType);
    // The compression type list stays at its first row until the slider
    // or the list is moved.
    m_slider->SetValue(compression, true);
    // The picture the file will hold, also when the alpha channel is worked on.
    if (image)
        m_leftPane->SetPixmap(QPixmap::fromImage(image->RenderSavedPicture()));
    // The first preview encodes the given compression after the delay.
    SchedulePreview();
}

int CDlgJpgOption::CompressTypeOfValue(int c)
{
    // For example 100 gives row 2, 254 gives row 3 and only 255 and above give row 4. Each row's
    // value from ValueOfCompressType maps back to that same row (0→0, 64→1, 128→2, 192→3, 255→4).
    if (c < 3)
        return 0;
    if (c < 80)
        return 1;
    if (c < 160)
        return 2;
    if (c > 254)
        return 4;
    return 3;
}

int CDlgJpgOption::ValueOfCompressType(int row)
{
    static const int kValues[] = {0, 64, 128, 192};
    // Rows 0 to 3 use the table; row 4, and any row out of range, gives 255.
    return row >= 0 && row < 4 ? kValues[row] : 255;
}

int CDlgJpgOption::LineRate(int row)
{
    // A row outside the list counts as the fastest line.
    return row >= 0 && row < int(std::size(kLineRates)) ? kLineRates[row] : kLineRates[std::size(kLineRates) - 1];
}

void CDlgJpgOption::SetCompressTypeFromValue(int value)
{
    m_compressType->setCurrentIndex(CompressTypeOfValue(value));
}

int CDlgJpgOption::SliderValue() const
{
    return m_slider->value();
}

void CDlgJpgOption::SchedulePreview()
{
    // With no image, nothing is scheduled and the labels keep their text.
    if (!image)
        return;
    // A timer that is already running is left alone, so a burst of changes inside the delay gives
    // one encode, 300 ms after the first change. With auto preview off, no timer starts but the
    // labels still show "?".
    if (!timerId && autoPreview)
        timerId = startTimer(kPreviewDelay);
    m_sizeLabel->setText(QStringLiteral("?"));
    m_timeLabel->setText(QStringLiteral("?"));
    // A fileSize of 0 stops OnSelchangeLinetype from computing a time from a size that is no
    // longer current.
    fileSize = 0;
    m_rightPane->SetPixmap(QPixmap());
}

int CDlgJpgOption::EncodePreview()
{
    if (!image)
        return 0;
    // Into memory at the dialog's compression: the document is not touched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // If encoding fails, 0 is returned and the right pane stays blank, as SchedulePreview cleared
    // it.
    if (image->WriteToolkitFormat(buffer, FileTypeJpeg, compression) != CodecError::Ok)
        return 0;
    QImage decoded;
    // Decoding the bytes back shows the picture the saved file will hold. A failed decode blanks
    // the pane, but the size is still returned.
    decoded.loadFromData(buffer.data(), "JPEG");
    m_rightPane->SetPixmap(decoded.isNull() ? QPixmap() : QPixmap::fromImage(decoded));
    return int(buffer.size());
}

void CDlgJpgOption::timerEvent(QTimerEvent* event)
{
    // Timers other than the preview timer go to the base class.
    if (event->timerId() != timerId) {
        QDialog::timerEvent(event);
        return;
    }
    // Killing the timer on its first event makes it fire once. Resetting timerId lets the next
    // SchedulePreview start a new one.
    killTimer(timerId);
    timerId = 0;
    // A preview that could not be made shows a size and time of 0, not the
    // "?" of a pending one.
    fileSize = EncodePreview();
    m_sizeLabel->setText(QString::asprintf("%d byte", fileSize));
    ShowTime();
}

// Line rates are bits a second.
void CDlgJpgOption::ShowTime()
{
    // For example, 7200 bytes on row 0 gives 7200 × 8 / 28800 = 0.5, shown as "2.00000 sec"…
    // correction: shown as "0.50000 sec".
    m_timeLabel->setText(FormatDecimal("%.5f sec", double(fileSize) * 8.0 / LineRate(lineType)));
}

void CDlgJpgOption::OnSelectSliderValue(int value, int id)
{
    // Other slider ids are ignored, and a value equal to compression schedules nothing.
    if (id != kSliderId || value == compression)
        return;
    compression = value;
    SetCompressTypeFromValue(value);
    SchedulePreview();
}

void CDlgJpgOption::OnSelchangeCompresstype(int row)
{
    // For example, row 2 sets compression to 128 and moves the slider to match before the
    // re-encode.
    compression = ValueOfCompressType(row);
    m_slider->SetValue(compression, true);
    SchedulePreview();
}

void CDlgJpgOption::OnSelchangeLinetype(int row)
{
    lineType = row;
    // Only the time depends on the line, so nothing is re-encoded. A size is only known once a
    // preview has finished.
    if (fileSize >= 1) {
        ShowTime();
        update();
    }
}

void CDlgJpgOption::OnAutopreview()
{
    // Turning the box on starts a preview. Turning it off starts none, but a timer that is already
    // running still fires.
    autoPreview = m_previewBox->isChecked() ? 1 : 0;
    SchedulePreview();
}

// A drag in one pane moves the other with it.
void CDlgJpgOption::slotOnPreviewScroll(int x, int y, int pane)
{
    // The pane ids are those given to the panes at construction.
    if (pane == kLeftPane)
        m_rightPane->ScrollTo(x, y);
    else if (pane == kRightPane)
        m_leftPane->ScrollTo(x, y);
}

void CDlgJpgOption::OnHelp()
{
    showHelp(QStringLiteral("image01.htm?#jpgoption"));
}

void CDlgJpgOption::StoreValues()
{
    compression = SliderValue();
    // Cancel does not pass through here, so remember stays false and the owner keeps nothing.
    remember = true;
}

void CDlgJpgOption::OnOk()
{
    StoreValues();
    accept();
}

void CDlgJpgOption::closeEvent(QCloseEvent* event)
{
    // Stops a pending preview so that no encode runs after the window is closed.
    if (timerId) {
        killTimer(timerId);
        timerId = 0;
    }
    StoreValues();
    QDialog::closeEvent(event);
}
