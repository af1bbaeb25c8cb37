#include "dialogs/dlgimageprop.h"

#include "controls/dialogparts.h"
#include "foundation/ui/helplauncher.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace {

// Where each character of the editor's text begins in the text it was
// filled with, and where that text ends: the editor holds every character
// as given, but makes one block break of "\r\n".
std::vector<qsizetype> HeldStarts(const QString& given)
{
    std::vector<qsizetype> starts;
    for (qsizetype i = 0; i < given.size(); ++i) {
        starts.push_back(i);
        if (given[i] == u'\r' && i + 1 < given.size() && given[i + 1] == u'\n')
            ++i;
    }
    starts.push_back(given.size());
    return starts;
}

// What was typed, as the description holds it: a block break typed is a
// line break; every other character stays the one typed.
QString TypedText(QString held)
{
    return held.replace(QChar::ParagraphSeparator, u'\n');
}

// The given text after an edit that turned the editor's text from shown
// into held: the start and end the edit left keep the given characters
// they stand for (the editor holds each break of the text, whatever
// character made it, as one block break); between them is what was typed.
QString EditedText(const QString& given, const QString& shown, const QString& held)
{
    const std::vector<qsizetype> starts = HeldStarts(given);
    if (qsizetype(starts.size()) != shown.size() + 1)
        return TypedText(held);
    qsizetype head = 0;
    while (head < shown.size() && head < held.size() && held[head] == shown[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shown.size() - head && tail < held.size() - head
           && held[held.size() - 1 - tail] == shown[shown.size() - 1 - tail])
        ++tail;
    return given.left(starts[size_t(head)]) + TypedText(held.mid(head, held.size() - head - tail))
           + given.mid(starts[size_t(shown.size() - tail)]);
}

} // namespace

CDlgImageProp::CDlgImageProp(QWidget* parent, const char* name)
    : QDialog(parent), m_description(new QPlainTextEdit(this)),
      m_loop(new QCheckBox(QCoreApplication::translate("COrvelMainWindow", "DLGANI"), this)),
      m_loopCount(AddEdit(this, "ANIMATION_LOOP", QRect(90, 86, 72, 19)))
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "IPROPERTY"), {394, 138});

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "IEXP"), QRect(12, 14, 72, 14), Qt::AlignRight);
    m_description->setObjectName(QStringLiteral("IMAGEDESC"));
    m_description->setGeometry(90, 9, 198, 50);
    m_loop->setObjectName(QStringLiteral("LOOPCHECK"));
    m_loop->setGeometry(90, 65, 190, 22);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "REPEAT"), QRect(12, 91, 72, 14),
               Qt::AlignRight);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "REPEAT2"), QRect(167, 91, 126, 14),
               Qt::AlignLeft);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "FRAMENUM"), QRect(12, 112, 72, 14),
               Qt::AlignRight);
    m_frameCount = AddLabel(this, QStringLiteral("0"), QRect(90, 112, 72, 14), Qt::AlignLeft, "FRAMECOUNT");

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 300, {9, 37, 68});
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgImageProp::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgImageProp::OnHelp);
}

CDlgImageProp::~CDlgImageProp() = default;

void CDlgImageProp::InitDialog()
{
    m_description->setPlainText(description);
    m_shownText = m_description->document()->toRawText();
    m_frameCount->setText(frameCountText);
    m_loop->setChecked(loopOn != 0);
    m_loopCount->setText(QString::number(loopCount));
}

void CDlgImageProp::OnOk()
{
    // The description becomes the editor's text as it holds it: its plain
    // text would make spaces of no-break spaces and line breaks of the other
    // separators. Left as shown, it keeps what it was given; an emptied
    // editor clears it.
    const QString held = m_description->document()->toRawText();
    if (held != m_shownText)
        description = EditedText(description, m_shownText, held);
    loopOn = m_loop->isChecked() ? 1 : 0;
    // Text that is no int counts as 0; a number is held within the 16 bits
    // the engine keeps, never wrapped.
    bool ok = false;
    const int count = m_loopCount->text().toInt(&ok);
    loopCount = ok ? std::clamp(count, 0, kMaxLoopCount) : 0;
    accept();
}

void CDlgImageProp::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#imageprop"));
}
