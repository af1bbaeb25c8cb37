#include "editor/cabinets/cabinetwidget.h"
#include "editor/cabinets/leftboard.h"
#include "editor/mainedit.h"
#include "editor/mainwindow.h"
#include "editor/startup.h"
#include "foundation/ui/aboutbox.h"
#include "support/scripted_ui.h"
#include "support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Points HOME and ORVELDIR at fresh folders for one test, restoring them after.
class ScopedDirs {
public:
    explicit ScopedDirs(bool withCatalogue)
        : m_oldHome(qgetenv("HOME")), m_oldProgram(qgetenv("ORVELDIR"))
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("ORVELDIR", m_program.path().toLocal8Bit());
        if (withCatalogue) {
            QDir(m_program.path()).mkdir(QStringLiteral("module"));
            QFile::copy(testenv::buildDir() + QStringLiteral("/module/orvel.rc"),
                        m_program.path() + QStringLiteral("/module/orvel.rc"));
        }
    }
    ~ScopedDirs()
    {
        qputenv("HOME", m_oldHome);
        qputenv("ORVELDIR", m_oldProgram);
    }
    QString home() const { return m_home.path(); }
    QString program() const { return m_program.path(); }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_program;
    QByteArray m_oldHome;
    QByteArray m_oldProgram;
};

// Runs the real entry function; once the application window is up, runs
// check on it and then closes the window, which ends the event loop.
int RunProgram(const std::function<void(COrvelMainWindow&)>& check)
{
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!g_mainWindow || !g_mainWindow->isVisible())
            return;
        poll.stop();
        check(*g_mainWindow);
        g_mainWindow->close();
    });
    poll.start();
    char name[] = "orvel";
    char* argv[] = {name, nullptr};
    return OrvelMain(1, argv);
}

// The settings file as header line and section -> key -> value.
struct SettingsFile {
    QString header;
    QMap<QString, QMap<QString, QString>> sections;
};

SettingsFile ReadSettings(const QString& path)
{
    SettingsFile out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    out.header = lines.value(0);
    QString section;
    for (const QString& line : lines.mid(1)) {
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(QStringLiteral(" = "));
        if (eq > 0)
            out.sections[section][line.left(eq)] = line.mid(eq + 3);
        else if (line.endsWith(QStringLiteral(" =")))
            out.sections[section][line.left(line.size() - 2)] = QString();
    }
    return out;
}

} // namespace

TEST(Startup, MissingCatalogueShowsTheFileErrorAndEnds)
{
    ScopedDirs dirs(false);
    ScopedScriptedUi scripted;
    char name[] = "orvel";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(OrvelMain(1, argv), 1);
    ASSERT_EQ(scripted.ui.warnings.size(), 1u);
    EXPECT_EQ(scripted.ui.warnings[0].caption, QStringLiteral("File error"));
    EXPECT_EQ(scripted.ui.warnings[0].text, QStringLiteral("Cannot find resource file 'module/orvel.rc'"));
    EXPECT_EQ(g_mainWindow, nullptr);
    EXPECT_FALSE(QFile::exists(dirs.home() + QStringLiteral("/.orvelrc")));
}

TEST(Startup, ProgramDirectoryWithOrWithoutTrailingSlashFindsTheCatalogue)
{
    ScopedDirs dirs(true);
    ScopedScriptedUi scripted;
    qputenv("ORVELDIR", (dirs.program() + QStringLiteral("/")).toLocal8Bit());
    QString title;
    EXPECT_EQ(RunProgram([&](COrvelMainWindow& w) { title = w.windowTitle(); }), 0);
    EXPECT_EQ(title, QStringLiteral("Orvel"));
    EXPECT_TRUE(scripted.ui.warnings.empty());
}

