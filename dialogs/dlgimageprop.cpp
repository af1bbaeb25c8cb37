#include "dialogs/dlgimageprop.h"

#include "controls/dialogparts.h"
#include "foundation/ui/helplauncher.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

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
    m_shownDescription = m_description->toPlainText();
    m_frameCount->setText(frameCountText);
    m_loop->setChecked(loopOn != 0);
    m_loopCount->setText(QString::number(loopCount));
}

void CDlgImageProp::OnOk()
{
    // The editor shows any line break as a plain one and a no-break space as
    // a space: a description left as shown keeps its characters. An emptied
    // editor clears it.
    const QString typed = m_description->toPlainText();
    if (typed != m_shownDescription)
        description = typed;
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
