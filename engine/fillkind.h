#pragma once
// Bucket modes of the fill tool.

enum FillKind {
    FillSolid = 800,
    FillLinear = 801,
    FillRectangle = 802,
    FillEllipse = 803,
    FillRadial = 804,
    FillSpiral = 805,
};

// Tolerance percent as a limit on |dR| + |dG| + |dB| (0..765).
constexpr int ToleranceThreshold(int tolerancePercent)
{
    return tolerancePercent * 765 / 100;
}
