/*
 * Hosts the colour picker in a cabinet and keeps the editor state's foreground and background
 * colours in step with it, with a pop-up menu that switches the picker between the RGB, CMYK and
 * HSV models. Picker changes arrive through OnChangeColor, which writes to the editor state only
 * when a colour differs and then updates the brush. While the menu is open, eventFilter answers
 * the R, C and H letters.
 */
#include "editor/cabinets/cabinetcolor.h"

#include "controls/pickcolor.h"
#include "editor/mainedit.h"
#include "editor/mainwindow.h"
#include "foundation/core/colormodels.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace {
constexpr int kCompactHeight = 100;
constexpr int kExpandedHeight = 175;
} // namespace

CCabinetColor::CCabinetColor(QWidget* parent, unsigned id, bool expanded, const QRect& rect)
    : CCabinetWidget(parent, id, expanded, rect)
{
    // The placement here is provisional; layoutContent at the end of the constructor sets the
    // picker's real geometry.
    m_picker = new CPickColor(this, kPickerId, QRect(QPoint(3, 20), QPoint(152, 99)));
    m_picker->setCompact(isCompact());
    if (g_mainEdit)
        m_picker->setSharedPictures(&g_mainEdit->m_pickerPictures);
    connect(m_picker, &CPickColor::ChangeColor, this, &CCabinetColor::OnChangeColor);

    m_modelMenu = new QMenu(this);
    m_modelActions[CPickColor::ModelRgb] = m_modelMenu->addAction(tr("RGB  "), this, &CCabinetColor::OnOptionRgb);
    m_modelActions[CPickColor::ModelCmyk] = m_modelMenu->addAction(tr("CMYK  "), this, &CCabinetColor::OnOptionCmyk);
    m_modelActions[CPickColor::ModelHsv] = m_modelMenu->addAction(tr("HSV  "), this, &CCabinetColor::OnOptionHsv);
    const Qt::Key letters[3] = {Qt::Key_R, Qt::Key_C, Qt::Key_H};
    for (int model = 0; model < 3; ++model) {
        // An action's data is its model number, the same as its index in m_modelActions.
        m_modelActions[model]->setData(model);
        m_modelActions[model]->setCheckable(true);
        // The letter is the item's own key while the menu is open (eventFilter),
        // never a key of the whole window.
        m_modelActions[model]->setShortcut(QKeySequence(letters[model]));
        m_modelActions[model]->setShortcutContext(Qt::WidgetShortcut);
    }
    m_modelMenu->installEventFilter(this);
    layoutContent();
}

CCabinetColor::~CCabinetColor() = default;

// Loading copies the model and both colours into the picker; otherwise the picker's asked colours
// go back to the editor state.
void CCabinetColor::syncWithEditorState(bool load)
{
    if (!g_mainEdit)
        return;
    if (load) {
        m_picker->SetColorModel(g_mainEdit->m_colorModel, false);
        m_picker->SetColors(g_mainEdit->GetForeColor(), g_mainEdit->GetBackColor());
    } else {
        // Words, never palette indexes: the next run may have no palette.
        g_mainEdit->SetForeColor(m_picker->foreground().asked);
        g_mainEdit->SetBackColor(m_picker->background().asked);
    }
}

void CCabinetColor::loadSettings(bool load)
{
    syncWithEditorState(load);
}

// After a new palette the editor state takes the picker's values rather than the asked colours.
void CCabinetColor::setPalette(int count, const uint8_t* entries, bool grey)
{
    m_picker->SetPalette(count, entries, grey, true);
    if (g_mainEdit) {
        g_mainEdit->SetForeColor(m_picker->foreground().value);
        g_mainEdit->SetBackColor(m_picker->background().value);
    }
}

// Sets the picker's current colour from the word's channels, then passes both colours on as a
// picker change would.
void CCabinetColor::setEditedColor(uint32_t color)
{
    m_picker->SetCurrentRgb(ColorWordRed(color), ColorWordGreen(color), ColorWordBlue(color));
    OnChangeColor(m_picker->foreground().value, m_picker->background().value);
}

// Returns the shown form of the colour, not its value or asked form.
uint32_t CCabinetColor::getColor(bool foreground) const
{
    return foreground ? m_picker->foreground().shown : m_picker->background().shown;
}

void CCabinetColor::swapColors()
{
    m_picker->SwapColors();
}

// An unchanged pair is dropped, so setting the same colours again does not rebuild the brush.
void CCabinetColor::OnChangeColor(quint32 fore, quint32 back)
{
    if (!g_mainEdit || (fore == g_mainEdit->GetForeColor() && back == g_mainEdit->GetBackColor()))
        return;
    g_mainEdit->SetForeColor(fore);
    g_mainEdit->SetBackColor(back);
    g_mainEdit->UpdateBrush();
}

// The model goes to the editor state before the picker switches, then the information cabinet is
// refreshed.
void CCabinetColor::chooseModel(int model)
{
    if (g_mainEdit)
        g_mainEdit->m_colorModel = model;
    m_picker->SetColorModel(model, true);
    // The information cabinet's read-outs follow the model.
    if (g_mainWindow)
        g_mainWindow->updateInfoCabinet();
}

void CCabinetColor::OnOptionRgb() { chooseModel(CPickColor::ModelRgb); }
void CCabinetColor::OnOptionCmyk() { chooseModel(CPickColor::ModelCmyk); }
void CCabinetColor::OnOptionHsv() { chooseModel(CPickColor::ModelHsv); }

void CCabinetColor::layoutContent()
{
    if (m_picker)
        m_picker->setGeometry(QRect(QPoint(5, 21), QPoint(width() - 6, height() - 7)));
}

int CCabinetColor::cabinetHeight(const QRect&) const
{
    if (!isExpanded())
        return kCollapsedHeight;
    // Height depends on expanded and compact state only; the column is not used.
    return isCompact() ? kCompactHeight : kExpandedHeight;
}

// The check mark follows the editor state's model, or the picker's without an editor state; the
// menu opens at pos mapped to the screen.
void CCabinetColor::showOptionsMenu(const QPoint& pos)
{
    const int model = g_mainEdit ? g_mainEdit->m_colorModel : m_picker->colorModel();
    for (int i = 0; i < 3; ++i)
        m_modelActions[i]->setChecked(i == model);
    m_modelMenu->popup(mapToGlobal(pos));
}

// A pop-up menu takes no shortcuts of its items: the open menu answers their letters itself.
bool CCabinetColor::eventFilter(QObject* watched, QEvent* event)
{
    // A key press equal to an item's letter hides the menu, triggers that item and is consumed;
    // any other event goes on to the base filter.
    if (watched == m_modelMenu && event->type() == QEvent::KeyPress) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (QAction* action : m_modelActions) {
            if (action->shortcut() == pressed) {
                m_modelMenu->hide();
                action->trigger();
                return true;
            }
        }
    }
    return CCabinetWidget::eventFilter(watched, event);
}

// Cabinet and picker compactness change together, and cabinetHeight picks 100 or 175 from it.
void CCabinetColor::setPickerCompact(bool compact)
{
    setCompact(compact);
    m_picker->setCompact(compact);
}
