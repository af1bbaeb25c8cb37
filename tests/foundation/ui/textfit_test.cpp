// Fixed layouts and longer texts: a control grows into free room beside it
// without moving its text, up to a neighbour, an enclosing frame or the
// parent's edge; what still does not fit takes a smaller font.

#include "foundation/ui/textfit.h"
#include "support/group_title.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

const QString kLong = QStringLiteral("One palette for all frames");

// The room the control draws its text in against the text's width.
bool Fits(const QWidget* w)
{
    const QFontMetrics m(w->font());
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return m.size(Qt::TextShowMnemonic, box->text()).width()
            <= box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        return m.size(0, combo->itemText(0)).width() <= field.width();
    }
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return m.size(label->buddy() ? Qt::TextShowMnemonic : 0, label->text()).width() <= label->contentsRect().width();
    return false;
}

class TextFit : public ::testing::Test {
protected:
    TextFit() { parent.setFixedSize(400, 200); }
    qreal Points() const { return parent.font().pointSizeF(); }

    QWidget parent;
};

TEST_F(TextFit, AControlGrowsIntoFreeRoomAwayFromItsTextAndKeepsItsFont)
{
    auto* box = new QCheckBox(kLong, &parent);
    box->setGeometry(10, 10, 80, 20);
    auto* right = new QLabel(kLong, &parent);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->setGeometry(300, 40, 60, 20);
    auto* centred = new QLabel(kLong, &parent);
    centred->setAlignment(Qt::AlignCenter);
    centred->setGeometry(170, 70, 60, 20);
    auto* combo = new QComboBox(&parent);
    combo->addItem(kLong);
    combo->setGeometry(10, 100, 70, 22);
    FitTexts(&parent);

    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(right), static_cast<QWidget*>(centred),
                       static_cast<QWidget*>(combo)}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_TRUE(Fits(w));
        EXPECT_FALSE(w->testAttribute(Qt::WA_SetFont));
    }
    EXPECT_EQ(box->x(), 10);
    EXPECT_GT(box->width(), 80);
    EXPECT_EQ(right->geometry().right(), 359);
    EXPECT_LT(right->x(), 300);
    EXPECT_EQ(centred->geometry().center().x(), QRect(170, 70, 60, 20).center().x());
    EXPECT_EQ(combo->x(), 10);
}

// Each case: a check box that needs more room than it may take, and how far
// its right edge may reach.
TEST_F(TextFit, ANeighbourAFrameOrTheEdgeStopsTheGrowthAndTheFontShrinksForTheRest)
{
    const struct {
        const char* what;
        QRect other;      // a sibling made before the box, or none
        int farthest;     // the box's right edge at most
    } cases[] = {
        {"a neighbour", QRect(120, 5, 80, 30), 117},
        {"an enclosing frame", QRect(5, 5, 120, 30), 120},
        {"the parent's edge", QRect(), 395},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget parent;
        parent.setFixedSize(c.other.isNull() ? 400 : 300, 100);
        if (!c.other.isNull())
            (new QFrame(&parent))->setGeometry(c.other);
        auto* box = new QCheckBox(kLong + kLong, &parent);
        box->setGeometry(c.other.isNull() ? 330 : 10, 10, 60, 20);
        const QRect before = box->geometry();
        FitTexts(&parent);
        EXPECT_EQ(box->geometry().right(), c.farthest);
        EXPECT_EQ(box->x(), before.x());
        EXPECT_LT(box->font().pointSizeF(), parent.font().pointSizeF());
        EXPECT_GE(box->font().pointSizeF(), 6.0);
    }
}

TEST_F(TextFit, FramedLabelsAndButtonsKeepTheirPlaceAndTakeASmallerFont)
{
    auto* framed = new QLabel(QStringLiteral("dejavusanscondensed(misc)"), &parent);
    framed->setFrameStyle(QFrame::Box | QFrame::Raised);
    framed->setGeometry(10, 10, 120, 20);
    auto* button = new QPushButton(QStringLiteral("Replace &All Of Them"), &parent);
    button->setGeometry(10, 40, 81, 25);
    FitTexts(&parent);
    EXPECT_EQ(framed->geometry(), QRect(10, 10, 120, 20));
    EXPECT_EQ(button->geometry(), QRect(10, 40, 81, 25));
    EXPECT_LT(framed->font().pointSizeF(), Points());
    EXPECT_LT(button->font().pointSizeF(), Points());
    EXPECT_TRUE(Fits(framed));
}

TEST_F(TextFit, AGroupBoxTitleShrinksAndItsControlsKeepTheirFont)
{
    auto* group = new QGroupBox(kLong + kLong, &parent);
    group->setGeometry(10, 10, 150, 100);
    auto* radio = new QRadioButton(QStringLiteral("Web"), group);
    radio->setGeometry(10, 30, 100, 20);
    FitTexts(&parent);
    EXPECT_EQ(group->geometry(), QRect(10, 10, 150, 100));
    EXPECT_LT(group->font().pointSizeF(), Points());
    EXPECT_EQ(radio->font().pointSizeF(), Points());
}

