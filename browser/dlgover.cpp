/*
 * Builds the fixed-layout dialog a paste shows when it meets an existing file: translated
 * captions, six empty value labels that setSource and setTarget fill, and a row of five buttons.
 * Each button's slot stores its Result through answer() and accepts the dialog, so the caller
 * reads result() once exec() returns.
 */
#include "browser/dlgover.h"

#include "controls/dialogparts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Looks a key up at run time in the COrvelMainWindow context; the QT_TRANSLATE_NOOP wrappers below
// only mark the same keys for extraction, so both must name the same context.
QString Text(const char* key)
{
    return QCoreApplication::translate("COrvelMainWindow", key);
}

// Wraps the QRect form of AddLabel with left alignment; only the value labels are given an object
// name, so only they can be found by name.
QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y, int w, int h, const char* name = nullptr)
{
    QLabel* label = AddLabel(parent, text, QRect(x, y, w, h), Qt::AlignLeft);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

CDlgOver::CDlgOver(QWidget* parent) : QDialog(parent)
{
    SetUpDialog(this, nullptr, Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "ZARNE")), {540, 172});
    // Fetched once and shown in both the source row and the target row.
    const QString date = Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "FDATE"));
    const QString size = Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "DSIZE"));
    AddLabel(this, Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "EXIST")), 12, 9, 448, 28);
    AddLabel(this, Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "OFILE")), 12, 44, 63, 14);
    m_sourcePath = AddLabel(this, QString(), 77, 44, 318, 14, "SOURCEPATH");
    AddLabel(this, date, 32, 61, 63, 14);
    m_sourceDate = AddLabel(this, QString(), 99, 61, 180, 14, "SOURCEDATE");
    AddLabel(this, size, 280, 61, 39, 14);
    m_sourceSize = AddLabel(this, QString(), 313, 61, 72, 14, "SOURCESIZE");
    AddLabel(this, Text(QT_TRANSLATE_NOOP("COrvelMainWindow", "NFILE")), 12, 84, 72, 14);
    m_targetPath = AddLabel(this, QString(), 86, 84, 318, 14, "TARGETPATH");
    AddLabel(this, date, 32, 100, 63, 14);
    m_targetDate = AddLabel(this, QString(), 99, 100, 180, 14, "TARGETDATE");
    AddLabel(this, size, 280, 100, 39, 14);
    m_targetSize = AddLabel(this, QString(), 313, 100, 72, 14, "TARGETSIZE");

    // One row per button: object name, translation key, x and slot. All share y 142 and an 81 by
    // 28 size, so x alone spaces them 92 or 93 pixels apart.
    const struct {
        const char* name;
        const char* key;
        int x;
        void (CDlgOver::*slot)();
    } buttons[] = {
        {"OVERBUTTON", QT_TRANSLATE_NOOP("COrvelMainWindow", "OVERWRITE"), 10, &CDlgOver::OnOver},
        {"OVERALLBUTTON", QT_TRANSLATE_NOOP("COrvelMainWindow", "OVERWRITEALL"), 102, &CDlgOver::OnOverall},
        {"SKIPBUTTON", QT_TRANSLATE_NOOP("COrvelMainWindow", "JUMP"), 194, &CDlgOver::OnSkip},
        {"SKIPALLBUTTON", QT_TRANSLATE_NOOP("COrvelMainWindow", "JUMPALL"), 286, &CDlgOver::OnSkipall},
        {"CANCELBUTTON", QT_TRANSLATE_NOOP("COrvelMainWindow", "STOP"), 379, &CDlgOver::CanCel},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(Text(b.key), this);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(b.x, 142, 81, 28);
        connect(button, &QPushButton::clicked, this, b.slot);
    }
}

void CDlgOver::setSource(const QString& path, const QString& date, const QString& size)
{
    m_sourcePath->setText(path);
    m_sourceDate->setText(date);
    m_sourceSize->setText(size);
}

void CDlgOver::setTarget(const QString& path, const QString& date, const QString& size)
{
    m_targetPath->setText(path);
    m_targetDate->setText(date);
    m_targetSize->setText(size);
}

// Every button, Stop included, ends in accept(), so exec() returns Accepted for all five and only
// result() tells them apart; closing by Escape rejects and leaves m_result as it was, Overwrite if
// no button was pressed.
void CDlgOver::answer(int result)
{
    m_result = result;
    accept();
}

void CDlgOver::OnOver() { answer(Overwrite); }
void CDlgOver::OnOverall() { answer(OverwriteAll); }
void CDlgOver::OnSkip() { answer(Skip); }
void CDlgOver::OnSkipall() { answer(SkipAll); }
void CDlgOver::CanCel() { answer(Stop); }
