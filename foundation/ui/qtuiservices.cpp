#include "foundation/ui/qtuiservices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QUrl>

void QtUiServices::warning(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::warning(parent, caption, text);
}

UiServices::Button QtUiServices::question(QWidget* parent, const QString& caption, const QString& text,
                                          int buttons, Button defaultButton)
{
    // The program's questions are information boxes with the answers as buttons.
    const auto answer = QMessageBox::information(parent, caption, text, QMessageBox::StandardButtons(buttons),
                                                 QMessageBox::StandardButton(defaultButton));
    switch (answer) {
    case QMessageBox::Ok: return Ok;
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    case QMessageBox::Cancel: return Cancel;
    default: return (buttons & Cancel) ? Cancel : NoButton; // closed with Escape or the frame
    }
}

QString QtUiServices::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

namespace {

// A closed file dialog is destroyed this long after the event loop takes
// up again, once what its choice brought (an opened picture) is drawn.
constexpr int kFileDialogEndMs = 1000;

// As the toolkit's own static dialogs, with a name of the caller's. The
// toolkit writes the dialog's state to its settings file, with a sync to
// disk (a tenth of a second here), as the dialog is destroyed: with a
// parent that outlives it, that waits until the choice has been carried
// out and shown.
QStringList RunFileDialog(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                          const QString& objectName, QFileDialog::AcceptMode accept, QFileDialog::FileMode files)
{
    auto* dialog = new QFileDialog(parent, caption, dir, filter);
    dialog->setObjectName(objectName);
    dialog->setAcceptMode(accept);
    dialog->setFileMode(files);
    const QStringList chosen = dialog->exec() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    if (!parent) {
        delete dialog;
        return chosen;
    }
    QTimer::singleShot(0, dialog, [dialog] { QTimer::singleShot(kFileDialogEndMs, dialog, &QObject::deleteLater); });
    return chosen;
}

} // namespace

QStringList QtUiServices::openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter, const QString& objectName)
{
    return RunFileDialog(parent, caption, dir, filter, objectName, QFileDialog::AcceptOpen,
                         QFileDialog::ExistingFiles);
}

QString QtUiServices::saveFileName(QWidget* parent, const QString& caption, const QString& start,
                                   const QString& filter, const QString& objectName)
{
    const QStringList chosen =
        RunFileDialog(parent, caption, start, filter, objectName, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    return chosen.value(0);
}

QString QtUiServices::existingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

int QtUiServices::runDialog(QDialog* dialog)
{
    return dialog ? dialog->exec() : QDialog::Rejected;
}

bool QtUiServices::printerSetup(QPrinter* printer, QWidget* parent, int minPage, int maxPage)
{
    if (!printer)
        return false;
    QPrintDialog dialog(printer, parent);
    dialog.setMinMax(minPage, maxPage);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiServices::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtUiServices::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
