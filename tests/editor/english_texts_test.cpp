// With the program's own English catalogue loaded, as the user sees it:
// every dialog, cabinet and window shows the whole text of each of its
// controls at the default font, and no two items of one menu share a
// mnemonic (Alt and the letter would only highlight one of them).

#include "canvas/canvas_fixture.h"
#include "subview_dialogs_fixture.h"
#include "support/group_title.h"

#include "browser/dlgover.h"
#include "browser/thumbnail.h"
#include "controls/minislider.h"
#include "dialogs/dlgnewimage.h"
#include "editor/cabinets/cabinetcolor.h"
#include "editor/cabinets/cabinetinfo.h"
#include "editor/cabinets/leftboard.h"
#include "engine/colordepth.h"
#include "printing/dlgprintoption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTranslator>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace dialogcmdtest;

namespace {

QString Describe(const QWidget* w, const QString& text)
{
    return QStringLiteral("%1 %2 in %3 \"%4\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
             QString::fromLatin1(w->window()->metaObject()->className()), text);
}

// Where a control draws its text, the text and how it is laid out in that
// place, by kind of control; false for one that shows no text of its own or
// scrolls it.
struct TextPlace {
    QRect room;
    QString text;
    int flags = 0;
};

QStyleOptionButton ButtonOption(const QAbstractButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    return option;
}

bool PlaceOf(const QWidget* w, TextPlace& place)
{
    const QStyle* style = w->style();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return false;
        const int margin = label->margin();
        place.room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        int indent = label->indent();
        if (indent < 0 && label->frameWidth() > 0)
            indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
        if (indent > 0 && (label->alignment() & Qt::AlignLeft))
            place.room.setLeft(place.room.left() + indent);
        else if (indent > 0 && (label->alignment() & Qt::AlignRight))
            place.room.setRight(place.room.right() - indent);
        // Without a buddy a label draws its '&' as it is.
        place.text = label->text();
        place.flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0)
            | (label->buddy() ? Qt::TextShowMnemonic : 0);
        return true;
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
        const QStyleOptionButton option = ButtonOption(box);
        place = {style->subElementRect(QStyle::SE_CheckBoxContents, &option, box), box->text(),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic};
        return !box->text().isEmpty();
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
        const QStyleOptionButton option = ButtonOption(radio);
        place = {style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio), radio->text(),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic};
        return !radio->text().isEmpty();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        const QStyleOptionButton option = ButtonOption(button);
        place = {style->subElementRect(QStyle::SE_PushButtonContents, &option, button), button->text(),
                 Qt::AlignCenter | Qt::TextShowMnemonic};
        if (!button->icon().isNull())
            place.room.setLeft(place.room.left() + button->iconSize().width() + 4);
        return !button->text().isEmpty();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        // The title is set in from the left edge as the style draws it, and
        // the frame's line leaves as much on the right.
        const QRect label = testgroup::LeftTitleRect(group);
        place = {QRect(label.left(), label.top(), group->width() - 2 * label.left(), label.height()), group->title(),
                 int(group->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextShowMnemonic};
        return !group->title().isEmpty();
    }
    return false;
}

// Every shown control of the window whose text does not fit where it is
// drawn: wider or taller than its place, or cut off by a parent's edge.
// A combo box must have room for each of its items.
QStringList CutTexts(QWidget* window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList cut;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        const QFontMetrics metrics(w->font());
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i) {
                const int need = metrics.boundingRect(combo->itemText(i)).width();
                if (need > field.width())
                    cut << Describe(w, combo->itemText(i)) + QStringLiteral(" needs %1 of %2").arg(need).arg(field.width());
            }
            continue;
        }
        TextPlace place;
        if (!PlaceOf(w, place))
            continue;
        const QRect need = metrics.boundingRect(place.room, place.flags, place.text);
        QString fault;
        if (need.left() < place.room.left() || need.right() > place.room.right())
            fault = QStringLiteral(" needs %1 of %2 px").arg(need.width()).arg(place.room.width());
        else if (need.height() > place.room.height() + 2)
            fault = QStringLiteral(" needs %1 of %2 px high").arg(need.height()).arg(place.room.height());
        QRect shown = need;
        for (QWidget* p = w; fault.isEmpty() && p != window; p = p->parentWidget()) {
            shown.translate(p->pos());
            if (!p->parentWidget()->rect().contains(shown))
                fault = QStringLiteral(" cut by its %1").arg(QString::fromLatin1(p->parentWidget()->metaObject()->className()));
        }
        if (!fault.isEmpty())
            cut << Describe(w, place.text) + fault;
    }
    return cut;
}

