/*
 * The text tool's dialog picks a font through three chained lists: a family row fills the style
 * list and selects its first style, and a style row fills the size list and selects its first
 * size. Boxed labels above the lists echo each choice, and it is the labels, not the lists, that
 * the OK check and the built font read. InitDialog restores the remembered family row, size row
 * and italic flag; OnOk builds the QFont and writes those three back.
 */
#include "dialogs/dlgtext.h"

#include "controls/dialogparts.h"
#include "engine/fontservice.h"
#include "foundation/core/settings.h"
#include "foundation/ui/helplauncher.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QString kSection = QStringLiteral("TextFontStyle");
// Size row used when none is remembered; in the fixed iso8859-1 list (8, 9, 10, 11, 12, ...) row 4
// is 12 points.
constexpr int kDefaultSizeRow = 4;
constexpr int kMaxTextLength = 32767;

QString RowText(const QListWidget* list, int row)
{
    const QListWidgetItem* item = list->item(row);
    // Out-of-range rows, including -1 for no current row, give an empty string, so a cleared list
    // empties its label.
    return item ? item->text() : QString();
}

// The box above a list shows its choice whole: a long family name takes a
// smaller font rather than losing letters.
void ShowChoice(QLabel* label, const QString& text)
{
    label->setText(text);
    FitLabelFont(label);
}

} // namespace

// Text is drawn through the toolkit, under X as elsewhere: the families it
// can draw are the ones offered.
CDlgText::CDlgText(QWidget* parent, const char* name) : CDlgText(FontService::XlfdFontNames(), parent, name) {}

CDlgText::CDlgText(const QStringList& fontNames, QWidget* parent, const char* name)
    : QDialog(parent), m_shownFamily(new QLabel(this)), m_shownStyle(new QLabel(this)),
      m_shownSize(new QLabel(this)), m_families(new QListWidget(this)), m_styleList(new QListWidget(this)),
      m_sizes(new QListWidget(this)), m_italic(new QCheckBox(tr("ITALIC"), this)), m_text(new QLineEdit(this))
{
    SetUpDialog(this, name, tr("TEXT"), {377, 334});

    const auto caption = [this](const QString& text, const QRect& geometry) {
        auto* label = new QLabel(text, this);
        label->setGeometry(geometry);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        FitLabelFont(label);
    };
    caption(tr("FT_NAME"), QRect(10, 5, 136, 17));
    caption(tr("FT_STYLE"), QRect(180, 5, 97, 17));
    caption(tr("FT_SIZE"), QRect(290, 5, 70, 17));

    const auto shown = [](QLabel* label, const char* objectName, const QRect& geometry) {
        label->setObjectName(QString::fromLatin1(objectName));
        label->setGeometry(geometry);
        label->setFrameStyle(QFrame::Box | QFrame::Raised);
    };
    shown(m_shownFamily, "FAMILYLABEL", QRect(10, 25, 160, 20));
    shown(m_shownStyle, "STYLELABEL", QRect(180, 25, 100, 20));
    shown(m_shownSize, "SIZELABEL", QRect(290, 25, 70, 20));

    m_families->setObjectName(QStringLiteral("FAMILYLIST"));
    m_families->setGeometry(10, 50, 160, 200);
    m_styleList->setObjectName(QStringLiteral("STYLELIST"));
    m_styleList->setGeometry(180, 50, 100, 200);
    m_sizes->setObjectName(QStringLiteral("SIZELIST"));
    m_sizes->setGeometry(290, 50, 70, 200);

    m_italic->setObjectName(QStringLiteral("ITALICCHECK"));
    m_italic->setGeometry(10, 258, 350, 15);
    m_text->setObjectName(QStringLiteral("TEXTEDIT"));
    m_text->setGeometry(10, 275, 350, 20);
    m_text->setMaxLength(kMaxTextLength);

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 136, {303, 303, 303}, 74);
    buttons.cancel->move(210, 303);
    buttons.help->move(284, 303);
    m_ok = buttons.ok;

    connect(buttons.ok, &QPushButton::clicked, this, &CDlgText::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgText::OnHelp);
    // Clicks reach the slots through these signals; selections made in code go through SelectRow,
    // which blocks the signal and calls the slot itself, so each step of the chain runs once.
    connect(m_families, &QListWidget::currentRowChanged, this, &CDlgText::SetFontStyle);
    connect(m_styleList, &QListWidget::currentRowChanged, this, &CDlgText::SetFontSize);
    connect(m_sizes, &QListWidget::currentRowChanged, this, &CDlgText::SetFontSizeSelect);

    ListServerFonts(fontNames);
    UpdateOkButton();
}

void CDlgText::ListServerFonts(const QStringList& names)
{
    // Called once from the constructor: the family list is appended to, not cleared, and its rows
    // follow the order of Families().
    m_tables = CFontTables(names);
    m_families->addItems(m_tables.Families());
}

