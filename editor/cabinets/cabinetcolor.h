#pragma once
// The colour cabinet: one colour picker that keeps the editor state's
// foreground and background colours and colour model in step, and a
// right-click menu of the colour models. A colour chosen in the picker goes
// to the editor state and the active image window; a palette or a picked
// colour from elsewhere goes to the picker.

#include "editor/cabinets/cabinetwidget.h"

#include <cstdint>

class CPickColor;
class QAction;
class QMenu;

class CCabinetColor : public CCabinetWidget {
    Q_OBJECT
public:
    static constexpr int kPickerId = 261;

    // rect is inclusive.
    CCabinetColor(QWidget* parent, unsigned id, bool expanded, const QRect& rect);
    ~CCabinetColor() override;

    // Takes the model and colours from the editor state (true) or gives the
    // colours back as colour words (false).
    void syncWithEditorState(bool load);
    // The active image's palette: entries blue, green, red, 0; none for a true-colour image.
    void setPalette(int count, const uint8_t* entries, bool grey);
    // A colour picked from an image goes to the side being edited.
    void setEditedColor(uint32_t color);
    // The shown foreground (true) or background colour word.
    uint32_t getColor(bool foreground) const;
    void swapColors();

    CPickColor* picker() const { return m_picker; }
    QMenu* modelMenu() const { return m_modelMenu; }

    void layoutContent() override;
    int cabinetHeight(const QRect& column) const override;
    void showOptionsMenu(const QPoint& pos) override;
    void loadSettings(bool load) override;
    virtual void setPickerCompact(bool compact);

public slots:
    void OnChangeColor(quint32 fore, quint32 back);
    void OnOptionRgb();
    void OnOptionCmyk();
    void OnOptionHsv();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseModel(int model);

    CPickColor* m_picker = nullptr;
    QMenu* m_modelMenu = nullptr;
    QAction* m_modelActions[3] = {};
};
