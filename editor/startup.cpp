#include "editor/startup.h"

#include "editor/mainedit.h"
#include "editor/mainwindow.h"
#include "foundation/core/global.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/settings.h"
#include "foundation/core/uiservices.h"
#include "foundation/ui/aboutbox.h"
#include "foundation/ui/bandedpaint.h"
#include "foundation/ui/deferredicons.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace {

constexpr char kCatalogue[] = "module/orvel.rc";
constexpr int kExitNoCatalogue = 1;

// "ORVEL_FONT" as family, a comma and a point size; anything less changes nothing.
void ApplyFontFromEnvironment()
{
    QString text = qEnvironmentVariable("ORVEL_FONT").trimmed();
    if (text.isEmpty())
        return;
    QString family;
    SplitFirst(family, text, QLatin1Char(','));
    family = family.trimmed();
    const QString size = text.trimmed();
    if (family.isEmpty() || size.isEmpty())
        return;
    // A size that is no number reads as 0; the toolkit gives a size of 0 or
    // less its default of 12 points, and the family still applies.
    QApplication::setFont(QFont(family, size.toInt(), QFont::Normal, false));
}

// Work that would otherwise hold up the first windows or the first image
// opened, done on a worker beside them. Both results stay for the whole run.
// - The font configuration: fontconfig reads its whole configuration and
//   font cache at the first lookup of Qt's font database. Read from the
//   start, beside the application object's construction, it is ready when
//   the splash's labels first ask for a font.
// - The image format plugins, which Qt loads and asks what they read all at
//   once the first time it must tell what a picture is: another program's
//   clipboard, for the Paste commands of the first image window and the
//   File menu. Loaded beside start-up they would slow it (pictures read
//   meanwhile wait on their loader, and the loading competes with the first
//   paint), so they are asked once the application window has painted and
//   a quarter of a second has passed, well before a command can need them.
class CStartUpWarmer {
public:
    CStartUpWarmer() : m_thread([this] { Run(); }) {}
    ~CStartUpWarmer() { Finish(); }
    CStartUpWarmer(const CStartUpWarmer&) = delete;
    CStartUpWarmer& operator=(const CStartUpWarmer&) = delete;

    // Lets the worker ask the formats; once it has, `then` runs on the thread
    // of `context`, which must outlive Finish(). Only the first of this and
    // Finish() counts.
    void AskFormats(QObject* context, std::function<void()> then)
    {
        if (m_released)
            return;
        m_context = context;
        m_then = std::move(then);
        Release(true);
    }

    // Waits for the worker, which asks the formats only if it was let to
    // already; before the application object goes away, as the formats are Qt's.
    void Finish()
    {
        Release(false);
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void Release(bool askFormats)
    {
        if (!m_released) {
            m_released = true;
            m_askFormats.set_value(askFormats);
        }
    }

    void Run()
    {
        (void)FcInit();
        if (m_askFormats.get_future().get()) {
            (void)QImageReader::supportedImageFormats();
            QMetaObject::invokeMethod(m_context, m_then, Qt::QueuedConnection);
        }
    }

    std::promise<bool> m_askFormats;
    bool m_released = false;
    QObject* m_context = nullptr;
    std::function<void()> m_then;
    std::thread m_thread;
};

// Calls back a while after the window's first paint.
class CCallAfterFirstPaint : public QObject {
public:
    CCallAfterFirstPaint(QWidget* window, std::function<void()> call) : m_call(std::move(call))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(kAfterFirstPaintMs, this, m_call);
        }
        return false;
    }

private:
    static constexpr int kAfterFirstPaintMs = 250;
    std::function<void()> m_call;
};

} // namespace

int OrvelMain(int argc, char** argv)
{
    CStartUpWarmer warmer;
    std::unique_ptr<QApplication> ownApp;
    if (!QCoreApplication::instance()) {
        ownApp = std::make_unique<QApplication>(argc, argv);
        QApplication::setStyle(new CDeferredIconStyle(new CBandedPaintStyle));
    }

    g_homeDir = qEnvironmentVariable("ORVELDIR");
    if (g_homeDir.isEmpty())
        g_homeDir = QDir::currentPath();

    QString cataloguePath = g_homeDir;
    JoinPath(cataloguePath, QString::fromLatin1(kCatalogue));
    if (!QFile::exists(cataloguePath)) {
        UiServices::instance().warning(nullptr, QStringLiteral("File error"),
                                       QStringLiteral("Cannot find resource file 'module/orvel.rc'"));
        return kExitNoCatalogue;
    }

    // A file that is no catalogue leaves every text as its key.
    QTranslator catalogue;
    (void)catalogue.load(cataloguePath, QStringLiteral("."));
    QCoreApplication::installTranslator(&catalogue);

    CreateGlobalSettings();
    g_settings->LoadSettingsFile(QDir::homePath() + QLatin1Char('/') + QLatin1String(kSettingsFileName),
                                 QString::fromLatin1(kSettingsHeaderName));
    ApplyFontFromEnvironment();

    CMainEdit mainEdit;
    g_mainEdit = &mainEdit;

    // The splash is on screen, painted, while the window and its state are built.
    auto splash = std::make_unique<CMyAboutdlg>(nullptr, "IDS_ABOUT", false);
    splash->ShowSplash();

    int result = 0;
    {
        COrvelMainWindow window;
        g_global.LoadCursors();
        mainEdit.Serialize(true);
        window.loadCabinetState(1);
        window.show();
        window.setGeometry(window.windowRect());
        splash.reset();
        // Told over the window, once it is up: a settings file set aside
        // never holds the start.
        if (const QString note = g_settings->LoadMessage(); !note.isEmpty())
            QTimer::singleShot(0, &window, [&window, note] {
                UiServices::instance().warning(&window, QStringLiteral("Orvel"), note);
            });
        // The window first looks at the clipboard once the formats are known.
        CCallAfterFirstPaint askFormats(
            &window, [&warmer, &window] { warmer.AskFormats(&window, [&window] { window.lookAtClipboard(); }); });
        result = QApplication::exec();
        warmer.Finish();
    }
    g_global.FreeCursors();
    g_mainEdit = nullptr;
    DestroyGlobalSettings();
    QCoreApplication::removeTranslator(&catalogue);
    return result;
}