// Styles set a group box's title in from its left edge (Fusion by nothing,
// Windows by a few pixels) and leave as much before the frame's right end:
// a title reaching into that right inset, by fewer pixels than the inset,
// does not fit.
TEST_F(TextFit, AGroupBoxTitleFitsBetweenItsInsetsInEachStyle)
{
    const QString title = QStringLiteral("Colours of every frame");
    const int width = QFontMetrics(parent.font()).size(Qt::TextShowMnemonic, title).width();
    for (const char* name : {"Fusion", "Windows"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QLatin1String(name)));
        ASSERT_NE(style, nullptr);
        QWidget window;
        window.setFixedSize(400, 200);
        auto* fitting = new QGroupBox(title, &window);
        auto* over = new QGroupBox(title, &window);
        fitting->setStyle(style.get());
        over->setStyle(style.get());
        const int inset = testgroup::TitleInset(over);
        if (std::string(name) == "Windows") {
            ASSERT_GT(inset, 2);
        }
        fitting->setGeometry(10, 10, width + 2 * inset, 60);
        over->setGeometry(10, 80, width + 2 * inset - 2, 60);
        FitTexts(&window);
        EXPECT_FALSE(fitting->testAttribute(Qt::WA_SetFont));
        EXPECT_LT(over->font().pointSizeF(), Points());
        EXPECT_LE(QFontMetrics(over->font()).size(Qt::TextShowMnemonic, title).width(), over->width() - 2 * inset);
        EXPECT_EQ(over->geometry(), QRect(10, 80, width + 2 * inset - 2, 60));
    }
}

TEST_F(TextFit, TextsThatFitAreLeftAlone)
{
    auto* label = new QLabel(QStringLiteral("&Width:"), &parent);
    label->setGeometry(10, 10, 50, 20);
    auto* box = new QCheckBox(QStringLiteral("Preview"), &parent);
    box->setGeometry(10, 40, 100, 20);
    auto* pixmapOnly = new QPushButton(&parent);
    pixmapOnly->setGeometry(10, 70, 20, 20);
    FitTexts(&parent);
    for (QWidget* w : parent.findChildren<QWidget*>())
        EXPECT_FALSE(w->testAttribute(Qt::WA_SetFont)) << w->metaObject()->className();
    EXPECT_EQ(label->geometry(), QRect(10, 10, 50, 20));
    EXPECT_EQ(box->geometry(), QRect(10, 40, 100, 20));
}

// Texts a dialog's set-up fills in after construction fit when it is shown,
// each time it is shown.
TEST_F(TextFit, ADialogIsFittedEachTimeItIsShown)
{
    QDialog dialog;
    dialog.setFixedSize(200, 100);
    FitTextsWhenShown(&dialog);
    auto* value = new QLabel(&dialog);
    value->setGeometry(10, 10, 40, 20);
    auto* neighbour = new QLabel(QStringLiteral("x"), &dialog);
    neighbour->setGeometry(60, 10, 20, 20);
    for (const QString& text : {QStringLiteral("1234567 bytes"), kLong}) {
        SCOPED_TRACE(text.toStdString());
        value->setText(text);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(Fits(value) || value->font().pointSizeF() == 6.0);
        EXPECT_LE(value->geometry().right(), 57);
        dialog.hide();
    }
    EXPECT_LT(value->font().pointSizeF(), Points());
}

// A label made smaller when it was built (before its neighbours were placed)
// grows in its own font once the whole window is fitted.
TEST_F(TextFit, AFontMadeSmallerEarlierIsTakenBackWhereThereIsRoom)
{
    auto* label = new QLabel(QStringLiteral("Channel:"), &parent);
    label->setGeometry(10, 15, 35, 15);
    FitLabelFont(label);
    ASSERT_LT(label->font().pointSizeF(), Points());
    FitTexts(&parent);
    EXPECT_EQ(label->font(), parent.font());
    EXPECT_TRUE(Fits(label));
    EXPECT_EQ(label->x(), 10);
}

TEST_F(TextFit, ALabelFittedAgainStartsFromItsParentsFont)
{
    auto* label = new QLabel(&parent);
    label->setGeometry(10, 10, 60, 20);
    label->setText(kLong);
    FitLabelFont(label);
    EXPECT_LT(label->font().pointSizeF(), Points());
    label->setText(QStringLiteral("short"));
    FitLabelFont(label);
    EXPECT_EQ(label->font(), parent.font());
    EXPECT_EQ(label->geometry(), QRect(10, 10, 60, 20));
}

} // namespace
