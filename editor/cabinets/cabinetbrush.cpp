/*
 * Runs the tool cabinet: choosing a tool refills the options grid with that tool's cells, shows
 * only the controls ToolControls gives for it, and stacks them top to bottom. Three tool numbers
 * are kept: the current tool the grid shows, the previous one for PreviousTool requests, and the
 * effective tool sent to the editor state, which under selection is the chosen selection kind.
 * Clicks on all three grids go through OnSelectIconList, which sorts them by id range, while
 * slider moves go straight into the editor state. Without an editor state the slider handler does
 * nothing, but the icon handler still changes the cabinet's own state.
 */
#include "editor/cabinets/cabinetbrush.h"

#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "editor/cabinets/brushshape.h"
#include "editor/cabinets/tooltable.h"
#include "editor/mainedit.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

constexpr uint32_t kToolStyle = 0x570;
constexpr uint32_t kOptionStyle = 0x5F0;
constexpr uint32_t kZoomStyle = 0x5D0;
constexpr uint32_t kFillStyle = 0x560;
constexpr int kSliderLabelWidth = 65;
constexpr int kSliderHeight = 14;
constexpr int kGap = 3;
constexpr int kContentTop = 21;
// Room for the three sliders below the shape panel.
constexpr int kSliderRoom = 38;
// The longest option list: the brush kinds.
constexpr int kMostOptions = 15;

QString Tip(const ToolCell& cell)
{
    return QCoreApplication::translate("CCabinetBrush", cell.key);
}

// Every cell gets its normal and selected picture and the same state flags, 0 unless a flag such
// as IconToggle is given.
void AddCells(CIconList* list, std::span<const ToolCell> cells, uint32_t state = 0)
{
    for (const ToolCell& cell : cells)
        list->addIcon(0, Tip(cell), cell.id, CellPicture(cell.id), CellSelectedPicture(cell.id), state);
}

// Lays the items out for the list's present size; needed after cells are added or the list is
// moved.
void LayOut(CIconList* list)
{
    list->layoutItems(list->width(), list->height());
}

} // namespace

CCabinetBrush::CCabinetBrush(QWidget* parent, unsigned id, bool expanded, const QRect& rect)
    : CCabinetWidget(parent, id, expanded, rect),
      m_toolGrid(new CIconList(this, IdToolGrid, QRect(QPoint(5, 26), QPoint(104, 85)))),
      m_optionsGrid(new CIconList(this, IdOptionsGrid, QRect(QPoint(5, 91), QPoint(104, 150)))),
      m_shape(new CBrushShape(this)),
      m_fillGrid(new CIconList(this, IdFillGrid, QRect(QPoint(5, 221), QPoint(104, 280)))),
      m_transparency(new CMiniSlider(this, IdTransparencySlider)),
      m_tolerance(new CMiniSlider(this, IdToleranceSlider)),
      m_softEdge(new CMiniSlider(this, IdSoftEdgeSlider))
{
    Q_INIT_RESOURCE(toolcells);
    AddCells(m_toolGrid, ToolCells());
    m_toolGrid->setStyle(kToolStyle);
    LayOut(m_toolGrid);

    AddCells(m_fillGrid, FillCells());
    m_fillGrid->setStyle(kFillStyle);
    LayOut(m_fillGrid);
    // The fill kind comes from the editor state when there is one; otherwise the default 800
    // stays.
    if (g_mainEdit)
        m_fillKind = g_mainEdit->GetBucketMode();
    m_fillGrid->selectById(m_fillKind);

    // Transparency and tolerance run 0..100, soft edge 0..5.
    m_transparency->Setup(CMiniSlider::FamilyPlain | 0x200, 0, 100, QStringLiteral("Transpare"), kSliderLabelWidth);
    m_tolerance->Setup(CMiniSlider::FamilyPlain | 0x100, 0, 100, QStringLiteral("Tolerance"), kSliderLabelWidth);
    m_softEdge->Setup(CMiniSlider::FamilyPlain | 0x300, 0, 5, QStringLiteral("Soft Edge"), kSliderLabelWidth);
    for (CMiniSlider* slider : {m_transparency, m_tolerance, m_softEdge})
        connect(slider, &CMiniSlider::onSelectSlider, this, &CCabinetBrush::OnSelectSliderValue);
    for (CIconList* grid : {m_toolGrid, m_optionsGrid, m_fillGrid})
        connect(grid, &CIconList::onSelectIcon, this, &CCabinetBrush::OnSelectIconList);
    // Every control starts marked as shown; the constructor's grid rectangles hold until
    // layoutContent first runs.
    m_shown = ShowOptions | ShowShape | ShowTolerance | ShowTransparency | ShowSoftEdge | ShowFill;
}

