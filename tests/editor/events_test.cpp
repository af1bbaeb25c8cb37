/*
 * Checks that an OrvelWMEvent turns a message name into its id (exact match only; any other case,
 * a trailing space, an empty name or null give 0), always has type 1000 and keeps both parameters,
 * and that From accepts only events of that type.
 */
#include "editor/events.h"

#include <gtest/gtest.h>

TEST(OrvelWMEvent, NamesGiveTheirIds)
{
    const struct {
        const char* name;
        int id;
    } cases[] = {
        {"BASE", 1}, {"WMA_USER", 2}, {"WMA_DRAGCONTROLBAR", 3}, {"WMA_SELECTVALUE", 4},
        {"WMA_SELECTICON", 5}, {"WMA_CHANGECOLOR", 6}, {"WMA_SELCOLOROK", 7}, {"WMA_SHADOWCHANGE", 8},
        {"WMA_CHANGEGRAPH", 9}, {"WMA_CHANGEANGLE", 10}, {"WMA_CHANNELEDIT", 11}, {"WMA_TOGGLECABINET", 12},
        {"WMA_READY_TOOL", 13}, {"wma_ready_tool", 0}, {"WMA_READY_TOOL ", 0}, {"", 0}, {nullptr, 0},
    };
    for (const auto& c : cases) {
        OrvelWMEvent e(c.name, 4, -5);
        // A null name is printed as "(null)" because streaming a null char pointer is undefined.
        EXPECT_EQ(e.id, c.id) << (c.name ? c.name : "(null)");
        EXPECT_EQ(e.type(), QEvent::Type(1000));
        EXPECT_EQ(e.wParam, 4);
        EXPECT_EQ(e.lParam, -5);
    }
}

TEST(OrvelWMEvent, CloseEventHasItsOwnType)
{
    COrvelCloseEvent close(nullptr);
    EXPECT_NE(close.type(), OrvelWMEvent::kType);
    EXPECT_EQ(OrvelWMEvent::From(&close), nullptr);
    OrvelWMEvent wm("WMA_TOGGLECABINET", 1, 550);
    EXPECT_EQ(OrvelWMEvent::From(&wm), &wm);
}
