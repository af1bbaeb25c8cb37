#pragma once
// Controls that the option dialogs place the same way at fixed coordinates:
// captions, and the OK, CANCEL and HELP buttons with their object names.

#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// A vertically centred caption.
QLabel* PlaceLabel(QWidget* parent, const QString& text, const QRect& rect, Qt::Alignment horizontal);

struct OkCancelHelp {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
};
// "OKBUTTON", "CANCELBUTTON" and "HELPBUTTON" at their places; CANCEL rejects.
OkCancelHelp PlaceOkCancelHelp(QDialog* dialog, const QRect& ok, const QRect& cancel, const QRect& help);
