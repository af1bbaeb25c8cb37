#include "foundation/ui/qtuiservices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

void QtUiServices::warning(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::warning(parent, caption, text);
}

UiServices::Button QtUiServices::question(QWidget* parent, const QString& caption, const QString& text,
                                          int buttons, Button defaultButton)
{
    const auto answer = QMessageBox::question(parent, caption, text, QMessageBox::StandardButtons(buttons),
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

QStringList QtUiServices::openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString QtUiServices::saveFileName(QWidget* parent, const QString& caption, const QString& start,
                                   const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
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
