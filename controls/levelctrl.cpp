/*
 * Draws a levels histogram as one-pixel black columns inside a sunken frame. SetHistogram copies
 * the counts and sets the channel and scale. paintEvent maps each column to a range of bins and
 * asks AverageBins for that range's mean count, then scales it against the full scale.
 */
#include "controls/levelctrl.h"

#include "foundation/ui/bevel.h"

#include <QPainter>
#include <algorithm>

CLevelCtrl::CLevelCtrl(QWidget* parent, int, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

void CLevelCtrl::SetHistogram(const int* histogram, int channelCount, int shownChannel, int maximum)
{
    if (histogram) {
        m_histogram.assign(histogram, histogram + kRows * kBins);
        m_channelCount = std::clamp(channelCount, 0, kRows);
        // A mean count equal to maximum fills a quarter of the height: a maximum of 1000 gives a
        // full scale of 4000.
        m_fullScale = maximum * 4;
    }
    m_shownChannel = std::min(shownChannel, m_channelCount);
    update();
}

int CLevelCtrl::AverageBins(int s, int e) const
{
    if (m_histogram.empty() || m_channelCount <= 0)
        return 0;
    s = std::clamp(s, 0, kBins - 1);
    if (s >= e)
        e = s + 1;
    e = std::min(e, kBins);
    // A shown channel outside 0 to m_channelCount - 1, negative ones included, falls through to
    // the mean of all rows; each bin's mean is truncated before summing.
    if (m_shownChannel >= 0 && m_shownChannel < m_channelCount) {
        const int* row = m_histogram.data() + m_shownChannel * kBins;
        long long sum = 0;
        for (int i = s; i < e; ++i)
            sum += row[i];
        return int(sum / (e - s));
    }
    long long sum = 0;
    for (int i = s; i < e; ++i) {
        long long bin = 0;
        for (int c = 0; c < m_channelCount; ++c)
            bin += m_histogram[size_t(c * kBins + i)];
        sum += bin / m_channelCount;
    }
    return int(sum / (e - s));
}

void CLevelCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    DrawBevelInset(this, p, CGeoRect(0, 0, width(), height()), BevelSunken);
    // Before any data there is only the frame.
    if (m_histogram.empty() || m_channelCount <= 0)
        return;
    const int innerLeft = 1;
    const int innerRight = width() - 1;
    const int baseline = height() - 2;
    const int w = width() - 2;
    const int h = height() - 3;
    int s = 0;
    for (int x = innerLeft; x < innerRight; ++x) {
        // Columns share out the bins. With w 100, the first column covers bins 0 and 1 (e = 2) and
        // the next covers 2 to 4 (e = 5); each range starts where the last one ended.
        const int e = (x - innerLeft + 1) * 255 / w;
        const int c = AverageBins(s, e);
        // A count at or above full scale gives full height without dividing, even when the full
        // scale is 0; a zero count still draws a two-pixel line.
        const int b = c >= m_fullScale ? h : int((long long)c * h / m_fullScale);
        // From the baseline up to baseline - b - 1, both ends included.
        p.fillRect(x, baseline - b - 1, 1, b + 2, Qt::black);
        s = e;
    }
}
