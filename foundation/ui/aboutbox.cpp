/*
 * Shows the built-in about picture with four translated lines over it, built one of two ways by
 * modal. Modal, the picture fills a QTextBrowser's viewport and an OK button sits below it;
 * otherwise the picture is the window's own background, painted by paintEvent in bands. ShowSplash
 * shows the box and returns once paintEvent has run or a second has passed.
 */
#include "foundation/ui/aboutbox.h"

#include "foundation/core/builtinpicture.h"
#include "foundation/ui/bandedpaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextBrowser>
#include <QWindow>

namespace {

constexpr int kSplashWaitMs = 1000;

} // namespace

CMyAboutdlg::CMyAboutdlg(QWidget* parent, const char* name, bool modal) : QDialog(parent)
{
    // Registers the aboutbox resource before the picture is loaded from it, as a resource built
    // into a library needs.
    Q_INIT_RESOURCE(aboutbox);
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    const QPixmap picture = LoadBuiltInPixmap(QStringLiteral(":/pictures/about.png"));
    const int w = kPictureWidth;
    const int h = kPictureHeight;

    if (modal) {
        setFixedSize(w + 3, h + 43);
        m_picture = new QTextBrowser(this);
        m_picture->move(0, 0);
        QPalette pal = m_picture->viewport()->palette();
        // As the viewport's Base brush, the picture shows behind the browser's empty text.
        pal.setBrush(QPalette::Base, QBrush(picture));
        m_picture->viewport()->setPalette(pal);
        m_picture->setMinimumSize(w + 5, h + 5);
        m_picture->resize(w + 5, h + 5);
        m_picture->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_picture->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setFixedSize(w, h);
        QPalette pal = palette();
        pal.setBrush(QPalette::Window, QBrush(picture));
        setPalette(pal);
        // The picture is the window's background, painted by the box itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    setWindowTitle(QCoreApplication::translate("COrvelMainWindow", "IDS_ABOUT"));

    // Fixed rows over the picture, starting 174 pixels in.
    static const int kLabelTop[4] = {182, 203, 224, 244};
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setGeometry(174, kLabelTop[i], 468, 19);
        m_labels[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    if (modal) {
        m_ok = new QPushButton(QCoreApplication::translate("COrvelMainWindow", "OK"), this);
        m_ok->setGeometry(w - 88, h + 12, 90, 25);
        // reject gives exec the same result as Escape or closing the window.
        connect(m_ok, &QPushButton::clicked, this, &QDialog::reject);
    }

    m_labels[0]->setText(QCoreApplication::translate("COrvelMainWindow", "TITLE") + QLatin1Char(' ')
                         + QCoreApplication::translate("COrvelMainWindow", "VERSION"));
    m_labels[1]->setText(QCoreApplication::translate("COrvelMainWindow", "IDS_ABOUT_LINE2"));
    m_labels[2]->setText(QCoreApplication::translate("COrvelMainWindow", "IDS_ABOUT_LINE3"));
    m_labels[3]->setText(QCoreApplication::translate("COrvelMainWindow", "IDS_ABOUT_LINE4"));
}

CMyAboutdlg::~CMyAboutdlg() = default;

void CMyAboutdlg::ShowSplash()
{
    show();
    raise();
    QElapsedTimer waited;
    waited.start();
    // User input is held back while waiting; once the window is exposed, repaint paints at once,
    // which sets m_painted. After kSplashWaitMs the box stays shown even if never painted.
    while (!m_painted && waited.elapsed() < kSplashWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        if (!m_painted && windowHandle() && windowHandle()->isExposed())
            repaint();
    }
}

void CMyAboutdlg::paintEvent(QPaintEvent* event)
{
    // Set in both forms, since ShowSplash waits only for this flag.
    m_painted = true;
    if (!m_picture) {
        // As Qt paints a window's background, but in bands (bandedpaint.h).
        const QPixmap picture = palette().brush(QPalette::Window).texture();
        const QRect area = event->region().boundingRect();
        QPainter painter(this);
        painter.setClipRegion(event->region());
        // Source copies the picture's pixels instead of blending them, as the opaque window has
        // nothing beneath to blend with.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Offsetting by the area's corner keeps the tiles aligned with the window's origin, so
        // each band shows the pixels a whole paint would.
        PaintInBands(&painter, area, [&](QPainter* p) { p->drawTiledPixmap(area, picture, area.topLeft()); });
    }
    QDialog::paintEvent(event);
}