CCabinetBrush::~CCabinetBrush() = default;

void CCabinetBrush::loadToolSettings(bool load)
{
    if (!load || !g_mainEdit)
        return;
    // The option is taken from the editor's brush type before the brush tool is chosen, because
    // setTool's refill reselects m_brushOption and applies it again. The refill happens only when
    // the brush is not already the current tool.
    m_brushOption = BrushOptionOf(uint32_t(g_mainEdit->GetBrushType()));
    m_toolGrid->selectById(ToolBrush);
    setTool(ToolBrush);
    // Previous equals current afterwards, so a PreviousTool request straight after loading does
    // nothing.
    m_previousTool = m_currentTool;
    m_tolerance->SetValue(g_mainEdit->GetTolerance(), true);
    m_transparency->SetValue(g_mainEdit->GetTransparency(), true);
    m_softEdge->SetValue(g_mainEdit->GetSoftEdge(), true);
    // The shape panel loads last and creates its preview board here.
    m_shape->loadShapeSettings(true);
}

void CCabinetBrush::addBrushOptions(bool withSmudge)
{
    const std::span<const ToolCell> brushes = BrushCells();
    // The last brush cell is dropped when there is no smudge.
    AddCells(m_optionsGrid, withSmudge ? brushes : brushes.first(brushes.size() - 1));
    m_optionsGrid->setStyle(kOptionStyle);
    LayOut(m_optionsGrid);
    m_optionsGrid->selectById(m_brushOption);
}

// The options of the tool and the controls it shows.
void CCabinetBrush::fillOptions(int tool)
{
    switch (tool) {
    case ToolSelect:
        // Five selection kinds, then the last selection cell as a toggle. The lasso is selected
        // from the editor state before the kind, and the effective tool becomes the kind.
        AddCells(m_optionsGrid, SelectionCells().first(5));
        AddCells(m_optionsGrid, SelectionCells().last(1), IconToggle);
        m_optionsGrid->setStyle(kOptionStyle);
        LayOut(m_optionsGrid);
        if (g_mainEdit && g_mainEdit->GetLasso())
            m_optionsGrid->selectById(OptionLasso);
        m_optionsGrid->selectById(m_selectionKind);
        m_effectiveTool = m_selectionKind;
        break;
    // These drawing tools share the full brush list, smudge included.
    case ToolBrush:
    case 832:
    case ToolRectangleLast:
    case ToolPolyline:
    case ToolPolygon:
        addBrushOptions(true);
        // As a click on it, so the editor state's brush kind is set again.
        OnSelectIconList(0, m_brushOption);
        break;
    case ToolText:
        // The text tool has no smudge; the option falls back to the pen quietly.
        if (m_brushOption == OptionBrushSmudge)
            m_brushOption = OptionBrushFirst;
        addBrushOptions(false);
        break;
    // The bucket shows the brush list too but, unlike the drawing tools, does not apply the option
    // to the editor state again.
    case ToolBucket:
        addBrushOptions(true);
        break;
    // Zoom cells are push buttons, not kept selections; any other tool leaves the options grid
    // empty after setTool cleared it.
    case ToolZoom:
        AddCells(m_optionsGrid, ZoomCells(), IconPush);
        m_optionsGrid->setStyle(kZoomStyle);
        LayOut(m_optionsGrid);
        break;
    default:
        break;
    }
}