// The texts the cabinets draw themselves: captions, the information
// cabinet's labels and values, the sliders' labels.
QStringList CutCabinetTexts(LeftBoard* board)
{
    QStringList cut;
    const auto check = [&cut](const QWidget* w, const QRect& room, const QString& text) {
        const int need = w->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter, text).width();
        if (need > room.width())
            cut << Describe(w, text) + QStringLiteral(" needs %1 of %2").arg(need).arg(room.width());
    };
    for (int i = 0; i < LeftBoard::Count; ++i) {
        CCabinetWidget* cabinet = board->cabinet(i);
        // The caption is centred between the grip and the toggle button.
        check(cabinet, QRect(20, 0, cabinet->width() - 40, 17), cabinet->caption());
        if (auto* info = qobject_cast<CCabinetInfo*>(cabinet)) {
            for (const CCabinetInfo::Readout& r : info->readouts(info->contentRect()))
                check(cabinet, r.rect, r.text);
        }
        for (CMiniSlider* slider : cabinet->findChildren<CMiniSlider*>()) {
            if (slider->isVisible())
                check(slider, slider->labelRect(), slider->label());
        }
    }
    return cut;
}

// A mnemonic shared by two items of one menu or menu bar: "Image: M for
// Multiple Crop and Colour Mode".
QStringList SharedMnemonics(const QString& where, const QList<QAction*>& actions)
{
    std::map<int, QStringList> byKey;
    for (const QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
        if (!mnemonic.isEmpty())
            byKey[mnemonic[0].key()] << a->text();
    }
    QStringList shared;
    for (const auto& [key, texts] : byKey) {
        if (texts.size() > 1)
            shared << QStringLiteral("%1: %2 for %3").arg(where, QChar(key), texts.join(QStringLiteral(", ")));
    }
    return shared;
}

// The menu bar and every menu of a window, its pop-up menus included.
QStringList SharedMnemonicsOf(QMainWindow* window)
{
    const QString name = QString::fromLatin1(window->metaObject()->className());
    QStringList shared = SharedMnemonics(name, window->menuBar()->actions());
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        if (menu->actions().isEmpty())
            continue;
        const QString title = menu->title().isEmpty() ? QStringLiteral("pop-up of ") + menu->parent()->metaObject()->className()
                                                      : menu->title();
        shared << SharedMnemonics(name + QLatin1Char(' ') + title, menu->actions());
    }
    return shared;
}

} // namespace

class EnglishTexts : public DialogCommandTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_catalogue.load(testenv::buildDir() + QStringLiteral("/module/orvel.rc")));
        QCoreApplication::installTranslator(&m_catalogue);
        DialogCommandTest::SetUp();
    }
    void TearDown() override
    {
        DialogCommandTest::TearDown();
        QCoreApplication::removeTranslator(&m_catalogue);
    }

    // The next dialog run is shown, its texts checked and it is closed; a
    // print preview opens its options dialog first.
    void InspectNextDialog()
    {
        ui().dialogs.push_back([this](QDialog* dialog) {
            dialog->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            m_cut << CutTexts(dialog);
            m_seen.insert(QString::fromLatin1(dialog->metaObject()->className()));
            if (auto* options = dialog->findChild<QPushButton*>(QStringLiteral("PREVIEW_OPTION"))) {
                InspectNextDialog();
                options->click();
            }
            return int(QDialog::Rejected);
        });
    }

    QTranslator m_catalogue;
    QStringList m_cut;
    std::set<QString> m_seen;
};

// The check itself: in each style, a group box title that reaches past the
// room between its insets (none in Fusion, a few pixels in Windows) is cut,
// even by fewer pixels than the inset.
TEST(TextPlaces, AGroupBoxTitleIsMeasuredAgainstTheRoomBetweenItsInsets)
{
    for (const char* name : {"Fusion", "Windows"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QLatin1String(name)));
        ASSERT_NE(style, nullptr);
        QDialog dialog;
        dialog.resize(300, 100);
        auto* group = new QGroupBox(QStringLiteral("Colours of every frame"), &dialog);
        group->setStyle(style.get());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const int inset = testgroup::TitleInset(group);
        if (std::string(name) == "Windows") {
            ASSERT_GT(inset, 2);
        }
        const int title = group->fontMetrics()
                              .boundingRect(QRect(0, 0, 1000, 20), Qt::AlignLeft | Qt::TextShowMnemonic, group->title())
                              .width();
        for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter}) {
            SCOPED_TRACE(int(alignment));
            group->setAlignment(alignment);
            group->setGeometry(10, 10, title + 2 * inset, 60);
            EXPECT_TRUE(CutTexts(&dialog).isEmpty()) << CutTexts(&dialog).join(QLatin1Char('\n')).toStdString();
            group->setGeometry(10, 10, title + 2 * inset - 2, 60);
            EXPECT_EQ(CutTexts(&dialog).size(), 1);
        }
    }
}

