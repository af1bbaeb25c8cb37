#pragma once
// Where a group box's style draws its title when it is aligned left: its
// left edge is the title's inset. Measured here apart from the code under
// test.

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace testgroup {

inline QRect LeftTitleRect(const QGroupBox* group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = Qt::AlignLeft;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
}

inline int TitleInset(const QGroupBox* group)
{
    return LeftTitleRect(group).left();
}

} // namespace testgroup
