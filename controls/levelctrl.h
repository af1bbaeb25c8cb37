#pragma once
// The histogram of the levels dialog: one vertical bar per pixel column,
// of one colour channel or of the mean of all channels.

#include <QWidget>
#include <vector>

class CLevelCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBins = 256;
    static constexpr int kRows = 3;

    CLevelCtrl(QWidget* parent, int id, const char* name = nullptr);

    // histogram: three rows of 256 counts (red, green, blue), copied; null
    // keeps the data, channel count and full scale. A shown channel beyond
    // the channel count shows the mean of all rows. Repaints.
    void SetHistogram(const int* histogram, int channelCount, int shownChannel, int maximum);

    int ShownChannel() const { return m_shownChannel; }
    int FullScale() const { return m_fullScale; }
    // The height of a bin range's bar as painted: the mean count of bins
    // s to e - 1 (s alone when the range is empty) in the shown row.
    int AverageBins(int s, int e) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<int> m_histogram; // empty until the first data
    int m_channelCount = 0;
    int m_shownChannel = 0;
    int m_fullScale = 0;
};