// The refill and visibility change only for a new tool, but the effective tool is sent to the
// editor state every time, so choosing the current tool again sends it again. m_effectiveTool is
// set before fillOptions, which may replace it with the selection kind.
void CCabinetBrush::setTool(int tool)
{
    if (tool != m_currentTool) {
        m_optionsGrid->clearItems();
        m_previousTool = m_currentTool;
        m_currentTool = tool;
        m_effectiveTool = tool;
        fillOptions(tool);
        showControls(ToolControls(tool));
    }
    if (g_mainEdit)
        g_mainEdit->SetDrawTool(m_effectiveTool);
}

// Each control is shown or hidden by its bit, then the content is laid out again so hidden
// controls leave no gap.
void CCabinetBrush::showControls(uint32_t mask)
{
    const std::pair<QWidget*, uint32_t> controls[] = {
        {m_optionsGrid, ShowOptions}, {m_fillGrid, ShowFill},       {m_shape, ShowShape},
        {m_tolerance, ShowTolerance}, {m_softEdge, ShowSoftEdge}, {m_transparency, ShowTransparency},
    };
    for (const auto& [control, bit] : controls)
        control->setVisible(mask & bit);
    if (mask & ShowOptions)
        m_optionsGrid->update();
    m_shown = mask;
    layoutContent();
}

// Ids are sorted by range in this order; an id in none of the ranges is ignored.
void CCabinetBrush::OnSelectIconList(int, int id)
{
    CMainEdit* edit = g_mainEdit;
    if (id >= ToolSelect && id <= ToolZoom) {
        setTool(id);
    } else if (id >= ToolSelectFreehand && id <= ToolSelectPolygon) {
        // A selection kind becomes both the remembered kind and the effective tool, so a later
        // refill of the selection options reselects it.
        m_selectionKind = m_effectiveTool = id;
        if (edit)
            edit->SetDrawTool(id);
    } else if (id == OptionLasso) {
        if (edit)
            edit->SetLasso((m_optionsGrid->stateById(OptionLasso) & IconSelected) ? 1 : 0);
    } else if (IsBrushOption(id)) {
        m_brushOption = id;
        if (edit)
            edit->SetBrushType(int(BrushKindWord(id)));
    } else if (id >= OptionZoomFirst && id <= OptionZoomLast) {
        if (edit)
            edit->ZoomCommand(id);
    } else if (id >= OptionFillSolid && id <= OptionFillLast) {
        m_fillKind = id;
        if (edit)
            edit->SetBucketMode(id);
    } else if (id >= 832 && id <= ToolPolygon) {
        setTool(id);
    }
}

void CCabinetBrush::OnSelectSliderValue(int value, int id)
{
    CMainEdit* edit = g_mainEdit;
    if (!edit)
        return;
    switch (id) {
    case IdToleranceSlider:
        edit->SetTolerance(value);
        break;
    case IdTransparencySlider:
        edit->SetTransparency(value);
        // Transparency also changes the preview dab, so the shape panel reads it back from the
        // editor state.
        m_shape->updateTransparency();
        break;
    case IdSoftEdgeSlider:
        edit->SetBrushOptionBits(0xF, value);
        break;
    default:
        break;
    }
}

