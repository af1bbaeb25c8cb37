#include "foundation/ui/qtuiservices.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Once a modal widget is up, hands it to check, which closes it.
void OnModal(std::function<void(QWidget*)> check)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            check(modal);
        }
    });
    timer->start(10);
}

} // namespace

TEST(QtUiServices, RunsDialogsModally)
{
    QtUiServices services;
    QDialog dialog;
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    EXPECT_EQ(services.runDialog(&dialog), QDialog::Accepted);
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    EXPECT_EQ(services.runDialog(&dialog), QDialog::Rejected);
    EXPECT_EQ(services.runDialog(nullptr), QDialog::Rejected);
}

TEST(QtUiServices, ReportsWhetherAProgramStarted)
{
    QtUiServices services;
    EXPECT_TRUE(services.startProgram(QStringLiteral("/bin/true"), {}));
    EXPECT_FALSE(services.startProgram(QStringLiteral("/nonexistent/orvel-browser"), {QStringLiteral("x")}));
    EXPECT_FALSE(services.printerSetup(nullptr, nullptr, 1, 1));
}

TEST(QtUiServices, QuestionsAreInformationBoxesWithTheAskedButtons)
{
    QtUiServices services;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    bool hasCancel = false;
    OnModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        caption = box->windowTitle();
        hasCancel = box->button(QMessageBox::Cancel) != nullptr;
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(services.question(nullptr, QStringLiteral("Orvel"), QStringLiteral("Save?"),
                                UiServices::Yes | UiServices::No | UiServices::Cancel, UiServices::Yes),
              UiServices::No);
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(caption, QStringLiteral("Orvel"));
    EXPECT_TRUE(hasCancel);
}

// The callers name their file dialogs and leave the caption to the toolkit.
TEST(QtUiServices, FileDialogsTakeTheirNameAndKeepTheToolkitsCaption)
{
    QtUiServices services;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = QDir(dir.path()).filePath(QStringLiteral("new.png"));
    struct Seen {
        QString name;
        QString title;
    } open, save;

    OnModal([&](QWidget* w) {
        open = {w->objectName(), w->windowTitle()};
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_TRUE(services.openFileNames(nullptr, QString(), dir.path(), QString(), QStringLiteral("OPEN_TITLE")).isEmpty());
    EXPECT_EQ(open.name, QStringLiteral("OPEN_TITLE"));
    EXPECT_EQ(open.title, QFileDialog::tr("Open"));

    OnModal([&](QWidget* w) {
        save = {w->objectName(), w->windowTitle()};
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(target);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(services.saveFileName(nullptr, QString(), dir.path(), QString(), QStringLiteral("IDS_SAVE_TITLE")),
              target);
    EXPECT_EQ(save.name, QStringLiteral("IDS_SAVE_TITLE"));
    EXPECT_EQ(save.title, QFileDialog::tr("Save As"));
}
