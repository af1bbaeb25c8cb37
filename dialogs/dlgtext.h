#pragma once
// The text tool's dialog: a font chosen as family, style and size from a
// font list in X logical font description form, italic, and one line of
// text. Family row, size row and italic are remembered in the settings
// section "TextFontStyle"; the owner keeps the text.

#include "dialogs/fonttables.h"

#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDlgText : public QDialog {
    Q_OBJECT
public:
    // Lists the font families the toolkit draws text with.
    explicit CDlgText(QWidget* parent = nullptr, const char* name = nullptr);
    // Lists the given font names (X logical font descriptions) instead.
    explicit CDlgText(const QStringList& fontNames, QWidget* parent = nullptr, const char* name = nullptr);

    // After the owner set the text; returns 1.
    int InitDialog();

    // In: set by the owner before InitDialog. Out: the typed text at OK.
    QString text;
    // The application font until OK builds the chosen one.
    QFont font;

public slots:
    void OnOk();
    void OnHelp();
    // Rows of the family, style and size lists.
    void SetFontStyle(int row);
    void SetFontSize(int row);
    void SetFontSizeSelect(int row);

private:
    void ListServerFonts(const QStringList& names);
    // Makes the row current without the list's signal, then runs the slot
    // once, also when the row was current already.
    void SelectRow(QListWidget* list, int row, void (CDlgText::*slot)(int));
    // OK needs a family and a size.
    bool FontChosen() const;
    void UpdateOkButton();

    CFontTables m_tables;
    std::vector<CFontTables::Style> m_styles;
    QLabel* m_shownFamily;
    QLabel* m_shownStyle;
    QLabel* m_shownSize;
    QListWidget* m_families;
    QListWidget* m_styleList;
    QListWidget* m_sizes;
    QCheckBox* m_italic;
    QLineEdit* m_text;
    QPushButton* m_ok;
};