// MakeCurrent selects the tool's cell and makes it current; the other requests follow below.
void CCabinetBrush::toolCommand(int id, int kind)
{
    switch (kind) {
    case MakeCurrent:
        m_toolGrid->selectById(id);
        setTool(id);
        break;
    case BrushKind:
        if (IsBrushOption(id) && g_mainEdit)
            g_mainEdit->SetBrushType(int(BrushKindWord(id)));
        // The cabinet's own option changes only where its cell is shown; the
        // brush tool applies that option again when it is chosen.
        if (m_optionsGrid->indexOfId(id) >= 0) {
            m_optionsGrid->selectById(id);
            m_brushOption = id;
        }
        break;
    case NextOption:
        // Only select, brush and bucket step through options: the tool is made current first if
        // needed, then the next option is selected and handled as a click, and 0 from selectNext
        // means no step.
        if (id != ToolSelect && id != ToolBrush && id != ToolBucket)
            break;
        if (id != m_currentTool) {
            m_toolGrid->selectById(id);
            setTool(id);
        }
        if (const int next = m_optionsGrid->selectNext())
            OnSelectIconList(0, next);
        break;
    case PreviousTool:
        // setTool swaps current and previous, so two requests in a row go back and forth.
        if (m_previousTool != m_currentTool) {
            setTool(m_previousTool);
            m_toolGrid->selectById(m_currentTool);
        }
        break;
    default:
        break;
    }
}

// Only the brush and paste placement are accepted. The editor state gets the id, but setTool is
// not called, so the current tool and its options stay; paste placement lights the select cell.
void CCabinetBrush::setCabinetTool(int id)
{
    if (id != ToolBrush && id != ToolPlacePaste)
        return;
    if (g_mainEdit)
        g_mainEdit->SetDrawTool(id);
    m_toolGrid->selectById(id == ToolPlacePaste ? ToolSelect : id);
}

// A collapsed cabinet has a fixed height. Otherwise the content is measured as layoutContent
// stacks it, with the options grid sized for at least kMostOptions items, and kSliderRoom is added
// for the three sliders.
int CCabinetBrush::cabinetHeight(const QRect& column) const
{
    if (!isExpanded())
        return kCollapsedHeight;
    const int left = column.left() + 3, right = column.right() - 3;
    QRect r(QPoint(left, kContentTop), QPoint(right, kContentTop));
    m_toolGrid->sizeForWidth(r, -1, true);
    // Counted whatever the tool, so that the height fits every tool.
    r = QRect(QPoint(left, r.bottom() + kGap), QPoint(right, r.bottom() + kGap));
    m_optionsGrid->sizeForWidth(r, std::max(m_optionsGrid->count(), kMostOptions), true);
    r = QRect(QPoint(left, r.bottom() + kGap), QPoint(right, r.bottom() + kGap));
    m_shape->sizeForWidth(r);
    return r.bottom() + kSliderRoom;
}

// Stacks the tool grid, then whatever m_shown holds in a fixed order: options, shape, fill, then
// the transparency, tolerance and soft-edge sliders, each kGap below the one before. y carries the
// next top through the lambdas, and next() gives a zero-height rect at y for sizeForWidth to
// extend.
void CCabinetBrush::layoutContent()
{
    const int left = contentLeft(), right = contentRight();
    QRect r(QPoint(left, kContentTop), QPoint(right, kContentTop));
    m_toolGrid->sizeForWidth(r, -1, true);
    m_toolGrid->setGeometry(r);
    LayOut(m_toolGrid);
    int y = r.bottom() + kGap;
    auto next = [&]() { return QRect(QPoint(left, y), QPoint(right, y)); };
    auto place = [&](QWidget* w, const QRect& rect) {
        w->setGeometry(rect);
        y = rect.bottom() + kGap;
    };
    auto placeGrid = [&](CIconList* grid) {
        r = next();
        grid->sizeForWidth(r, -1, true);
        place(grid, r);
        LayOut(grid);
    };
    if (m_shown & ShowOptions)
        placeGrid(m_optionsGrid);
    if (m_shown & ShowShape) {
        r = next();
        m_shape->sizeForWidth(r);
        place(m_shape, r);
    }
    if (m_shown & ShowFill)
        placeGrid(m_fillGrid);
    for (const auto& [slider, bit] : {std::pair{m_transparency, ShowTransparency}, std::pair{m_tolerance, ShowTolerance},
                                      std::pair{m_softEdge, ShowSoftEdge}}) {
        // Sliders have a fixed height and the full content width.
        if (m_shown & bit)
            place(slider, QRect(QPoint(left, y), QSize(right - left + 1, kSliderHeight)));
    }
}
