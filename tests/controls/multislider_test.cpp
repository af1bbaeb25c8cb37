#include "dialog_fixture.h"

#include "controls/multislider.h"

#include <QSignalSpy>
#include <climits>

using namespace dlgtest;

namespace {

// The levels dialog's input slider: 300 by 15, three thumbs kept in order.
struct InputSlider {
    InputSlider(int low = 0, int middle = 127, int high = 255) : slider(nullptr, 266)
    {
        slider.resize(300, 15);
        slider.SetRange(CMultiSlider::kStyleMiddleThumb, 0, 255, CMultiSlider::kKeepOrder);
        slider.SetValues(low, middle, high);
    }
    std::vector<std::pair<int, int>> Signals() const
    {
        std::vector<std::pair<int, int>> out;
        for (const QList<QVariant>& s : spy)
            out.push_back({s[0].toInt() >> 16, s[0].toInt() & 0xFFFF});
        return out;
    }
    CMultiSlider slider;
    QSignalSpy spy{&slider, &CMultiSlider::onSelectSlider};
};

using Moves = std::vector<std::pair<int, int>>;

} // namespace

TEST(MultiSlider, ValuesAndPointsOnA300PixelTrack)
{
    InputSlider s;
    const struct {
        int value;
        int x;
    } points[] = {{0, 5}, {255, 295}, {127, 149}, {128, 150}};
    for (const auto& p : points)
        EXPECT_EQ(s.slider.ValueToPoint(p.value), p.x) << p.value;
    // Both conversions truncate, so they are not exact inverses.
    EXPECT_EQ(s.slider.PointToValue(QPoint(150, 8)), 127);
    EXPECT_EQ(s.slider.PointToValue(QPoint(295, 8)), 255);
    EXPECT_LT(s.slider.PointToValue(QPoint(0, 8)), 0);
}

TEST(MultiSlider, APressJumpsTheNearestThumbAndADragFollowsThePointer)
{
    InputSlider s;
    Press(&s.slider, QPoint(200, 8)); // nearest: the middle thumb at 149
    EXPECT_EQ(s.slider.DraggedThumb(), 2);
    Move(&s.slider, QPoint(250, 8));
    Move(&s.slider, QPoint(400, 8)); // held below the high thumb
    Release(&s.slider, QPoint(400, 8));
    EXPECT_EQ(s.Signals(), (Moves{{2, 171}, {2, 215}, {2, 255}}));
    EXPECT_EQ(s.slider.DraggedThumb(), 0);
    EXPECT_EQ(s.spy.front()[1].toInt(), 266);

    // Far left clamps to the minimum; the low thumb was there already.
    s.spy.clear();
    Press(&s.slider, QPoint(-40, 8));
    Release(&s.slider, QPoint(-40, 8));
    EXPECT_TRUE(s.spy.isEmpty());
}

TEST(MultiSlider, KeepOrderHoldsTheThumbsAsDesigned)
{
    const struct {
        int thumb;
        int value;
        int expected;
    } cases[] = {
        {1, 200, 200}, // the low thumb passes the middle one: only the high one holds it
        {1, 300, 250}, // ... and stops at the high thumb
        {2, 10, 50},   // the middle thumb stops at the low thumb
        {2, 255, 250}, // ... and at the high thumb
        {3, 0, 50},    // the high thumb stops at the low thumb
        {3, 999, 255}, // the range clamps first
    };
    for (const auto& c : cases) {
        InputSlider s(50, 127, 250);
        s.slider.MoveThumb(c.thumb, c.value);
        EXPECT_EQ(s.slider.Value(c.thumb), c.expected) << c.thumb << " to " << c.value;
    }
}

TEST(MultiSlider, SettingAThumbToItsValueEmitsNothing)
{
    InputSlider s;
    s.slider.MoveThumb(2, 127);
    s.slider.MoveThumb(1, -5); // clamped to 0, its value
    EXPECT_TRUE(s.spy.isEmpty());
    s.slider.MoveThumb(2, 128);
    EXPECT_EQ(s.Signals(), (Moves{{2, 128}}));
}

