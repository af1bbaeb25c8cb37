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

// What a character typed into the editor stands for: a break typed, by
// Return or Shift+Return, is a line break; every other character is itself.
QString Typed(QChar held)
{
    if (held == QChar::ParagraphSeparator || held == QChar::LineSeparator)
        return QStringLiteral("\n");
    return QString(held);
}

// For each character the editor holds once filled with given, the
// characters of given it stands for: the editor holds each break ("\r\n",
// "\r", "\n" or a paragraph separator) as one block break, every other
// character as itself. Empty when the two do not line up.
std::vector<QString> GivenOrigins(const QString& given, const QString& held)
{
    std::vector<QString> origins;
    origins.reserve(size_t(held.size()));
    qsizetype i = 0;
    for (const QChar h : held) {
        if (i >= given.size())
            return {};
        qsizetype length = 1;
        if (h == QChar::ParagraphSeparator && given[i] == u'\r' && i + 1 < given.size() && given[i + 1] == u'\n')
            length = 2;
        else if (h != given[i]
                 && !(h == QChar::ParagraphSeparator
                      && (given[i] == u'\r' || given[i] == u'\n' || given[i] == QChar::ParagraphSeparator)))
            return {};
        origins.push_back(given.mid(i, length));
        i += length;
    }
    if (i != given.size())
        return {};
    return origins;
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
    m_held = m_description->document()->toRawText();
    m_origins = GivenOrigins(description, m_held);
    if (m_origins.empty()) {
        for (const QChar h : m_held)
            m_origins.push_back(Typed(h));
    }
    m_edited = false;
    connect(m_description->document(), &QTextDocument::contentsChange, this, &CDlgImageProp::TrackEdit,
            Qt::UniqueConnection);
    m_frameCount->setText(frameCountText);
    m_loop->setChecked(loopOn != 0);
    m_loopCount->setText(QString::number(loopCount));
}

void CDlgImageProp::OnOk()
{
    // The description becomes the editor's text as it holds it, each
    // character kept standing for what it was given and each one typed for
    // itself (a break typed is a line break): its plain text would make
    // spaces of no-break spaces and one kind of break of every break. Left
    // as shown, it keeps what it was given; an emptied editor clears it.
    if (m_edited) {
        QString text;
        for (const QString& origin : m_origins)
            text += origin;
        description = text;
    }
    loopOn = m_loop->isChecked() ? 1 : 0;
    // Text that is no int counts as 0; a number is held within the 16 bits
    // the engine keeps, never wrapped.
    bool ok = false;
    const int count = m_loopCount->text().toInt(&ok);
    loopCount = ok ? std::clamp(count, 0, kMaxLoopCount) : 0;
    accept();
}

void CDlgImageProp::TrackEdit(int position, int removed, int)
{
    // The change as the editor reports it, narrowed to the characters that
    // differ: what is left as it was keeps the characters it stands for.
    const QString held = m_description->document()->toRawText();
    const qsizetype from = std::clamp<qsizetype>(position, 0, m_held.size());
    qsizetype oldEnd = std::clamp<qsizetype>(position + qsizetype(removed), from, m_held.size());
    qsizetype newEnd = std::clamp<qsizetype>(oldEnd + (held.size() - m_held.size()), from, held.size());
    qsizetype start = from;
    while (start < oldEnd && start < newEnd && m_held[start] == held[start])
        ++start;
    while (oldEnd > start && newEnd > start && m_held[oldEnd - 1] == held[newEnd - 1]) {
        --oldEnd;
        --newEnd;
    }
    if (qsizetype(m_origins.size()) != m_held.size() || (start == oldEnd && start == newEnd && held == m_held)) {
        m_held = held;
        return;
    }
    std::vector<QString> typed;
    for (qsizetype i = start; i < newEnd; ++i)
        typed.push_back(Typed(held[i]));
    m_origins.erase(m_origins.begin() + start, m_origins.begin() + oldEnd);
    m_origins.insert(m_origins.begin() + start, typed.begin(), typed.end());
    m_held = held;
    m_edited = true;
}

void CDlgImageProp::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#imageprop"));
}
