/*
 * Tests QtUiServices against real Qt dialogs by driving them from a timer while the service call
 * runs its own modal loop. OnModal has to be called before the blocking service call: its timer
 * fires inside that call's event loop, finds the modal widget, acts on it on every tick until it
 * is hidden or deleted, then stops and deletes itself. The tests cover dialog results, program
 * start reporting, question boxes, how file dialogs are named and titled, and when a closed file
 * dialog is destroyed.
 */
#include "foundation/ui/qtuiservices.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Hands the next modal widget to act on every tick until it has closed: a
// file dialog may not accept before it has read its folder.
void OnModal(std::function<void(QWidget*)> act)
{
    // The timer has no parent; it deletes itself with deleteLater once the modal has gone.
    auto* timer = new QTimer;
    // Shared so that every copy of the lambda sees the same state. The QPointer turns null if the
    // modal is deleted.
    auto target = std::make_shared<QPointer<QWidget>>();
    auto found = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, [timer, act, target, found] {
        // Latches on the first modal widget found, so later ticks keep acting on that widget and
        // not on another one.
        if (!*found) {
            *target = QApplication::activeModalWidget();
            *found = !target->isNull();
        }
        if (!*found)
            return;
        if (QWidget* modal = *target; modal && modal->isVisible()) {
            act(modal);
            return;
        }
        // Reached only once the found widget is hidden or deleted.
        timer->stop();
        timer->deleteLater();
    });
    timer->start(10);
}

} // namespace

TEST(QtUiServices, RunsDialogsModally)
{
    QtUiServices services;
    QDialog dialog;
    // A zero-delay shot fires only once runDialog's modal loop is running, so it closes the dialog
    // from inside that loop.
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    EXPECT_EQ(services.runDialog(&dialog), QDialog::Accepted);
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    EXPECT_EQ(services.runDialog(&dialog), QDialog::Rejected);
    // A null dialog is reported as rejected.
    EXPECT_EQ(services.runDialog(nullptr), QDialog::Rejected);
}

TEST(QtUiServices, ReportsWhetherAProgramStarted)
{
    QtUiServices services;
    // /bin/true exits at once, so the start succeeds; a missing executable counts as not started.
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
    // Records what the box showed, then presses No, so question must return No even though Yes is
    // the default.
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
    // The name typed into the dialog, joined to its folder, is the path saveFileName must return.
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
    // The caller's key becomes the object name, while the window title stays the toolkit's own
    // translated default.
    EXPECT_EQ(open.title, QFileDialog::tr("Open"));

    OnModal([&](QWidget* w) {
        save = {w->objectName(), w->windowTitle()};
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // Typed into the name field, as a user would.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("new.png"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(services.saveFileName(nullptr, QString(), dir.path(), QString(), QStringLiteral("IDS_SAVE_TITLE")),
              target);
    EXPECT_EQ(save.name, QStringLiteral("IDS_SAVE_TITLE"));
    EXPECT_EQ(save.title, QFileDialog::tr("Save As"));
}

// The toolkit syncs the dialog's state to disk as the dialog is destroyed:
// a dialog with a parent goes only once the event loop has taken up again,
// after what the choice brought; one without a parent goes at once.
TEST(QtUiServices, AClosedFileDialogGoesAfterTheChoiceIsCarriedOut)
{
    QtUiServices services;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget parent;
    // Runs once with a parent widget and once with none.
    for (QWidget* owner : {&parent, static_cast<QWidget*>(nullptr)}) {
        QPointer<QWidget> shown;
        OnModal([&](QWidget* w) {
            shown = w;
            static_cast<QDialog*>(w)->reject();
        });
        EXPECT_TRUE(services.openFileNames(owner, QString(), dir.path(), QString(), QStringLiteral("OPEN_TITLE")).isEmpty());
        // Without a parent the dialog is already destroyed by the time the call returns.
        if (!owner) {
            EXPECT_TRUE(shown.isNull());
            continue;
        }
        ASSERT_FALSE(shown.isNull());
        // With a parent it outlives the call, hidden, until the event loop runs again.
        EXPECT_FALSE(shown->isVisible());
        QElapsedTimer waited;
        waited.start();
        // Processes events for at most ten seconds, stopping as soon as the QPointer clears.
        while (shown && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(shown.isNull());
    }
}