void CDlgText::SelectRow(QListWidget* list, int row, void (CDlgText::*slot)(int))
{
    {
        // The blocker covers only setCurrentRow; the slot then runs unblocked. A row of -1 clears
        // the selection and SetFontStyle(-1) reads an empty family, finds no styles and leaves
        // every list empty.
        const QSignalBlocker blocker(list);
        list->setCurrentRow(row);
    }
    (this->*slot)(row);
}

void CDlgText::SetFontStyle(int row)
{
    {
        // Both lists are cleared with their signals held, so clearing does not run SetFontSize or
        // SetFontSizeSelect with row -1 half way through the refill.
        const QSignalBlocker styles(m_styleList);
        const QSignalBlocker sizes(m_sizes);
        m_styleList->clear();
        m_sizes->clear();
    }
    m_shownStyle->clear();
    m_shownSize->clear();
    const QString family = RowText(m_families, row);
    ShowChoice(m_shownFamily, family);
    // m_styles stays parallel to the style list's rows; SetFontSize and OnOk index it by row.
    m_styles = m_tables.Styles(family);
    for (const CFontTables::Style& style : m_styles)
        m_styleList->addItem(style.text);
    if (!m_styles.empty())
        SelectRow(m_styleList, 0, &CDlgText::SetFontSize);
    UpdateOkButton();
}

void CDlgText::SetFontSize(int row)
{
    m_shownSize->clear();
    {
        const QSignalBlocker sizes(m_sizes);
        m_sizes->clear();
    }
    ShowChoice(m_shownStyle, RowText(m_styleList, row));
    if (row >= 0 && size_t(row) < m_styles.size()) {
        // The family is read back from the label, whose text is the shown name with any ".." or
        // "(foundry)" suffix, the same key the tables were built with.
        m_sizes->addItems(m_tables.Sizes(m_shownFamily->text(), m_styles[size_t(row)]));
        if (m_sizes->count() > 0)
            SelectRow(m_sizes, 0, &CDlgText::SetFontSizeSelect);
    }
    UpdateOkButton();
}

void CDlgText::SetFontSizeSelect(int row)
{
    ShowChoice(m_shownSize, RowText(m_sizes, row));
    UpdateOkButton();
}

bool CDlgText::FontChosen() const
{
    // An empty size label converts to 0; "fixed(misc)" with size "12" passes, as its bare family
    // is "fixed".
    return !CFontTables::BareFamily(m_shownFamily->text()).isEmpty() && m_shownSize->text().toUInt() > 0;
}

void CDlgText::UpdateOkButton()
{
    m_ok->setEnabled(FontChosen());
}

int CDlgText::InitDialog()
{
    // Rows, not names, are remembered, so a changed font list restores whatever family now sits at
    // that row; the style is not remembered and the first one is taken.
    const int family = ReadSettingInt(kSection, QStringLiteral("nFamily"), 0);
    const int size = ReadSettingInt(kSection, QStringLiteral("Size"), kDefaultSizeRow);
    const int italic = ReadSettingInt(kSection, QStringLiteral("Italic"), 0);
    SelectRow(m_families, family >= 0 && family < m_families->count() ? family : -1, &CDlgText::SetFontStyle);
    // Checked against the size list just filled: with the default row 4 and a style offering three
    // sizes, the first size stays chosen.
    if (size >= 0 && size < m_sizes->count())
        SelectRow(m_sizes, size, &CDlgText::SetFontSizeSelect);
    m_italic->setChecked(italic != 0);
    m_text->setText(text);
    return 1;
}

void CDlgText::OnOk()
{
    // A font of no family or of size 0 is no font to draw with.
    if (!FontChosen())
        return;
    text = m_text->text();
    const int styleRow = m_styleList->currentRow();
    // No current style gives an empty weight name, which FontWeightOfName turns into normal
    // weight.
    const QString weight =
        styleRow >= 0 && size_t(styleRow) < m_styles.size() ? m_styles[size_t(styleRow)].weight : QString();
    // The shown suffix is stripped first, e.g. "fixed.." becomes "fixed"; the size label's whole
    // points become the point size.
    font = QFont(FontService::FamilyOfXlfdField(CFontTables::BareFamily(m_shownFamily->text())),
                 int(m_shownSize->text().toUInt()),
                 FontWeightOfName(weight), m_italic->isChecked());
    // Written only on an accepted OK; cancelling keeps the remembered rows.
    WriteSettingInt(kSection, QStringLiteral("nFamily"), m_families->currentRow());
    WriteSettingInt(kSection, QStringLiteral("Size"), m_sizes->currentRow());
    WriteSettingInt(kSection, QStringLiteral("Italic"), m_italic->isChecked() ? 1 : 0);
    accept();
}

void CDlgText::OnHelp()
{
    showHelp(QStringLiteral("draw07.htm?#text"));
}