TEST(MultiSlider, ThumbsThatMetAtTheMinimumCanBeSeparatedAgain)
{
    // Low and high at the minimum: the low one is held there by the high
    // one and cannot move at all, so a press there or to their right takes
    // the high thumb, with the middle one hidden or shown on the same spot.
    for (const int style : {0, CMultiSlider::kStyleMiddleThumb}) {
        SCOPED_TRACE(style);
        InputSlider s(0, 0, 0);
        s.slider.SetRange(style, 0, 255, CMultiSlider::kKeepOrder);
        Press(&s.slider, QPoint(150, 8));
        Release(&s.slider, QPoint(150, 8));
        EXPECT_EQ(s.Signals(), (Moves{{3, 127}}));
        InputSlider t(0, 0, 0);
        t.slider.SetRange(style, 0, 255, CMultiSlider::kKeepOrder);
        Press(&t.slider, QPoint(-40, 8));
        Move(&t.slider, QPoint(150, 8));
        EXPECT_EQ(t.Signals(), (Moves{{3, 127}}));
    }

    // Low and middle at the minimum with the high thumb above: the low one
    // wins the tie, as designed, and passes the middle one freely.
    InputSlider lowAndMiddle(0, 0, 200);
    const QPoint at(lowAndMiddle.slider.ValueToPoint(100), 8);
    Press(&lowAndMiddle.slider, at);
    EXPECT_EQ(lowAndMiddle.Signals(), (Moves{{1, lowAndMiddle.slider.PointToValue(at)}}));

    // All three at the maximum: a press to the left takes the low thumb,
    // the only one that can move down.
    InputSlider t(255, 255, 255);
    Press(&t.slider, QPoint(150, 8));
    EXPECT_EQ(t.Signals(), (Moves{{1, 127}}));

    // Thumbs on one value above the minimum: the lower thumb wins and a press
    // above them changes nothing, as designed; a press below them parts them.
    const struct {
        int low, middle, high, picked;
    } met[] = {{100, 100, 100, 1}, {0, 100, 100, 2}};
    for (const auto& m : met) {
        SCOPED_TRACE(m.low);
        InputSlider v(m.low, m.middle, m.high);
        const QPoint above(v.slider.ValueToPoint(200), 8);
        EXPECT_EQ(v.slider.PickThumb(above), m.picked);
        Press(&v.slider, above);
        Release(&v.slider, above);
        EXPECT_TRUE(v.spy.isEmpty());
        const QPoint below(v.slider.ValueToPoint(90), 8);
        Press(&v.slider, below);
        EXPECT_EQ(v.Signals(), (Moves{{m.picked, v.slider.PointToValue(below)}}));
    }

    // Equal distances between thumbs on different values: the lower thumb wins.
    InputSlider u(100, 127, 155);
    u.slider.SetRange(0, 0, 255, CMultiSlider::kKeepOrder); // no middle thumb
    const int between = (u.slider.ValueToPoint(100) + u.slider.ValueToPoint(155)) / 2;
    EXPECT_EQ(u.slider.PickThumb(QPoint(between, 8)), 1);
}

TEST(MultiSlider, OtherButtonsPickWithoutMovingAndTheDragStaysUntilTheNextPress)
{
    InputSlider s;
    Press(&s.slider, QPoint(200, 8), Qt::RightButton);
    EXPECT_EQ(s.slider.DraggedThumb(), 2);
    EXPECT_TRUE(s.spy.isEmpty());
    Move(&s.slider, QPoint(160, 8), Qt::RightButton);
    Release(&s.slider, QPoint(160, 8), Qt::RightButton);
    EXPECT_EQ(s.slider.DraggedThumb(), 2);
    EXPECT_EQ(s.Signals(), (Moves{{2, 136}}));
}

// Values set from outside the range (remembered levels) stand where they
// put the thumbs, beyond the track's ends and on their own side of it,
// however far.
TEST(MultiSlider, ValuesFarOutsideTheRangeStayBeyondTheirEndOfTheTrack)
{
    InputSlider s(INT_MIN, 300, INT_MAX);
    EXPECT_EQ(s.slider.ValueToPoint(300), 346);
    EXPECT_EQ(s.slider.ValueToPoint(-40), -40);
    EXPECT_GT(s.slider.ValueToPoint(INT_MAX), 300);
    EXPECT_LT(s.slider.ValueToPoint(INT_MIN), 0);
    // A press on the track takes the thumb nearest to it, which is the middle.
    Press(&s.slider, QPoint(149, 8));
    EXPECT_EQ(s.slider.DraggedThumb(), 2);
    Release(&s.slider, QPoint(149, 8));
    CMultiSlider reversed(nullptr, 267);
    reversed.resize(15, 250);
    reversed.SetRange(0, 0, 255, CMultiSlider::kVertical | CMultiSlider::kReversed);
    EXPECT_LT(reversed.ValueToPoint(INT_MAX), 0);
    EXPECT_GT(reversed.ValueToPoint(INT_MIN), 250);
}

TEST(MultiSlider, AReversedVerticalTrackHasTheMaximumAtTheTop)
{
    CMultiSlider slider(nullptr, 267);
    slider.resize(15, 250);
    slider.SetRange(0, 0, 255, CMultiSlider::kVertical | CMultiSlider::kReversed);
    slider.SetValues(0, 0, 255);
    EXPECT_EQ(slider.ValueToPoint(255), 4);
    EXPECT_EQ(slider.ValueToPoint(0), 244);
    QSignalSpy spy(&slider, &CMultiSlider::onSelectSlider);
    Press(&slider, QPoint(7, 240)); // the low thumb, near the bottom
    Move(&slider, QPoint(7, -20));  // above the top: the maximum
    Release(&slider, QPoint(7, -20));
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[1][0].toInt(), CMultiSlider::Pack(1, 255));
    EXPECT_EQ(slider.Value(1), 255); // not kept in order: it may pass the high thumb
}

TEST(MultiSlider, ThumbsCombineWithTheGrooveByAnd)
{
    InputSlider s(0, 127, 255);
    const QImage shot = Grab(&s.slider);
    const QColor window = s.slider.palette().color(QPalette::Window);
    // Low thumb solid black; middle thumb grey inside, ANDed with the window colour.
    EXPECT_EQ(shot.pixel(5, 10) & 0xFFFFFF, 0u);
    const QRgb grey = shot.pixel(149, 10);
    EXPECT_EQ(grey & 0xFFFFFF, (window.rgb() & 0x808080) & 0xFFFFFF);
    // High thumb white inside: the background shows through.
    EXPECT_EQ(shot.pixel(295, 10), window.rgb());
    // Outside the thumbs, the background.
    EXPECT_EQ(shot.pixel(60, 12), window.rgb());
}
