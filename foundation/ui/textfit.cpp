#include "foundation/ui/textfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace {

constexpr qreal kSmallestPoints = 6.0;
constexpr qreal kPointStep = 0.5;
// Marks a control whose font was made smaller here: a later fit starts
// again from the font it inherits, so it grows first where it now can.
const char* const kFittedFont = "textFittedFont";
// Room a grown control keeps from its parent's edge and from a neighbour.
constexpr int kEdgeGap = 4;
constexpr int kSiblingGap = 2;

// The width the text takes drawn in the font; a mnemonic's '&' takes none.
int TextWidth(const QFont& font, const QString& text, bool mnemonic)
{
    return QFontMetrics(font).size(mnemonic ? Qt::TextShowMnemonic : 0, text).width();
}

// A label this fits: plain text, not wrapped.
bool IsPlainLabel(const QLabel* label)
{
    if (label->text().isEmpty() || label->wordWrap())
        return false;
    return label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

// Where QLabel draws its text: inside its margin and, on the side it is
// aligned to, its indent (half an 'x' by default when it has a frame).
QRect LabelRoom(const QLabel* label, const QFont& font)
{
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        if (label->alignment() & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        else if (label->alignment() & Qt::AlignRight)
            room.setRight(room.right() - indent);
    }
    return room;
}

QStyleOptionButton ButtonOption(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return option;
}

// How far the style sets a group box's title in from the box's left edge;
// the frame leaves it as much on the right.
int GroupTitleInset(const QGroupBox* group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = Qt::AlignLeft;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group).left();
}

// How many pixels of the control's text, drawn in the font, reach past the
// place the control draws it in; 0 or less when it fits or there is none.
int Overflow(const QWidget* w, const QFont& font)
{
    const QStyle* style = w->style();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (!IsPlainLabel(label))
            return 0;
        return TextWidth(font, label->text(), label->buddy() != nullptr) - LabelRoom(label, font).width();
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
        const QStyleOptionButton option = ButtonOption(box);
        return TextWidth(font, box->text(), true) - style->subElementRect(QStyle::SE_CheckBoxContents, &option, w).width();
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
        const QStyleOptionButton option = ButtonOption(radio);
        return TextWidth(font, radio->text(), true)
            - style->subElementRect(QStyle::SE_RadioButtonContents, &option, w).width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty())
            return 0;
        const QStyleOptionButton option = ButtonOption(button);
        int room = style->subElementRect(QStyle::SE_PushButtonContents, &option, w).width();
        if (!button->icon().isNull())
            room -= button->iconSize().width() + 4;
        return TextWidth(font, button->text(), true) - room;
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        if (group->title().isEmpty())
            return 0;
        return TextWidth(font, group->title(), true) - (group->width() - 2 * GroupTitleInset(group));
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const int room = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w).width();
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, TextWidth(font, combo->itemText(i), false));
        return widest - room;
    }
    return 0;
}

// The sides a control may grow to without moving its text: away from the
// text's alignment. Framed labels and buttons keep their size.
Qt::Alignment GrowthSides(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->frameWidth() > 0)
            return {};
        const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (a & Qt::AlignRight)
            return Qt::AlignLeft;
        if (a & Qt::AlignHCenter)
            return Qt::AlignLeft | Qt::AlignRight;
        return Qt::AlignRight;
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) || qobject_cast<const QComboBox*>(w))
        return w->layoutDirection() == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    return {};
}

// Pixels the control may grow on one side within its parent: up to a
// neighbour beside it, or to the inside of a sibling that encloses it (a
// frame drawn behind it), or to the parent's edge.
int FreeRoom(const QWidget* w, Qt::Alignment side)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return 0;
    const QRect g = w->geometry();
    const bool right = side == Qt::AlignRight;
    int limit = right ? parent->contentsRect().right() - kEdgeGap : parent->contentsRect().left() + kEdgeGap;
    for (const QObject* child : parent->children()) {
        const auto* s = qobject_cast<const QWidget*>(child);
        if (!s || s == w || s->isWindow())
            continue;
        const QRect sg = s->geometry();
        if (sg.bottom() < g.top() || sg.top() > g.bottom())
            continue;
        if (sg.contains(g))
            limit = right ? std::min(limit, sg.right() - kEdgeGap) : std::max(limit, sg.left() + kEdgeGap);
        else if (right && sg.left() > g.right())
            limit = std::min(limit, sg.left() - kSiblingGap - 1);
        else if (!right && sg.right() < g.left())
            limit = std::max(limit, sg.right() + kSiblingGap + 1);
    }
    return std::max(0, right ? limit - g.right() : g.left() - limit);
}

void Grow(QWidget* w, int overflow)
{
    const Qt::Alignment sides = GrowthSides(w);
    QRect g = w->geometry();
    if (sides == (Qt::AlignLeft | Qt::AlignRight)) {
        // Centred text stays centred: equal growth on both sides.
        const int each = std::min({(overflow + 1) / 2, FreeRoom(w, Qt::AlignLeft), FreeRoom(w, Qt::AlignRight)});
        g.adjust(-each, 0, each, 0);
    } else if (sides == Qt::AlignRight) {
        g.setRight(g.right() + std::min(overflow, FreeRoom(w, Qt::AlignRight)));
    } else if (sides == Qt::AlignLeft) {
        g.setLeft(g.left() - std::min(overflow, FreeRoom(w, Qt::AlignLeft)));
    }
    if (g != w->geometry())
        w->setGeometry(g);
}

// A group box's font is its children's too: they keep the one they had.
void SetOwnFont(QWidget* w, const QFont& font)
{
    if (qobject_cast<QGroupBox*>(w)) {
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->testAttribute(Qt::WA_SetFont))
                continue;
            QFont own = child->font();
            own.setResolveMask(QFont::AllPropertiesResolved);
            child->setFont(own);
        }
    }
    w->setFont(font);
    w->setProperty(kFittedFont, true);
}

void Shrink(QWidget* w)
{
    QFont font = w->font();
    while (font.pointSizeF() > kSmallestPoints && Overflow(w, font) > 0)
        font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - kPointStep));
    if (font != w->font())
        SetOwnFont(w, font);
}

void FitControl(QWidget* w)
{
    if (w->property(kFittedFont).toBool())
        w->setFont(QFont());
    const int overflow = Overflow(w, w->font());
    if (overflow <= 0)
        return;
    Grow(w, overflow);
    Shrink(w);
}

class ShowFitter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            FitTexts(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void FitTexts(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() == window)
            FitControl(w);
    }
}

void FitTextsWhenShown(QWidget* window)
{
    window->installEventFilter(new ShowFitter(window));
}

void FitLabelFont(QLabel* label)
{
    label->setFont(QFont());
    Shrink(label);
}
