/*
 * Implements the test UiServices: each call first logs what it was asked into a public member,
 * then takes the next scripted answer from the front of its deque, so scripts are used up in call
 * order.
 */
#include "scripted_ui.h"

void ScriptedUiServices::warning(QWidget*, const QString& caption, const QString& text)
{
    warnings.push_back({caption, text});
}

UiServices::Button ScriptedUiServices::question(QWidget*, const QString& caption, const QString& text, int,
                                                Button)
{
    questions.push_back({caption, text});
    // An empty queue answers Cancel, whatever default button the caller passed.
    if (answers.empty())
        return Cancel;
    Button b = answers.front();
    answers.pop_front();
    return b;
}

// The open, save and directory pickers all draw from this one fileNames queue, in call order; once
// it runs out they get an empty string.
QString ScriptedUiServices::nextFileName()
{
    if (fileNames.empty())
        return {};
    QString s = fileNames.front();
    fileNames.pop_front();
    return s;
}

QString ScriptedUiServices::openFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return nextFileName();
}

QStringList ScriptedUiServices::openFileNames(QWidget*, const QString& caption, const QString&, const QString&,
                                              const QString& objectName)
{
    // The dialog is logged before the queue is checked, so it is recorded even when no answer is
    // scripted.
    fileDialogs.push_back({caption, objectName});
    if (fileNameLists.empty())
        return {};
    QStringList l = fileNameLists.front();
    fileNameLists.pop_front();
    return l;
}

QString ScriptedUiServices::saveFileName(QWidget*, const QString& caption, const QString&, const QString&,
                                        const QString& objectName)
{
    fileDialogs.push_back({caption, objectName});
    return nextFileName();
}

QString ScriptedUiServices::existingDirectory(QWidget*, const QString&, const QString&)
{
    return nextFileName();
}

int ScriptedUiServices::runDialog(QDialog* dialog)
{
    ++dialogsRun;
    // dialogsRun counts this call too, and with no script the dialog reads as rejected (0).
    if (dialogs.empty())
        return 0;
    // The script is popped before it runs, so a script that opens another dialog gets the next
    // entry.
    auto f = std::move(dialogs.front());
    dialogs.pop_front();
    return f(dialog);
}

bool ScriptedUiServices::printerSetup(QPrinter* printer, QWidget*, int minPage, int maxPage)
{
    ++printerSetups;
    offeredMinPage = minPage;
    offeredMaxPage = maxPage;
    // A printerScript, when set, overrides printerAccepts.
    return printerScript ? printerScript(printer) : printerAccepts;
}

bool ScriptedUiServices::startProgram(const QString& program, const QStringList& arguments)
{
    // Stored as one list: the program first, then its arguments.
    programsStarted.push_back(QStringList{program} + arguments);
    return programStarts;
}

bool ScriptedUiServices::openUrl(const QUrl& url)
{
    urlsOpened.push_back(url);
    return urlOpens;
}
