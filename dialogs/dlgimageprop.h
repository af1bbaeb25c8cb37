#pragma once
// The image property dialog: the image's description, whether its animation
// loops and how often, and its frame count (shown only).

#include <QDialog>
#include <QString>
#include <vector>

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
    // Follows each edit of the editor's text.
    void TrackEdit(int position, int removed, int added);

    // The editor's text as it holds it (blocks joined by paragraph
    // separators), and for each of its characters what it stands for in the
    // description: the given characters, or the character typed.
    QString m_held;
    std::vector<QString> m_origins;
    // Whether the text was edited since the dialog was filled: left as
    // shown, the description stays as given.
    bool m_edited = false;
};
