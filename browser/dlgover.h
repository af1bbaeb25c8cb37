#pragma once
// The question a paste asks before it replaces an existing file: the source
// and the target with their dates and sizes, and five answers.

#include <QDialog>

class QLabel;

class CDlgOver : public QDialog {
    Q_OBJECT
public:
    enum Result { Overwrite = 1, OverwriteAll = 2, Skip = 3, SkipAll = 4, Stop = 5 };

    explicit CDlgOver(QWidget* parent);

    void setSource(const QString& path, const QString& date, const QString& size);
    void setTarget(const QString& path, const QString& date, const QString& size);
    // The answer; Overwrite until a button is pressed.
    int result() const { return m_result; }

public slots:
    void OnOverall();
    void OnSkip();
    void OnSkipall();
    void OnOver();
    void CanCel();

private:
    void answer(int result);

    int m_result = Overwrite;
    QLabel* m_sourcePath = nullptr;
    QLabel* m_sourceDate = nullptr;
    QLabel* m_sourceSize = nullptr;
    QLabel* m_targetPath = nullptr;
    QLabel* m_targetDate = nullptr;
    QLabel* m_targetSize = nullptr;
};
