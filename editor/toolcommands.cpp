/*
 * Binds keys to tool choices and turns each choice into a selectTool call with a tool id and a
 * kind. addToolAccelerators walks kToolKeys in order, gives each row a command id counted up from
 * firstId, and registers every row with a CCommandTable under one context. The slots then pass
 * fixed ids: 600 to 606 and 834 with MakeCurrent, three of those ids again with NextOption for the
 * Shift keys, and 700 to 714 with BrushKind for the brushes.
 */
#include "editor/toolcommands.h"

#include "controls/commandtable.h"

#include <iterator>

namespace {

using T = CToolCommands;

// Plain letters choose tools while a window of the editor has the focus; the
// last row's key is the window's own.
const struct {
    // Key text such as "Shift+M"; a null here means the caller's previousToolKey is used instead.
    const char* shortcut;
    // Called on the CToolCommands object that addToolAccelerators registers the rows for.
    void (T::*slot)();
} kToolKeys[] = {
    {"M", &T::slotSelectToolSelect},            {"D", &T::slotSelectToolBrush},
    {"T", &T::slotSelectToolText},              {"K", &T::slotSelectToolFill},
    {"V", &T::slotSelectToolScroll},            {"I", &T::slotSelectToolSpoid},
    {"Z", &T::slotSelectToolZoom},              {"P", &T::slotSelectToolPolyline},
    {"Shift+M", &T::slotSelectToolSelectNext},  {"Shift+D", &T::slotSelectToolBrushNext},
    {"Shift+K", &T::slotSelectToolFillNext},    {"N", &T::slotSelectToolBrushPen},
    {"E", &T::slotSelectToolBrushEraser},       {"B", &T::slotSelectToolBrushBrush},
    {"X", &T::slotSelectToolBrushMarker},       {"A", &T::slotSelectToolBrushPastel},
    {"C", &T::slotSelectToolBrushCrayon},       {"S", &T::slotSelectToolBrushSpray},
    {"J", &T::slotSelectToolBrushAirbrush},     {"W", &T::slotSelectToolBrushBlur},
    {"G", &T::slotSelectToolBrushDark},         {"U", &T::slotSelectToolBrushBright},
    {"H", &T::slotSelectToolBrushSature},       {"Q", &T::slotSelectToolBrushDesature},
    {"F", &T::slotSelectToolBrushWater},        {"R", &T::slotSelectToolBrushSmudge},
    {nullptr, &T::slotSelectToolPrev},
};

} // namespace

void CToolCommands::addToolAccelerators(CCommandTable& table, int firstId, const char* context,
                                        const char* previousToolKey)
{
    // One row per kToolKeys entry, sized at compile time, so a key added to the table is
    // registered with no other change.
    CommandEntry<CToolCommands> rows[std::size(kToolKeys)];
    for (size_t i = 0; i < std::size(kToolKeys); ++i) {
        // Only the last row has a null shortcut, so only it takes the window's own key.
        const char* key = kToolKeys[i].shortcut ? kToolKeys[i].shortcut : previousToolKey;
        // Ids follow table position: with firstId 1000, "M" gets 1000 and the last of the 27 rows
        // gets 1026, so reordering kToolKeys renumbers the commands. Every row shares the one
        // context.
        rows[i] = {firstId + int(i), context, nullptr, nullptr, key, kToolKeys[i].slot, nullptr, nullptr};
    }
    // The table is given this object, and the slots are called on it.
    table.add(this, rows);
}

// Each slot passes a fixed id and kind to selectTool; the meaning of the ids is left to
// selectTool.
void CToolCommands::slotSelectToolSelect() { selectTool(600, MakeCurrent); }
void CToolCommands::slotSelectToolBrush() { selectTool(601, MakeCurrent); }
void CToolCommands::slotSelectToolText() { selectTool(602, MakeCurrent); }
void CToolCommands::slotSelectToolFill() { selectTool(603, MakeCurrent); }
void CToolCommands::slotSelectToolScroll() { selectTool(604, MakeCurrent); }
void CToolCommands::slotSelectToolSpoid() { selectTool(605, MakeCurrent); }
void CToolCommands::slotSelectToolZoom() { selectTool(606, MakeCurrent); }
void CToolCommands::slotSelectToolPolyline() { selectTool(834, MakeCurrent); }
// The Shift rows reuse the ids of the select, brush and fill tools with NextOption rather than
// MakeCurrent.
void CToolCommands::slotSelectToolSelectNext() { selectTool(600, NextOption); }
void CToolCommands::slotSelectToolBrushNext() { selectTool(601, NextOption); }
void CToolCommands::slotSelectToolFillNext() { selectTool(603, NextOption); }
// The brushes use ids 700 to 714 in table order, each with BrushKind.
void CToolCommands::slotSelectToolBrushPen() { selectTool(700, BrushKind); }
void CToolCommands::slotSelectToolBrushEraser() { selectTool(701, BrushKind); }
void CToolCommands::slotSelectToolBrushBrush() { selectTool(702, BrushKind); }
void CToolCommands::slotSelectToolBrushMarker() { selectTool(703, BrushKind); }
void CToolCommands::slotSelectToolBrushPastel() { selectTool(704, BrushKind); }
void CToolCommands::slotSelectToolBrushCrayon() { selectTool(705, BrushKind); }
void CToolCommands::slotSelectToolBrushSpray() { selectTool(706, BrushKind); }
void CToolCommands::slotSelectToolBrushAirbrush() { selectTool(707, BrushKind); }
void CToolCommands::slotSelectToolBrushBlur() { selectTool(708, BrushKind); }
void CToolCommands::slotSelectToolBrushDark() { selectTool(709, BrushKind); }
void CToolCommands::slotSelectToolBrushBright() { selectTool(710, BrushKind); }
void CToolCommands::slotSelectToolBrushSature() { selectTool(711, BrushKind); }
void CToolCommands::slotSelectToolBrushDesature() { selectTool(712, BrushKind); }
void CToolCommands::slotSelectToolBrushWater() { selectTool(713, BrushKind); }
void CToolCommands::slotSelectToolBrushSmudge() { selectTool(714, BrushKind); }
// Bound to the key given as previousToolKey.
void CToolCommands::slotSelectToolPrev() { selectTool(714, PreviousTool); }
