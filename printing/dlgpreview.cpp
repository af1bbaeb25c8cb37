/*
 * Modal print preview: a row of fixed buttons, a page counter and a CPrintPreviewCtrl below them.
 * InitDialog hands settings and either image or files to the control and shows page 0. Next and
 * Previous step the control's page, and UpdateCounter keeps the counter text and both step buttons
 * in line with it.
 */
#include "printing/dlgpreview.h"

#include "foundation/core/uiservices.h"
#include "foundation/ui/textfit.h"
#include "printing/dlgprintoption.h"
#include "printing/printpreviewctrl.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

CDlgPreview::CDlgPreview(QWidget* parent, const char* name) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setModal(true);
    setWindowTitle(tr("PRINT_PREVIEW"));
    resize(666, 420);
    setMinimumSize(630, 280);
    // Texts are fitted on each show. Push buttons never grow, so a long translated label shrinks
    // its font, while the left-aligned counter may grow to the right.
    FitTextsWhenShown(this);

    // These defaults stand until InitDialog passes them on or the options dialog replaces them.
    // The page is 100 smaller than the paper in each direction.
    settings[PrintSettings::DpiY] = settings[PrintSettings::DpiX] = 600;
    settings[PrintSettings::PageWidth] = 4000;
    settings[PrintSettings::PageHeight] = 5000;
    settings[PrintSettings::PaperWidth] = 4100;
    settings[PrintSettings::PaperHeight] = 5100;

    auto button = [this](const char* objectName, const QString& text, int x) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(objectName));
        b->setGeometry(x, 2, 79, 25);
        b->setAutoDefault(false);
        return b;
    };
    connect(button("PREVIEW_PRINT", tr("PRINT_PRINT"), 3), &QPushButton::clicked, this, &QDialog::accept);
    m_next = button("PREVIEW_NEXT", tr("PRINT_NEXT"), 86);
    connect(m_next, &QPushButton::clicked, this, &CDlgPreview::OnNext);
    m_previous = button("PREVIEW_PREV", tr("PRINT_PREVIOUS"), 169);
    connect(m_previous, &QPushButton::clicked, this, &CDlgPreview::OnPrevious);
    connect(button("PREVIEW_OPTION", tr("PRINT_OPTION"), 252), &QPushButton::clicked, this, &CDlgPreview::OnOption);
    connect(button("PREVIEW_CLOSE", tr("PRINT_CLOSE"), 334), &QPushButton::clicked, this, &QDialog::reject);

    m_counter = new QLabel(QStringLiteral("1 / 1"), this);
    m_counter->setGeometry(417, 2, 79, 25);
    m_counter->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_preview = new CPrintPreviewCtrl(this, "PREVIREW_CTRL");
    m_preview->setGeometry(3, 28, 658, 389);
}

void CDlgPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Keeps the 3-pixel side margins and the 28-pixel top strip: at 666 by 420 the control is 660
    // by 390.
    m_preview->setGeometry(3, 28, width() - 6, height() - 30);
}

void CDlgPreview::InitDialog()
{
    m_preview->SetSettings(settings);
    // A single image takes precedence, and files is used only when image is null.
    if (image)
        m_preview->SetImage(image);
    else
        m_preview->SetFileList(files);
    m_preview->SetPage(0);
    UpdateCounter();
}

void CDlgPreview::UpdateCounter()
{
    const int page = m_preview->currentPage();
    const int count = m_preview->pageCount();
    // Pages are zero-based and the counter shows them from 1. For example, page 0 of 3 reads "1 /
    // 3" and disables Previous.
    m_counter->setText(QString::asprintf("%d / %d", page + 1, count));
    m_previous->setEnabled(page > 0);
    m_next->setEnabled(page + 1 < count);
}

void CDlgPreview::OnNext()
{
    if (m_preview->currentPage() + 1 < m_preview->pageCount()) {
        m_preview->SetPage(m_preview->currentPage() + 1);
        UpdateCounter();
    }
}

void CDlgPreview::OnPrevious()
{
    if (m_preview->currentPage() > 0) {
        m_preview->SetPage(m_preview->currentPage() - 1);
        UpdateCounter();
    }
}

void CDlgPreview::OnOption()
{
    CDlgPrintOption options(this, "PrintOption", image == nullptr);
    options.settings = settings;
    options.InitDialog();
    // Settings change only on acceptance, so a cancelled dialog leaves the preview and its counter
    // as they were.
    if (UiServices::instance().runDialog(&options) == QDialog::Accepted) {
        settings = options.settings;
        m_preview->SetSettings(settings);
        UpdateCounter();
    }
}
