#pragma once
// The channel rows of the frame cabinet: the current frame's image plane
// ("RGB") and its alpha channel ("ALPHA"), each with an eye (shown) and a
// brush (the plane being edited). Clicks ask for a channel command; the rows
// change only when the document's flags come back.

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class CIconItem;

class CChannelList : public QWidget {
    Q_OBJECT
public:
    // Plane flags a row's state holds.
    enum RowFlag : uint32_t { RowAlpha = 0x1000, RowShown = 0x10000, RowCurrent = 0x100000 };
    // Commands of onChannelCommand.
    enum Command { HidePlane = 4, ShowPlane = 5, MakeCurrent = 6 };
    static constexpr int kRowHeight = 20;

    // The id and rectangle are not used: the cabinet's layout places the list.
    CChannelList(QWidget* parent, int id = 0, const QRect& rect = QRect());
    ~CChannelList() override;

    void clearRows();
    void addRow(const QString& label, uint32_t flags);
    int rowCount() const { return int(m_rows.size()); }
    uint32_t rowFlags(int row) const;
    QString rowLabel(int row) const;
    void setCurrentRow(int row);
    int currentRow() const { return m_currentRow; }
    void toggleRowShown(int row);
    // The row at widget row y, or -1.
    int rowAt(int y) const;
    QRect rowRect(int row) const;

signals:
    void onChannelCommand(int command, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_pressedRow = -1;
    int m_firstRow = 0;
    int m_currentRow = -1;
    std::vector<std::unique_ptr<CIconItem>> m_rows;
    QPixmap m_eye;
    QPixmap m_brush;
};
