#include "dialog_fixture.h"

#include "controls/levelctrl.h"

#include <array>

using namespace dlgtest;

TEST(LevelCtrl, OneColourImageFillsItsBinsAndLeavesStubsElsewhere)
{
    CLevelCtrl control(nullptr, 0);
    control.resize(290, 90);
    // 1000 pixels of (10, 20, 30): far above four times the mean bin.
    std::array<int, 768> counts{};
    counts[10] = counts[256 + 20] = counts[512 + 30] = 1000;
    control.SetHistogram(counts.data(), 3, 0, 1000 / 256);
    const std::vector<int> bars = HistogramBars(&control);
    ASSERT_EQ(bars.size(), 288u); // 290 pixels wide: 288 columns
    const int full = 90 - 3 + 2; // h plus the two-pixel stub, up over the top frame row
    for (size_t i = 0; i < bars.size(); ++i) {
        const int s = int(i) * 255 / 288;
        const int e = std::max(s + 1, int(i + 1) * 255 / 288);
        const bool red = s <= 10 && 10 < e;
        EXPECT_EQ(bars[i], red ? full : 2) << "column " << i;
    }
}

TEST(LevelCtrl, AShownChannelBeyondTheCountShowsTheMeanOfAllRows)
{
    CLevelCtrl control(nullptr, 0);
    control.resize(290, 90);
    std::array<int, 768> counts{};
    counts[100] = 30;
    counts[256 + 100] = 60;
    counts[512 + 100] = 90;
    control.SetHistogram(counts.data(), 3, 7, 100);
    EXPECT_EQ(control.ShownChannel(), 3);
    EXPECT_EQ(control.AverageBins(100, 101), 60);
    // Averaged over a wider range, and per bin before the sum.
    EXPECT_EQ(control.AverageBins(100, 103), 20);
    control.SetHistogram(nullptr, 3, 1, 0); // the green row, data kept
    EXPECT_EQ(control.AverageBins(100, 101), 60);
    EXPECT_EQ(control.FullScale(), 400);
    control.SetHistogram(nullptr, 3, 2, 0);
    EXPECT_EQ(control.AverageBins(100, 100), 90); // an empty range shows bin s
}

TEST(LevelCtrl, BeforeAnyDataOnlyTheFrameIsPainted)
{
    CLevelCtrl control(nullptr, 0);
    control.resize(50, 30);
    const std::vector<int> bars = HistogramBars(&control);
    EXPECT_EQ(std::count(bars.begin(), bars.end(), 0), long(bars.size()));
}
