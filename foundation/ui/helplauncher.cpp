#include "foundation/ui/helplauncher.h"

#include "foundation/core/homedir.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/textcodec.h"
#include "foundation/core/uiservices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

QByteArray helpSelectorText(const QString& page)
{
    QByteArray text;
    text += "<html>\n";
    text += "<head>\n";
    text += "<title></title>\n\n";
    text += "<script language=\"javascript\">\n";
    text += "function setContext() {\n";
    text += "parent.right.location=\"html/";
    text += UnicodeToLocal(page);
    text += "\";\n";
    text += "}\n";
    text += "</script>\n";
    text += "</head>\n";
    text += "<body bgcolor=\"#e7e7e7\" marginwidth=\"0\" marginheight=\"0\" onLoad=\"setContext()\" >\n";
    text += "</body>\n";
    text += "</html>\n";
    return text;
}

bool openInBrowser(const QString& target)
{
    UiServices& ui = UiServices::instance();
    if (ui.startProgram(QStringLiteral("netscape"), {target}))
        return true;
    // A program directory given relative to the working directory still names a file.
    const QUrl url = QUrl(target).scheme().isEmpty() ? QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath())
                                                     : QUrl(target);
    if (ui.openUrl(url))
        return true;
    const QString text = QCoreApplication::translate("COrvelMainWindow", "IDS_NO_BROWSER");
    WarningBox(SubstituteArg(text, target));
    return false;
}

bool showHelp(const QString& page)
{
    const QString selector = g_homeDir + QStringLiteral("/help/contextid.htm");
    // Emptied when present, so a shorter page leaves no tail of a longer one;
    // written in place, so a help folder the user cannot write to still works.
    // A selector that did not reach the disk would open another page than
    // the one asked for.
    QFile file(selector);
    const QByteArray text = helpSelectorText(page);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush()) {
        WarningBox(QStringLiteral("cannot create file ") + selector);
        return false;
    }
    file.close();
    return openInBrowser(g_homeDir + QStringLiteral("/help/index.htm"));
}
