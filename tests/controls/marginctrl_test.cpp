#include "dialog_fixture.h"

#include "controls/marginctrl.h"

using namespace dlgtest;

TEST(MarginCtrl, HitTestFindsEachCellAndNothingBetweenThem)
{
    // 200 by 220: the hit area is 196 by 216 from (2, 2); cells of 65 or 66
    // by 72, each shrunk by 2 pixels.
    CMarginCtrl control(nullptr);
    control.resize(200, 220);
    const struct {
        QPoint p;
        int anchor;
    } cases[] = {
        {{35, 38}, 0x11},  {{100, 38}, 0x12}, {{165, 38}, 0x14}, {{35, 110}, 0x21}, {{100, 110}, 0x22},
        {{165, 110}, 0x24}, {{35, 182}, 0x41}, {{100, 182}, 0x42}, {{165, 182}, 0x44},
        {{4, 4}, 0x11},     // the first cell's corner, edges included
        {{3, 3}, -1},       // near the outer edge
        {{67, 100}, -1},    // between two columns: 65 + 2 - 2 .. 67 + 2
        {{100, 75}, -1},    // between two rows
        {{199, 219}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(control.HitTest(c.p), c.anchor) << c.p.x() << "," << c.p.y();
}

TEST(MarginCtrl, ALeftClickOnACellPicksItAndAClickBetweenCellsDoesNot)
{
    CMarginCtrl control(nullptr);
    control.resize(200, 220);
    EXPECT_EQ(control.GetPosition(), 34);
    Press(&control, QPoint(165, 182));
    EXPECT_TRUE(control.IsPressed());
    Release(&control, QPoint(165, 182));
    EXPECT_FALSE(control.IsPressed());
    EXPECT_EQ(control.GetPosition(), 0x44);
    Press(&control, QPoint(67, 100));
    EXPECT_EQ(control.GetPosition(), 0x44);
    Press(&control, QPoint(35, 38), Qt::RightButton);
    EXPECT_EQ(control.GetPosition(), 0x44);

    // The picked cell is drawn sunken: its top-left edge dark, the others light.
    const QImage shot = Grab(&control);
    const QColor dark = control.palette().color(QPalette::Inactive, QPalette::Dark);
    EXPECT_EQ(shot.pixel(1 + 2 * 198 / 3, 1 + 2 * 218 / 3), dark.rgb());
    const QColor light = control.palette().color(QPalette::Inactive, QPalette::Light);
    EXPECT_EQ(shot.pixel(1 + 198 / 3, 1 + 218 / 3), light.rgb()) << "other cells are raised";
}
