#pragma once
// The image property dialog: the image's description, whether its animation
// loops and how often, and its frame count (shown only).

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CDlgImageProp : public QDialog {
    Q_OBJECT
public:
    // The engine keeps the loop count in 16 bits.
    static constexpr int kMaxLoopCount = 65535;

    explicit CDlgImageProp(QWidget* parent = nullptr, const char* name = nullptr);
    ~CDlgImageProp() override;

    // After the owner filled the fields, before the run.
    void InitDialog();

    // In and out: read after OK.
    QString description;
    // Shown only.
    QString frameCountText;
    int loopOn = 0;
    int loopCount = 0;

public slots:
    void OnOk();
    void OnHelp();

private:
    QPlainTextEdit* m_description;
    QCheckBox* m_loop;
    QLineEdit* m_loopCount;
    QLabel* m_frameCount;
    // The editor's text once filled, as it holds it (blocks joined by
    // paragraph separators).
    QString m_shownText;
};
