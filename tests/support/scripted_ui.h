#pragma once
// UiServices for tests: records every request and answers from scripts that
// the test fills in beforehand. Unscripted questions answer Cancel, file
// names come back empty, dialogs are rejected.

#include "foundation/core/uiservices.h"

#include <QUrl>
#include <deque>
#include <functional>

class ScriptedUiServices : public UiServices {
public:
    struct Message {
        QString caption;
        QString text;
    };

    std::vector<Message> warnings;
    std::vector<Message> questions;
    // The caption and object name of each open-files and save dialog asked for.
    struct FileDialog {
        QString caption;
        QString objectName;
    };
    std::vector<FileDialog> fileDialogs;
    std::deque<Button> answers;
    std::deque<QString> fileNames;
    std::deque<QStringList> fileNameLists;
    // Each runs against the dialog and returns what exec would.
    std::deque<std::function<int(QDialog*)>> dialogs;
    int dialogsRun = 0;
    std::vector<QStringList> programsStarted;
    std::vector<QUrl> urlsOpened;
    bool programStarts = true;
    bool urlOpens = true;
    bool printerAccepts = false;
    // Runs against the printer as its set-up dialog would (a file, a paper,
    // a page range) and answers for it; without one, printerAccepts answers.
    std::function<bool(QPrinter*)> printerScript;
    int printerSetups = 0;
    int offeredMinPage = 0;
    int offeredMaxPage = 0;

    void warning(QWidget*, const QString& caption, const QString& text) override;
    Button question(QWidget*, const QString& caption, const QString& text, int, Button) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QStringList openFileNames(QWidget*, const QString& caption, const QString&, const QString&,
                              const QString& objectName) override;
    QString saveFileName(QWidget*, const QString& caption, const QString&, const QString&,
                         const QString& objectName) override;
    QString existingDirectory(QWidget*, const QString&, const QString&) override;
    int runDialog(QDialog* dialog) override;
    bool printerSetup(QPrinter* printer, QWidget*, int minPage, int maxPage) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;

private:
    QString nextFileName();
};

// Installs a ScriptedUiServices for the lifetime of the guard.
class ScopedScriptedUi {
public:
    ScopedScriptedUi() { UiServices::install(&ui); }
    ~ScopedScriptedUi() { UiServices::install(nullptr); }
    ScriptedUiServices ui;
};