TEST_F(EnglishTexts, EveryDialogShowsTheWholeTextOfEachControl)
{
    const auto selectAll = [](COrvelCmd& c) { c.selectAll(); };
    const auto palette = [](COrvelCmd& c) { ConvertColorDepth(*c.document(), 16, nullptr, 0, 0); };
    const struct {
        int id;
        Prepare prepare;
    } commands[] = {
        {V::IdEditFill, nullptr},         {V::IdEditBorder, nullptr},      {V::IdEditShadow, selectAll},
        {V::IdEditEmboss, selectAll},     {V::IdImageBrightness, nullptr}, {V::IdImageLevel, nullptr},
        {V::IdImageColor, nullptr},       {V::IdImagePaperSize, nullptr},  {V::IdImageSize, nullptr},
        {V::IdImageMultiCrop, nullptr},   {V::IdImageRotate, nullptr},     {V::IdImageProp, nullptr},
        {V::IdImageMono, nullptr},        {V::IdImage16Color, nullptr},    {V::IdImage256Color, nullptr},
        {V::IdPaletteEdit, palette},      {V::IdFrameProperty, nullptr},   {V::IdFilePrintPreview, nullptr},
    };
    for (const auto& command : commands) {
        COrvelSubView* view = Window(command.prepare);
        InspectNextDialog();
        Trigger(view, command.id);
        EXPECT_TRUE(ui().dialogs.empty()) << command.id << " ran no dialog";
        ui().dialogs.clear();
    }

    // The application window's, the saves', the text tool's and the browser's.
    InspectNextDialog();
    m_window->slotFileNew();
    InspectNextDialog();
    m_window->slotHelpAbout();
    COrvelSubView* view = Window(nullptr);
    ui().fileNames.push_back(Path(QStringLiteral("picture.jpg")));
    InspectNextDialog();
    Trigger(view, V::IdFileSaveAs);
    InspectNextDialog();
    view->canvas()->runTextDialog();
    {
        CDlgOver over(view);
        const QString date = QDateTime(QDate(2024, 12, 30), QTime(23, 59, 58)).toString();
        over.setSource(QStringLiteral("/home/someone/Pictures/Holidays 2024/the beach at sunset.png"), date,
                       QStringLiteral("1234567"));
        over.setTarget(QStringLiteral("/home/someone/Pictures/Holidays 2024/copies/the beach at sunset.png"), date,
                       QStringLiteral("1234567"));
        InspectNextDialog();
        UiServices::instance().runDialog(&over);
    }
    {
        CDlgPrintOption sheet(view, "PrintOption", true);
        sheet.InitDialog();
        InspectNextDialog();
        UiServices::instance().runDialog(&sheet);
    }
    EXPECT_TRUE(ui().dialogs.empty());

    const std::set<QString> every = {
        "CDlgBorder",   "CDlgBright",   "CDlgColor",       "CDlgColorGraph", "CDlgFrameProp", "CDlgImageProp",
        "CDlgImageSize", "CDlgJpgOption", "CDlgLevel",     "CDlgMultiCrop",  "CDlgNewImage",  "CDlgOver",
        "CDlgPalEdit",  "CDlgPaperSize", "CDlgPreview",    "CDlgPrintOption", "CDlgRotate",   "CDlgSelectPal",
        "CDlgShadow",   "CDlgText",     "CMyAboutdlg",
    };
    EXPECT_EQ(m_seen, every);
    EXPECT_TRUE(m_cut.isEmpty()) << m_cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EnglishTexts, EveryWindowAndCabinetShowsTheWholeTextOfEachControl)
{
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QStringList cut = CutTexts(m_window.get());
    cut << CutCabinetTexts(m_window->leftBoard());
    cut << CutTexts(Window(nullptr));
    m_window->slotFileOpenThumb();
    auto* browser = m_window->findChild<CThumbnail*>();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
    cut << CutTexts(browser);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

// Each menu of the application window, of an image window (with and without
// an undo step, which renames the Undo item) and of the browser, their menu
// bars and their pop-up menus.
TEST_F(EnglishTexts, NoTwoItemsOfAMenuShareAMnemonic)
{
    COrvelSubView* view = Window(nullptr);
    m_window->slotFileOpenThumb();
    auto* browser = m_window->findChild<CThumbnail*>();
    ASSERT_NE(browser, nullptr);
    QStringList shared = SharedMnemonicsOf(m_window.get());
    shared << SharedMnemonicsOf(view) << SharedMnemonicsOf(browser);
    Trigger(view, V::IdImageHFlip);
    view->refreshCommands();
    ASSERT_TRUE(view->commands().action(V::IdEditUndo)->isEnabled());
    shared << SharedMnemonicsOf(view);
    EXPECT_TRUE(shared.isEmpty()) << shared.join(QLatin1Char('\n')).toStdString();

    // The items the user reaches by letter in the menus that had clashes.
    const struct {
        int menu;
        int item;
        QChar letter;
    } reached[] = {
        {V::MenuImage, V::IdImageMultiCrop, QLatin1Char('M')},
        {V::MenuImage, V::IdImageProp, QLatin1Char('I')},
        {V::MenuPalette, V::IdPaletteEdit, QLatin1Char('E')},
        {V::MenuPalette, V::IdPaletteWeb, QLatin1Char('B')},
        {V::MenuEdit, V::IdEditUndo, QLatin1Char('U')},
    };
    for (const auto& r : reached) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(view->commands().action(r.item)->text());
        ASSERT_FALSE(mnemonic.isEmpty()) << r.item;
        EXPECT_EQ(QChar(mnemonic[0].key()), r.letter) << r.item;
        EXPECT_TRUE(view->menu(r.menu)->actions().contains(view->commands().action(r.item))) << r.item;
    }
}

