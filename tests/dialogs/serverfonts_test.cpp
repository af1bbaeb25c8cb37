// The two routes of the font list: the X server's own names through libX11,
// and off X the font database written in the same form.

#include "dialog_fixture.h"
#include "fontnames_fixture.h"

#include "dialogs/dlgtext.h"
#include "dialogs/fonttables.h"
#include "dialogs/serverfonts.h"
#include "engine/fontservice.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace dlgtest;
using fontnames::Rows;

namespace {

// A virtual X server of the test's own; it picks a free display itself.
class OwnXServer {
public:
    // Empty when the server could not be started.
    QByteArray Start(const QStringList& moreArguments = {})
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return QByteArray();
        m_server.setProgram(program);
        m_server.setArguments(QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                                          QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("320x240x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp")}
                              + moreArguments);
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start();
        if (!m_server.waitForStarted(10000))
            return QByteArray();
        QByteArray number;
        while (!number.endsWith('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        number = number.trimmed();
        return number.isEmpty() ? QByteArray() : ':' + number;
    }
    bool Available() const { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }
    ~OwnXServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000)) {
                m_server.kill();
                m_server.waitForFinished(5000);
            }
        }
    }

private:
    QProcess m_server;
};

class ServerFonts : public DialogTest {
protected:
    // Skips the test when there is no Xvfb to start, fails it when one does
    // not start; the display name stays empty then.
    void StartXServer(QByteArray& display, const QStringList& moreArguments = {})
    {
        display.clear();
        if (!m_server.Available())
            GTEST_SKIP() << "no Xvfb to start";
        display = m_server.Start(moreArguments);
        ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
    }

    OwnXServer m_server;
};

TEST_F(ServerFonts, TheXServerListsItsFontsThroughLibX11)
{
    QByteArray display;
    StartXServer(display);
    if (display.isEmpty())
        return;

    QStringList names;
    ASSERT_TRUE(ListXServerFonts(display, names)) << display.constData();
    ASSERT_FALSE(names.isEmpty());
    // Every X server has its built-in "fixed", as an alias and in XLFD form.
    EXPECT_TRUE(names.contains(QStringLiteral("fixed")));
    const CFontTables tables(names);
    EXPECT_TRUE(tables.Families().contains(QStringLiteral("fixed(misc)"))) << names.join(u' ').toStdString();

    CDlgText dialog(names);
    dialog.InitDialog();
    EXPECT_EQ(Rows(dialog.findChild<QListWidget*>(QStringLiteral("FAMILYLIST"))), tables.Families());
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("OKBUTTON"))->isEnabled());
}

// The program on X11 asks the server it runs on. The test runs itself again
// on its own X server with the xcb platform; the second run only compares.
TEST_F(ServerFonts, OnX11TheProgramAsksItsOwnServer)
{
    const QByteArray childMark = QByteArrayLiteral("ORVEL_TEST_XCB_CHILD");
    if (qEnvironmentVariableIsSet(childMark.constData())) {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QStringList names;
        ASSERT_TRUE(ListXServerFonts(qgetenv("DISPLAY"), names));
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(ServerFontNames(), names);
        return;
    }
    QByteArray display;
    StartXServer(display);
    if (display.isEmpty())
        return;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(childMark), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ServerFonts.OnX11TheProgramAsksItsOwnServer")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[       OK ] ServerFonts.OnX11TheProgramAsksItsOwnServer")) << output.constData();
}

// A font folder of nothing but aliases of the built-in fixed font; the
// server lists each alias under the name of its font.
void WriteAliasFolder(const QString& folder, int aliases)
{
    QFile index(folder + QStringLiteral("/fonts.dir"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("0\n");
    QFile list(folder + QStringLiteral("/fonts.alias"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    QByteArray lines;
    for (int i = 0; i < aliases; ++i)
        lines += "-orvel-fam" + QByteArray::number(i)
                 + "-medium-r-normal--13-120-75-75-c-60-iso8859-1 "
                   "-misc-fixed-medium-r-semicondensed--13-120-75-75-c-60-iso8859-1\n";
    list.write(lines);
}

// A server with more fonts than are asked for: the names it gives are used.
TEST_F(ServerFonts, AServerWithMoreFontsThanAskedForStillFillsTheLists)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WriteAliasFolder(folder.path(), kMaxServerFontNames + 100);
    QByteArray display;
    StartXServer(display, {QStringLiteral("-fp"), QStringLiteral("built-ins,") + folder.path()});
    if (display.isEmpty())
        return;
    QStringList names;
    ASSERT_TRUE(ListXServerFonts(display, names));
    ASSERT_EQ(names.size(), kMaxServerFontNames);

    CDlgText dialog(names);
    dialog.InitDialog();
    const QStringList families = Rows(dialog.findChild<QListWidget*>(QStringLiteral("FAMILYLIST")));
    EXPECT_TRUE(families.contains(QStringLiteral("fixed(misc)"))) << families.join(u' ').toStdString();
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("FAMILYLABEL"))->text(), families.value(0));
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("OKBUTTON"))->isEnabled());
}

TEST_F(ServerFonts, ADisplayThatCannotBeOpenedGivesNoNames)
{
    QStringList names{QStringLiteral("stale")};
    EXPECT_FALSE(ListXServerFonts(QByteArrayLiteral(":65000"), names));
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(ServerFonts, OffXTheFontDatabaseGivesTheSameForm)
{
    ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QStringList names = ServerFontNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names, FontService::XlfdFontNames());

    // Every name is an XLFD name the dialog takes: none is passed over.
    QSet<QString> families;
    QStringList fields;
    for (const QString& name : names) {
        ASSERT_TRUE(SplitXlfd(name, fields)) << name.toStdString();
        families.insert(fields[XlfdFamilyName] + QLatin1Char('(') + fields[XlfdFoundry] + QLatin1Char(')'));
    }
    const CFontTables tables(names);
    const QStringList listed = tables.Families();
    EXPECT_EQ(QSet<QString>(listed.cbegin(), listed.cend()), families);

    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // The dialog built as its owner builds it lists the database's fonts, and
    // the font it hands back is the one listed.
    CDlgText dialog;
    dialog.InitDialog();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("FAMILYLIST"));
    EXPECT_EQ(Rows(list), listed);
    const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("dejavusans(misc)"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    auto* styles = dialog.findChild<QListWidget*>(QStringLiteral("STYLELIST"));
    const QList<QListWidgetItem*> bold = styles->findItems(QStringLiteral("bold"), Qt::MatchExactly);
    ASSERT_EQ(bold.size(), 1);
    styles->setCurrentItem(bold.front());
    auto* sizes = dialog.findChild<QListWidget*>(QStringLiteral("SIZELIST"));
    EXPECT_EQ(sizes->count(), 17);
    sizes->setCurrentRow(4);
    Click(&dialog, "OKBUTTON");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const QFontInfo info(dialog.font);
    EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(info.weight(), QFont::Bold);
    EXPECT_EQ(info.pointSize(), 12);
}

} // namespace
