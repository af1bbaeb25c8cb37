/*
 * Holds the one process-wide UiServices pointer and a fallback that answers without any window:
 * warnings go to qWarning, questions return Cancel, file and folder requests return empty, dialogs
 * return 0 and the rest return false. instance() picks whichever is current on each call.
 */
#include "foundation/core/uiservices.h"

#include <QtGlobal>

namespace {

class FallbackUiServices final : public UiServices {
public:
    void warning(QWidget*, const QString& caption, const QString& text) override
    {
        qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(text));
    }
    // Cancel whatever buttons were offered, even when Cancel was not among them.
    Button question(QWidget*, const QString&, const QString&, int, Button) override { return Cancel; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    int runDialog(QDialog*) override { return 0; }
    bool printerSetup(QPrinter*, QWidget*, int, int) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openUrl(const QUrl&) override { return false; }
};

FallbackUiServices g_fallback;
// Not owned; the installed object must outlive every use of instance().
UiServices* g_installed = nullptr;

} // namespace

UiServices& UiServices::instance()
{
    return g_installed ? *g_installed : g_fallback;
}

void UiServices::install(UiServices* services)
{
    g_installed = services;
}
