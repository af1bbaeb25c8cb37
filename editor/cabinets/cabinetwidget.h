#pragma once
// One collapsible panel of the cabinet column: a caption bar with a grip, a
// title and a toggle button, and a body that the concrete cabinets paint and
// fill. Clicking the caption expands or collapses the cabinet.

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>

class CCabinetWidget : public QWidget {
    Q_OBJECT
public:
    enum Id : unsigned { IdInfo = 40034, IdColor = 40035, IdTool = 40036, IdFrame = 40037 };
    enum StateBit : int { Hover = 0x1, Expanded = 0x2, PressOnCaption = 0x100 };
    static constexpr int kCaptionHeight = 18;
    static constexpr int kCollapsedHeight = 18;

    // rect is inclusive; every cabinet starts expanded whatever the switch says.
    CCabinetWidget(QWidget* parent, unsigned id, bool expanded, const QRect& rect);
    ~CCabinetWidget() override;

    unsigned cabinetId() const { return m_id; }
    int state() const { return m_state; }
    QString caption() const { return m_caption; }
    bool setExpanded(bool expanded);
    bool isExpanded() const { return m_state & Expanded; }
    bool isCompact() const { return m_compact; }

    virtual void drawCaption(QPainter& painter, int left, int top, int right, int bottom, int state);
    virtual void drawContent(QPainter& painter, const QRect& content, const QRect& update);
    virtual void layoutContent();
    // The height the cabinet wants in a column of the given rectangle.
    virtual int cabinetHeight(const QRect& column) const;
    virtual void setCompact(bool compact);
    virtual void showOptionsMenu(const QPoint& pos);
    // The cabinet takes its controls from the editor state (true) or gives them back (false).
    virtual void loadSettings(bool load);

    // One tick of the hover timer with the pointer at globalPos.
    void hoverTick(const QPoint& globalPos);
    bool hoverTimerActive() const { return m_hoverTimer.isActive(); }

signals:
    void ToggleCabinet(uint id, bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    bool inCaption(const QPoint& pos) const;
    void updateCaption();

    unsigned m_id;
    QString m_caption;
    int m_state = Expanded;
    QBasicTimer m_hoverTimer;
    bool m_compact = false;
    QPixmap m_grip;
    QPixmap m_collapsed;
    QPixmap m_collapsedHover;
    QPixmap m_expanded;
    QPixmap m_expandedHover;
};