// The colour models read as their keys, with the letters as accelerators
// rather than mnemonics.
TEST_F(EnglishTexts, TheColourModelMenuShowsTheModelsAsTheyAre)
{
    QStringList texts;
    for (const QAction* a : m_window->leftBoard()->colorCabinet()->modelMenu()->actions())
        texts << a->text() + QLatin1Char('|') + a->shortcut().toString();
    EXPECT_EQ(texts, (QStringList{"RGB  |R", "CMYK  |C", "HSV  |H"}));
}

// Each coloured background item of the new image dialog is named after the
// colour drawn under its name: the name's hue lies within 15 degrees of the
// swatch's, and no two items share a name.
TEST_F(EnglishTexts, TheNewImageBackgroundsAreNamedAfterTheColoursDrawn)
{
    const std::map<QString, int> hueOfName = {
        {"Red", 0},           {"Brown", 28},    {"Ochre", 36},    {"Amber", 43},        {"Olive", 58},
        {"Yellow", 60},       {"Leaf green", 92}, {"Bright green", 120}, {"Green", 142}, {"Jade", 166},
        {"Cyan", 180},        {"Aqua", 185},    {"Azure", 201},   {"Royal blue", 214},  {"Blue", 240},
        {"Ultramarine", 252}, {"Indigo", 263},  {"Violet", 271},  {"Purple", 287},      {"Magenta", 300},
        {"Plum", 307},        {"Wine", 347},
    };
    CDlgNewImage dialog(nullptr, nullptr, 0, 0xFFFFFF);
    const auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("comboBox"));
    ASSERT_NE(combo, nullptr);
    std::set<QString> names;
    for (int i = 3; i <= 25; ++i) {
        const QString name = combo->itemData(i).toString();
        SCOPED_TRACE(testing::Message() << "item " << i << " " << name.toStdString());
        EXPECT_TRUE(names.insert(name).second);
        // The right end of the swatch, clear of the name drawn from the left.
        const QImage swatch = combo->itemIcon(i).pixmap(combo->iconSize()).toImage();
        const QColor drawn = swatch.pixelColor(swatch.width() - 1, swatch.height() / 2);
        if (name == QLatin1String("Black")) {
            EXPECT_EQ(drawn.value(), 0);
            continue;
        }
        const auto hue = hueOfName.find(name);
        ASSERT_NE(hue, hueOfName.end());
        ASSERT_GE(drawn.hsvHue(), 0);
        const int apart = std::abs(drawn.hsvHue() - hue->second);
        EXPECT_LE(std::min(apart, 360 - apart), 15) << "drawn hue " << drawn.hsvHue();
    }
}
