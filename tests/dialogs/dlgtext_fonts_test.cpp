// The text dialog offers the font families the toolkit draws text with, in
// X logical font description form, on X11 as elsewhere: the family chosen
// is the family drawn.

#include "../controls/dialog_fixture.h"
#include "fontnames_fixture.h"

#include "dialogs/dlgtext.h"
#include "dialogs/fonttables.h"
#include "engine/fontservice.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

using namespace dlgtest;
using fontnames::Rows;

namespace {

// A virtual X server of the test's own; it picks a free display itself.
class OwnXServer {
public:
    // Empty when the server could not be started.
    QByteArray Start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return QByteArray();
        m_server.setProgram(program);
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("320x240x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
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

// The family field a family is listed under: lower case, without the
// blanks, dots and dashes an XLFD field or the dialog would not take.
QString ListedFamily(const QString& family)
{
    QString field;
    for (const QChar c : family) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            field += c.toLower();
    }
    return field + QStringLiteral("(misc)");
}

// A line of text as the font draws it, black on white.
QImage Drawn(const QFont& font)
{
    QImage image(160, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(FontService::TextFont(font));
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Qgjy 0Oil1"));
    return image;
}

class TextDialogFonts : public DialogTest {};

// The program on X11: the test runs itself again on its own X server with
// the xcb platform, where the dialog must not list the server's core fonts
// ("fixed" and the like, which text is never drawn with).
TEST_F(TextDialogFonts, OnX11TheDialogListsTheFamiliesTheToolkitDraws)
{
    const QByteArray childMark = QByteArrayLiteral("ORVEL_TEST_XCB_CHILD");
    if (qEnvironmentVariableIsSet(childMark.constData())) {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        CDlgText dialog;
        dialog.InitDialog();
        const QStringList listed = Rows(dialog.findChild<QListWidget*>(QStringLiteral("FAMILYLIST")));
        ASSERT_FALSE(listed.isEmpty());
        EXPECT_EQ(listed, CFontTables(FontService::XlfdFontNames()).Families());
        EXPECT_FALSE(listed.contains(QStringLiteral("fixed(misc)"))) << listed.join(u' ').toStdString();
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "no Xvfb to start";
    OwnXServer server;
    const QByteArray display = server.Start();
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(childMark), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=TextDialogFonts.OnX11TheDialogListsTheFamiliesTheToolkitDraws")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[       OK ] TextDialogFonts.OnX11TheDialogListsTheFamiliesTheToolkitDraws"))
        << output.constData();
}

// Every family of the font database is offered once, and the font OK hands
// back, in the first style and in bold, draws exactly as that family does.
// Families whose names differ only in case or blanks (one typeface installed
// in two font formats whose makers are written "URW " and "urw") share one
// entry, which draws as the first of them.
TEST_F(TextDialogFonts, EveryFamilyChosenIsTheFamilyDrawn)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    QHash<QString, QString> drawnFor;
    for (const QString& family : families)
        drawnFor.insert(ListedFamily(family), drawnFor.value(ListedFamily(family), family));
    for (const QString& family : families) {
        SCOPED_TRACE(family.toStdString());
        for (const bool bold : {false, true}) {
            CDlgText dialog;
            dialog.InitDialog();
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("FAMILYLIST"));
            const QList<QListWidgetItem*> found = list->findItems(ListedFamily(family), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << Rows(list).join(u' ').toStdString();
            list->setCurrentItem(found.front());
            auto* styles = dialog.findChild<QListWidget*>(QStringLiteral("STYLELIST"));
            const QList<QListWidgetItem*> style = styles->findItems(QStringLiteral("bold"), Qt::MatchExactly);
            if (bold && style.isEmpty())
                continue;
            styles->setCurrentRow(bold ? styles->row(style.front()) : 0);
            dialog.findChild<QListWidget*>(QStringLiteral("SIZELIST"))->setCurrentRow(4);
            Click(&dialog, "OKBUTTON");
            ASSERT_EQ(dialog.result(), QDialog::Accepted);

            QFont expected(drawnFor.value(ListedFamily(family)), 12,
                           bold ? QFont::Bold : FontWeightOfName(styles->item(0)->text()));
            EXPECT_EQ(QFontInfo(dialog.font).family(), QFontInfo(expected).family());
            EXPECT_EQ(QFontInfo(dialog.font).weight(), QFontInfo(expected).weight());
            EXPECT_EQ(Drawn(dialog.font), Drawn(expected));
        }
    }
}

} // namespace
