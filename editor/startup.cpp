#include "editor/startup.h"

#include "editor/mainedit.h"
#include "editor/mainwindow.h"
#include "foundation/core/global.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/settings.h"
#include "foundation/core/uiservices.h"
#include "foundation/ui/aboutbox.h"
#include "foundation/ui/deferredicons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <memory>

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

// Work the first windows would otherwise wait for, done on a worker beside
// them: the font database (fontconfig reads its whole configuration at the
// first lookup) and the image format plugins, which Qt loads and asks what
// they read all at once the first time it must identify an image (the
// clipboard's contents for the File menu, while the application window is
// built; the first file opened). Asked here, they are found ready. Both
// stay for the whole run.
void WarmUp()
{
    (void)QFontDatabase::families();
    (void)QImageReader::supportedImageFormats();
}

} // namespace

int OrvelMain(int argc, char** argv)
{
    std::unique_ptr<QApplication> ownApp;
    if (!QCoreApplication::instance()) {
        ownApp = std::make_unique<QApplication>(argc, argv);
        QApplication::setStyle(new CDeferredIconStyle);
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
    const std::unique_ptr<QThread> warmUp(QThread::create(WarmUp));
    warmUp->start();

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
        result = QApplication::exec();
    }
    g_global.FreeCursors();
    g_mainEdit = nullptr;
    warmUp->wait();
    DestroyGlobalSettings();
    QCoreApplication::removeTranslator(&catalogue);
    return result;
}
