/*
 * Helpers that create a caption label or the three standard dialog buttons at given rectangles.
 */
#include "dialogs/formparts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

QLabel* PlaceLabel(QWidget* parent, const QString& text, const QRect& rect, Qt::Alignment horizontal)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    // The caller's horizontal flag is kept; the vertical alignment is centred.
    label->setAlignment(horizontal | Qt::AlignVCenter);
    return label;
}

OkCancelHelp PlaceOkCancelHelp(QDialog* dialog, const QRect& ok, const QRect& cancel, const QRect& help)
{
    auto place = [dialog](const QString& text, const char* name, const QRect& rect) {
        auto* button = new QPushButton(text, dialog);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(rect);
        return button;
    };
    OkCancelHelp buttons;
    // Captions come from the "COrvelMainWindow" translation context, whatever dialog the buttons
    // go on.
    buttons.ok = place(QCoreApplication::translate("COrvelMainWindow", "OK"), "OKBUTTON", ok);
    buttons.cancel = place(QCoreApplication::translate("COrvelMainWindow", "CANCEL"), "CANCELBUTTON", cancel);
    buttons.help = place(QCoreApplication::translate("COrvelMainWindow", "HELP"), "HELPBUTTON", help);
    // Only CANCEL is connected; the caller connects OK and HELP.
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}
