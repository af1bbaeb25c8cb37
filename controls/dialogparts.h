#pragma once
// Pieces every operation dialog builds the same way: labels and buttons at
// fixed places, the unit and channel lists.

#include "foundation/core/geometry.h"
#include "foundation/ui/textfit.h"

#include <QRect>
#include <array>
#include <climits>
#include <QString>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Units of the size edits: pixel, cm, mm, inch, point, percent.
inline constexpr int kUnitCount = 6;

// The frame every dialog here has: modal, a title and a fixed size; a name
// of none leaves the dialog unnamed. Each time the dialog is shown its texts
// are fitted to their controls (FitTexts).
void SetUpDialog(QDialog* dialog, const char* name, const QString& title, const QSize& size);
// A label whose text the dialog sets later has an object name to find it by.
QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& geometry, Qt::Alignment horizontal,
                 const char* objectName = nullptr);
// An edit box at its place, found by its object name.
QLineEdit* AddEdit(QWidget* parent, const char* objectName, const QRect& geometry);
// One that takes whole numbers from bottom to top only, as the C locale
// writes them (no group separators), which is how the dialogs read them.
QLineEdit* AddIntEdit(QWidget* parent, const char* objectName, const QRect& geometry, int bottom = INT_MIN,
                      int top = INT_MAX);
// The OK, Cancel and Help buttons, in a column at x with the given tops;
// Cancel rejects the dialog. Their object names are "OKBUTTON",
// "CANCELBUTTON" and "HELPBUTTON", or plain "OK", "CANCEL" and "HELP".
enum class ButtonNames { Suffixed, Plain };
struct DialogButtons {
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
};
DialogButtons AddDialogButtons(QDialog* dialog, ButtonNames names, int x, const std::array<int, 3>& tops,
                               int width = 81);
// The unit names "UNITCENTI0".."UNITCENTI5", in that order.
void FillUnitCombo(QComboBox* combo);

// The channel list of the levels and tone-curve dialogs: with the colour
// channels available (0x111) seven rows for the masks red, green, blue,
// red and green, red and blue, green and blue, all; otherwise the one row
// of an alpha channel.
inline constexpr int kChannelsColour = 0x111;
inline constexpr int kChannelsAlpha = 0x1000;
inline constexpr int kChannelRows = 7;
int ChannelMaskOfRow(int row);
// The row of a mask; any mask that is not one of the seven shows row 6.
int ChannelRowOfMask(int mask);
// Fills the combo box for the channels available and selects the mask's row
// (row 0 of the single alpha row).
void FillChannelCombo(QComboBox* combo, int channelsAvailable, int mask);
// A remembered mask as the dialog keeps it: where the seven rows are shown,
// a mask whose row acts on other colours than it does (row 6 for any mask
// that is none of the seven) becomes all three, so the row shown is what
// acts; one that acts as its row does stays as remembered, as does any
// mask under the one alpha row (a one-byte plane is changed whatever the
// mask).
int RememberedChannelMask(int channelsAvailable, int mask);
