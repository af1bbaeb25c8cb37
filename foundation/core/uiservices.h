#pragma once
// The one seam through which the program asks the user anything: message
// boxes, file names, modal dialogs, printer set-up and starting external
// programs. The application installs the Qt implementation; tests install a
// scripted one, so nothing modal ever blocks a test.

#include <QString>
#include <QStringList>

class QWidget;
class QDialog;
class QPrinter;
class QUrl;

class UiServices {
public:
    // Values match QMessageBox::StandardButton so the real implementation can cast.
    enum Button : int {
        NoButton = 0,
        Ok = 0x00000400,
        Yes = 0x00004000,
        No = 0x00010000,
        Cancel = 0x00400000,
    };

    virtual ~UiServices() = default;

    virtual void warning(QWidget* parent, const QString& caption, const QString& text) = 0;
    // buttons: an OR of Button values; returns the one chosen.
    virtual Button question(QWidget* parent, const QString& caption, const QString& text,
                            int buttons, Button defaultButton) = 0;
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    // An empty caption leaves the toolkit's own; objectName names the dialog.
    virtual QStringList openFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& filter, const QString& objectName = QString()) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& start,
                                 const QString& filter, const QString& objectName = QString()) = 0;
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // Runs the dialog modally; returns QDialog::exec's result.
    virtual int runDialog(QDialog* dialog) = 0;
    // Offers the pages minPage to maxPage (counted from 1); false when cancelled.
    virtual bool printerSetup(QPrinter* printer, QWidget* parent, int minPage, int maxPage) = 0;
    // Starts a program detached; false when it cannot be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    virtual bool openUrl(const QUrl& url) = 0;

    // The installed services; a quiet fallback (warnings to stderr, every
    // question cancelled) until one is installed.
    static UiServices& instance();
    // Takes no ownership; nullptr restores the fallback.
    static void install(UiServices* services);
};
