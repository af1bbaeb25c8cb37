/*
 * Qt-backed UiServices. It is final, so these overrides are what callers reach through
 * UiServices::instance(), as CDlgPreview::OnOption does.
 */
#pragma once
// The real UiServices: Qt's message boxes, file dialogs, modal dialogs,
// printer set-up and detached processes. Start-up installs one.

#include "foundation/core/uiservices.h"

class QtUiServices final : public UiServices {
public:
    void warning(QWidget* parent, const QString& caption, const QString& text) override;
    Button question(QWidget* parent, const QString& caption, const QString& text, int buttons,
                    Button defaultButton) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QStringList openFileNames(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                              const QString& objectName) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                         const QString& objectName) override;
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    // Callers compare the result with QDialog::Accepted, so it must carry QDialog's result codes.
    int runDialog(QDialog* dialog) override;
    bool printerSetup(QPrinter* printer, QWidget* parent, int minPage, int maxPage) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QUrl& url) override;
};
