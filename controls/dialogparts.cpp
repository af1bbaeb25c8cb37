/*
 * Builds and places the fixed-geometry widgets of the modal dialogs, with texts translated in the
 * COrvelMainWindow context. The unit and channel tables pair combo rows with translation keys, and
 * kChannelMasks pairs each channel row with its mask. FillChannelCombo, ChannelRowOfMask,
 * ChannelMaskOfRow and RememberedChannelMask therefore all index the same rows.
 */
#include "controls/dialogparts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QWidget>
#include <QtGlobal>

namespace {

const char* const kUnitKeys[kUnitCount] = {
    QT_TRANSLATE_NOOP("COrvelMainWindow", "UNITCENTI0"), QT_TRANSLATE_NOOP("COrvelMainWindow", "UNITCENTI1"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "UNITCENTI2"), QT_TRANSLATE_NOOP("COrvelMainWindow", "UNITCENTI3"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "UNITCENTI4"), QT_TRANSLATE_NOOP("COrvelMainWindow", "UNITCENTI5"),
};

// One key for each row of kChannelMasks plus a last key, which alone fills the combo when
// channelsAvailable is not kChannelsColour.
const char* const kChannelKeys[kChannelRows + 1] = {
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_CHANNELNAME1"), QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_CHANNELNAME2"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_CHANNELNAME3"), QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_CHANNELNAME4"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_CHANNELNAME5"), QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_CHANNELNAME6"),
    QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_CHANNELNAME7"), QT_TRANSLATE_NOOP("COrvelMainWindow", "IDC_CHANNELNAME8"),
};

// Row order matters: combo indices are these positions, and the last row is the fallback for any
// mask not listed.
const int kChannelMasks[kChannelRows] = {0x001, 0x010, 0x100, 0x011, 0x101, 0x110, 0x111};

} // namespace

// Every dialog made here is modal and cannot be resized; a null name leaves the object name unset.
void SetUpDialog(QDialog* dialog, const char* name, const QString& title, const QSize& size)
{
    if (name)
        dialog->setObjectName(QString::fromLatin1(name));
    dialog->setModal(true);
    dialog->setWindowTitle(title);
    dialog->setFixedSize(size);
    FitTextsWhenShown(dialog);
}

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& geometry, Qt::Alignment horizontal,
                 const char* objectName)
{
    auto* label = new QLabel(text, parent);
    if (objectName)
        label->setObjectName(QString::fromLatin1(objectName));
    label->setGeometry(geometry);
    // Vertical centring is always added to the horizontal alignment passed in.
    label->setAlignment(horizontal | Qt::AlignVCenter);
    FitLabelFont(label);
    return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* objectName, const QRect& geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setGeometry(geometry);
    return edit;
}

QLineEdit* AddIntEdit(QWidget* parent, const char* objectName, const QRect& geometry, int bottom, int top)
{
    QLineEdit* edit = AddEdit(parent, objectName, geometry);
    // The dialogs read their edits in the C locale, which knows no group
    // separators: a validator of the user's locale would let "1,000" or
    // "1.000" through to be read as 0 or 1.
    auto* validator = new QIntValidator(bottom, top, edit);
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    validator->setLocale(plain);
    // The validator is a child of the edit, so it is deleted with it, and it limits input to
    // bottom through top.
    edit->setValidator(validator);
    return edit;
}

// Makes OK, Cancel and Help buttons 25 pixels high in one column at x, one for each entry of tops.
// Only Cancel is connected, to reject, so OK and Help do whatever the caller connects. Object
// names are "OK", "CANCEL" and "HELP" with Plain, and otherwise gain "BUTTON", as in "OKBUTTON".
DialogButtons AddDialogButtons(QDialog* dialog, ButtonNames names, int x, const std::array<int, 3>& tops, int width)
{
    const bool plain = names == ButtonNames::Plain;
    auto add = [&](const QString& text, const char* name, int top) {
        auto* button = new QPushButton(text, dialog);
        button->setObjectName(QString::fromLatin1(name) + (plain ? QString() : QStringLiteral("BUTTON")));
        button->setGeometry(x, top, width, 25);
        return button;
    };
    const DialogButtons buttons{add(QCoreApplication::translate("COrvelMainWindow", "OK"), "OK", tops[0]),
                                add(QCoreApplication::translate("COrvelMainWindow", "CANCEL"), "CANCEL", tops[1]),
                                add(QCoreApplication::translate("COrvelMainWindow", "HELP"), "HELP", tops[2])};
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

void FillUnitCombo(QComboBox* combo)
{
    for (const char* key : kUnitKeys)
        combo->addItem(QCoreApplication::translate("COrvelMainWindow", key));
}

int ChannelMaskOfRow(int row)
{
    // Rows outside the table give 0.
    return row >= 0 && row < kChannelRows ? kChannelMasks[row] : 0;
}

// A mask not in the table falls to the last row.
int ChannelRowOfMask(int mask)
{
    for (int row = 0; row < kChannelRows; ++row) {
        if (kChannelMasks[row] == mask)
            return row;
    }
    return kChannelRows - 1;
}

// When channelsAvailable is not kChannelsColour, the mask is kept as it is. Otherwise it goes
// through its row and back: a mask that comes back equal to its colour bits is kept, and any other
// is replaced by the last row's mask.
int RememberedChannelMask(int channelsAvailable, int mask)
{
    // The commands act on the colour bits alone: a mask whose row acts as
    // it does (all three colours and other bits, under "all") stays as read.
    if (channelsAvailable != kChannelsColour || ChannelMaskOfRow(ChannelRowOfMask(mask)) == (mask & kChannelsColour))
        return mask;
    return kChannelMasks[kChannelRows - 1];
}

void FillChannelCombo(QComboBox* combo, int channelsAvailable, int mask)
{
    combo->clear();
    // Without kChannelsColour the combo holds only the last key, at index 0, whatever the mask.
    if (channelsAvailable != kChannelsColour) {
        combo->addItem(QCoreApplication::translate("COrvelMainWindow", kChannelKeys[kChannelRows]));
        combo->setCurrentIndex(0);
        return;
    }
    for (int row = 0; row < kChannelRows; ++row)
        combo->addItem(QCoreApplication::translate("COrvelMainWindow", kChannelKeys[row]));
    // An unlisted mask selects the last row.
    combo->setCurrentIndex(ChannelRowOfMask(mask));
}
