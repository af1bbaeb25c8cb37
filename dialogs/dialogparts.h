#pragma once
// Pieces every operation dialog builds the same way: labels and buttons at
// fixed places, the unit and channel lists.

#include <QRect>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// Units of the size edits: pixel, cm, mm, inch, point, percent.
inline constexpr int kUnitCount = 6;

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& geometry, Qt::Alignment horizontal);
QPushButton* AddButton(QWidget* parent, const char* objectName, const QString& text, const QRect& geometry);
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