TEST(Startup, CloseWritesTheSettingsAndASecondStartRestoresThem)
{
    ScopedDirs dirs(true);
    ScopedScriptedUi scripted;
    const QRect placed(60, 70, 180, 650);

    QString title;
    QRect firstGeometry;
    int result = RunProgram([&](COrvelMainWindow& w) {
        title = w.windowTitle();
        firstGeometry = w.geometry();
        w.setGeometry(placed);
        w.addRecentFile(QStringLiteral("/pictures/old.gif"));
        w.addRecentFile(QStringLiteral("/pictures/new image.png"));
        g_mainEdit->SetBrushSize(9);
        g_mainEdit->AddDirHistory(QStringLiteral("/pictures"));
        w.commands().action(COrvelMainWindow::IdCabinetFrame)->trigger();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(title, QStringLiteral("Orvel"));
    // The default place and size of a first start.
    EXPECT_EQ(firstGeometry, QRect(50, 50, 170, 700));
    EXPECT_EQ(g_mainWindow, nullptr);
    EXPECT_EQ(g_mainEdit, nullptr);

    const SettingsFile rc = ReadSettings(dirs.home() + QStringLiteral("/.orvelrc"));
    EXPECT_EQ(rc.header, QStringLiteral("# Orvel-Infomation-file"));
    const auto size = rc.sections.value(QStringLiteral("MainWindowSize"));
    EXPECT_EQ(size.value(QStringLiteral("Left")), QStringLiteral("60"));
    EXPECT_EQ(size.value(QStringLiteral("Top")), QStringLiteral("70"));
    EXPECT_EQ(size.value(QStringLiteral("Width")), QStringLiteral("180"));
    EXPECT_EQ(size.value(QStringLiteral("Height")), QStringLiteral("650"));
    const auto recent = rc.sections.value(QStringLiteral("RecentFileList"));
    EXPECT_EQ(recent.value(QStringLiteral("File1")), QStringLiteral("/pictures/new image.png"));
    EXPECT_EQ(recent.value(QStringLiteral("File2")), QStringLiteral("/pictures/old.gif"));
    EXPECT_EQ(recent.value(QStringLiteral("CurrentCount")), QStringLiteral("2"));
    const auto vars = rc.sections.value(QStringLiteral("Variables"));
    EXPECT_EQ(vars.value(QStringLiteral("BrushSize")), QStringLiteral("9"));
    EXPECT_EQ(vars.value(QStringLiteral("BrushFlag")), QString::number(0x164C009));
    EXPECT_EQ(vars.value(QStringLiteral("CabinetVisible")), QStringLiteral("7"));
    EXPECT_EQ(vars.value(QStringLiteral("ThumbDirHistoryCount")), QStringLiteral("1"));
    EXPECT_EQ(vars.value(QStringLiteral("ThumbDirHistory1")), QStringLiteral("/pictures"));
    EXPECT_EQ(vars.value(QStringLiteral("LastOpenDir")), dirs.program());
    EXPECT_EQ(vars.value(QStringLiteral("LastSaveFileType")), QStringLiteral("1"));
    EXPECT_EQ(vars.value(QStringLiteral("ThumbViewMode")), QStringLiteral("1012"));

    QRect secondGeometry;
    QStringList recentFiles;
    int brushSize = 0;
    bool frameExpanded = true;
    QStringList history;
    result = RunProgram([&](COrvelMainWindow& w) {
        secondGeometry = w.geometry();
        recentFiles = w.recentFiles();
        brushSize = g_mainEdit->GetBrushSize();
        history = g_mainEdit->m_dirHistory;
        frameExpanded = w.leftBoard()->cabinet(LeftBoard::Frame)->isExpanded();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(secondGeometry, placed);
    EXPECT_EQ(recentFiles, (QStringList{"/pictures/new image.png", "/pictures/old.gif"}));
    EXPECT_EQ(brushSize, 9);
    EXPECT_EQ(history, QStringList{"/pictures"});
    EXPECT_FALSE(frameExpanded);

    // Nothing drifts: a third start writes the same geometry again.
    const auto again = ReadSettings(dirs.home() + QStringLiteral("/.orvelrc")).sections.value(
        QStringLiteral("MainWindowSize"));
    EXPECT_EQ(again, size);
    EXPECT_TRUE(scripted.ui.warnings.empty());
}

TEST(Startup, ApplicationFontComesFromOrvelFont)
{
    const QFont original = QApplication::font();
    // A size that is no number reads as 0, and the toolkit's font takes 0 or
    // less as its default of 12 points: the family applies at that size.
    const struct {
        const char* value;
        bool changes;
        int points;
    } cases[] = {
        {"  DejaVu Serif ,  13 ", true, 13}, {"DejaVu Serif", false, 0},    {",12", false, 0},
        {"DejaVu Serif,", false, 0},         {"DejaVu Serif,big", true, 12}, {"DejaVu Serif, -4", true, 12},
    };
    for (const auto& c : cases) {
        ScopedDirs dirs(true);
        ScopedScriptedUi scripted;
        QApplication::setFont(original);
        qputenv("ORVEL_FONT", c.value);
        QFont seen;
        EXPECT_EQ(RunProgram([&](COrvelMainWindow&) { seen = QApplication::font(); }), 0);
        if (c.changes) {
            EXPECT_EQ(seen.family(), QStringLiteral("DejaVu Serif")) << c.value;
            EXPECT_EQ(seen.pointSize(), c.points) << c.value;
        } else {
            EXPECT_EQ(seen, original) << c.value;
        }
    }
    qunsetenv("ORVEL_FONT");
    QApplication::setFont(original);
}

namespace {

// Watches start-up for what the user sees: the splash while the application
// window is built, and at the moment the window shows.
class StartupOrder : public QObject {
public:
    static CMyAboutdlg* Splash()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<CMyAboutdlg*>(w);
            if (box && !box->isModal())
                return box;
        }
        return nullptr;
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The window's first child comes with its menus, early in its building.
        if (!qobject_cast<COrvelMainWindow*>(o))
            return false;
        if (e->type() == QEvent::ChildAdded && !building) {
            building = true;
            const CMyAboutdlg* splash = Splash();
            splashPaintedWhileBuilding = splash && splash->isVisible() && splash->painted();
            if (splash) {
                splashType = splash->windowType();
                splashFrameless = splash->windowFlags() & Qt::FramelessWindowHint;
                splashCaption = splash->windowTitle();
                aboutCaption = QCoreApplication::translate("COrvelMainWindow", "IDS_ABOUT");
            }
        }
        if (e->type() == QEvent::Show && !shown) {
            shown = true;
            const CMyAboutdlg* splash = Splash();
            splashShownWithWindow = splash && splash->isVisible();
        }
        return false;
    }

    bool building = false;
    bool splashPaintedWhileBuilding = false;
    Qt::WindowType splashType = Qt::Widget;
    bool splashFrameless = true;
    QString splashCaption;
    QString aboutCaption;
    bool shown = false;
    bool splashShownWithWindow = false;
};

} // namespace

TEST(Startup, SplashIsTheCaptionedAboutDialogPaintedBeforeTheWindowIsBuiltAndStaysUntilTheWindowShows)
{
    ScopedDirs dirs(true);
    ScopedScriptedUi scripted;
    StartupOrder order;
    qApp->installEventFilter(&order);
    bool splashGone = false;
    EXPECT_EQ(RunProgram([&](COrvelMainWindow&) { splashGone = StartupOrder::Splash() == nullptr; }), 0);
    qApp->removeEventFilter(&order);
    EXPECT_TRUE(order.building);
    EXPECT_TRUE(order.splashPaintedWhileBuilding);
    // The about box without its button: a dialog the window manager frames,
    // with the box's caption from the catalogue.
    EXPECT_EQ(order.splashType, Qt::Dialog);
    EXPECT_FALSE(order.splashFrameless);
    EXPECT_NE(order.aboutCaption, QStringLiteral("IDS_ABOUT"));
    EXPECT_EQ(order.splashCaption, order.aboutCaption);
    EXPECT_TRUE(order.shown);
    EXPECT_TRUE(order.splashShownWithWindow);
    EXPECT_TRUE(splashGone);
}

// Counts, sizes and indexes of a damaged settings file: the window shows as
// on any start, and what is written back is a file of the usual size.
TEST(Startup, DamagedCountsAndSizesInTheSettingsCostNothing)
{
    ScopedDirs dirs(true);
    ScopedScriptedUi scripted;
    const QString rc = dirs.home() + QStringLiteral("/.orvelrc");
    {
        QFile file(rc);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# Orvel-Infomation-file\n[MainWindowSize]\nHeight = 2147483647\nLeft = 4294967295\n"
                   "Top = 2147483648\nWidth = 2147483647\n[RecentFileList]\nCurrentCount = 4294967295\n"
                   "File1 = /pictures/a.png\n[Variables]\nBrushSize = 2147483647\nThumbDirHistory1 = /pictures\n"
                   "ThumbDirHistoryCount = 2147483647\nThumbSplitWidth = 2147483648\nInformationUnit = 4000000000");
    }
    QRect geometry;
    QRect desktop;
    QStringList history;
    int brushSize = -1;
    EXPECT_EQ(RunProgram([&](COrvelMainWindow& w) {
                  geometry = w.geometry();
                  desktop = w.screen()->availableVirtualGeometry();
                  history = g_mainEdit->m_dirHistory;
                  brushSize = g_mainEdit->GetBrushSize();
              }),
              0);
    // Neither larger than the desktop (nor the first start's size) nor off it.
    EXPECT_LE(geometry.width(), std::max(desktop.width(), 170));
    EXPECT_LE(geometry.height(), std::max(desktop.height(), 700));
    EXPECT_TRUE(geometry.intersects(desktop)) << geometry.x() << "," << geometry.y();
    EXPECT_EQ(history, QStringList{"/pictures"});
    EXPECT_EQ(brushSize, 60);

    EXPECT_LT(QFileInfo(rc).size(), 8 * 1024);
    const auto vars = ReadSettings(rc).sections.value(QStringLiteral("Variables"));
    EXPECT_EQ(vars.value(QStringLiteral("ThumbDirHistoryCount")), QStringLiteral("1"));
    EXPECT_EQ(vars.value(QStringLiteral("ThumbDirHistory1")), QStringLiteral("/pictures"));
    // The entries the count named past the one there were read, so entered
    // empty; no more of them than the table held.
    int entered = 0;
    for (auto it = vars.cbegin(); it != vars.cend(); ++it) {
        if (!it.key().startsWith(QStringLiteral("ThumbDirHistory")) || it.key() == QStringLiteral("ThumbDirHistory1")
            || it.key() == QStringLiteral("ThumbDirHistoryCount"))
            continue;
        EXPECT_EQ(it.value(), QString()) << qPrintable(it.key());
        ++entered;
    }
    EXPECT_LT(entered, 200);
    // A unit outside the menu's is no size: it is kept, and shown as pixels.
    EXPECT_EQ(vars.value(QStringLiteral("InformationUnit")), QStringLiteral("4000000000"));
    EXPECT_TRUE(scripted.ui.warnings.empty());
}

// A settings file of 64 MB, far larger than any: set aside whole beside
// itself, never read, a box over the window says where it went, and the
// program runs on the settings of a first start and writes its own file.
TEST(Startup, ASettingsFileFarLargerThanAnyIsSetAsideAndTheProgramStartsOnDefaults)
{
    int defaultBrush = -1;
    {
        ScopedDirs first(true);
        ScopedScriptedUi scripted;
        ASSERT_EQ(RunProgram([&](COrvelMainWindow&) { defaultBrush = g_mainEdit->GetBrushSize(); }), 0);
    }
    ScopedDirs dirs(true);
    ScopedScriptedUi scripted;
    const QString rc = dirs.home() + QStringLiteral("/.orvelrc");
    QByteArray huge = "# Orvel-Infomation-file\n[Variables]\nBrushSize = 9\n[RecentFileList]\nCurrentCount = 1000000\n";
    const QByteArray entry = "File1 = /home/user/pictures/holidays/2023/summer/picture0000001.png\n";
    huge += entry.repeated(((64 << 20) - huge.size()) / entry.size() + 1);
    {
        QFile file(rc);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(huge), huge.size());
    }
    int brush = -1;
    QStringList recent{QStringLiteral("not read")};
    EXPECT_EQ(RunProgram([&](COrvelMainWindow& w) {
                  brush = g_mainEdit->GetBrushSize();
                  recent = w.recentFiles();
              }),
              0);
    EXPECT_EQ(brush, defaultBrush);
    EXPECT_TRUE(recent.isEmpty());

    const QString aside = rc + QStringLiteral(".set-aside");
    ASSERT_EQ(scripted.ui.warnings.size(), 1u);
    EXPECT_EQ(scripted.ui.warnings[0].caption, QStringLiteral("Orvel"));
    EXPECT_TRUE(scripted.ui.warnings[0].text.contains(aside)) << qPrintable(scripted.ui.warnings[0].text);
    EXPECT_FALSE(scripted.ui.warnings[0].text.startsWith(QStringLiteral("SIDS_")));
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll() == huge);
    EXPECT_LT(QFileInfo(rc).size(), 8 * 1024);
    EXPECT_EQ(ReadSettings(rc).header, QStringLiteral("# Orvel-Infomation-file"));
}

// The application window does not look at the clipboard while it is built;
// once start-up has warmed the image readers after its first paint, it does,
// without the File menu or a change of the clipboard: with nothing on the
// clipboard, Paste as New is then disabled.
TEST(Startup, OnceTheImageReadersAreWarmTheWindowLooksAtTheClipboard)
{
    ScopedDirs dirs(true);
    ScopedScriptedUi scripted;
    QGuiApplication::clipboard()->clear();
    QCoreApplication::processEvents();
    bool looked = false;
    QElapsedTimer shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!g_mainWindow || !g_mainWindow->isVisible())
            return;
        if (!shown.isValid())
            shown.start();
        looked = !g_mainWindow->commands().action(COrvelMainWindow::IdEditPasteNew)->isEnabled();
        if (looked || shown.elapsed() > 10000) {
            poll.stop();
            g_mainWindow->close();
        }
    });
    poll.start();
    char name[] = "orvel";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(OrvelMain(1, argv), 0);
    EXPECT_TRUE(looked);
}
