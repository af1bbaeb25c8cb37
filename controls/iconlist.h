#pragma once
// The grid of small square cells the cabinets and several dialogs are made
// of: tool buttons, options, brush shapes, frame commands, palette swatches.
// Each cell (CIconItem) holds a picture or a colour, a tool tip, a command id
// and state bits. The list keeps radio or toggle selection, shows pressed,
// hovered and selected cells, scrolls by whole rows with a small scroll bar
// of its own, and reports a click by onSelectIcon(press state, command id).

#include <QBasicTimer>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

// State bits of a cell.
enum IconState : uint32_t {
    IconPressed = 0x1,
    IconRaised = 0x2,
    IconHover = 0x4,
    IconSelected = 0x1000,
    // Pure red in the pictures is transparent.
    IconRedKey = 0x10000,
    // Never stays selected; outside the radio group.
    IconPush = 0x100000,
    // A click flips its own selection; outside the radio group and selectNext.
    IconToggle = 0x200000,
    IconHasAlternate = 0x400000,
    // Set by the colour picker on its swatches; the list ignores it.
    IconSwatch = 0x1000000,
    // The cell owns a pixmap drawn instead of its picture.
    IconOwnedPixmap = 0x2000000,
};

class CIconItem {
public:
    CIconItem() = default;
    // Pictures are resource paths ("" for none); an alternate one adds IconHasAlternate.
    CIconItem(int value, const QString& tooltip, int id, const QString& picture, const QString& alternate,
              uint32_t state);
    virtual ~CIconItem();
    CIconItem(const CIconItem&) = delete;
    CIconItem& operator=(const CIconItem&) = delete;

    // Loads the given pictures (keyed by red when the state says so).
    void loadPictures(const QString& picture, const QString& alternate);
    // Gives the cell a pixmap of its own, drawn instead of its pictures.
    void setOwnedPixmap(const QPixmap& pixmap);

    // The colour word of a swatch; otherwise free for the owner.
    int value = 0;
    QString tooltip;
    uint32_t state = 0;
    int id = 0;
    QPixmap picture;
    QPixmap alternate;
    std::unique_ptr<QPixmap> owned;
};

class CIconList : public QWidget {
    Q_OBJECT
public:
    // Style bits of a list.
    enum Style : uint32_t {
        StyleNoRadio = 0x1,
        StyleSwatches = 0x2,
        StyleAlternatePicture = 0x20,
        StyleToolFrames = 0x40,
        StylePressRepaintsCell = 0x100,
        StyleFlatFrames = 0x200,
        StyleFitWidth = 0x400,
        StyleScrollBar = 0x10000,
    };
    // The press state word sent with onSelectIcon: the buttons held before
    // the press and the modifiers (Shift is the frame cabinet's copy bit).
    enum PressState : int {
        PressLeft = 0x1,
        PressRight = 0x2,
        PressMid = 0x4,
        PressShift = 0x8,
        PressControl = 0x10,
        PressAlt = 0x20,
    };
    // What pressed holds besides a cell index.
    enum ScrollPart : int {
        NothingPressed = -1,
        PartUpArrow = -2,
        PartPageUp = -3,
        PartDownArrow = -4,
        PartPageDown = -5,
        PartThumb = -6,
    };
    static constexpr int kScrollBarWidth = 11;
    static constexpr int kRepeatMs = 200;

    // rect, when valid, becomes the geometry (its corners inclusive).
    CIconList(QWidget* parent, int id, const QRect& rect = QRect());
    ~CIconList() override;

    int id() const { return m_id; }
    // A negative margin or spacing keeps the old one. Takes effect at the next layout.
    void setCellSize(int width, int height, int margin, int spacing);
    void setStyle(uint32_t style) { m_style = style; }
    uint32_t style() const { return m_style; }
    void addIcon(int value, const QString& tooltip, int id, const QString& picture = QString(),
                 const QString& alternate = QString(), uint32_t state = 0);
    bool modifyItem(int index, int value, const QString& tooltip, int id, const QString& picture = QString(),
                    const QString& alternate = QString(), uint32_t state = 0);
    void clearItems();
    void layoutItems(int width, int height);
    // Sets r's bottom to the height count cells (-1: all) need at r's width;
    // with fitWidth and StyleFitWidth pulls its right edge in to the last column.
    void sizeForWidth(QRect& r, int count, bool fitWidth) const;

    int selectById(int id);
    int selectedIndex() const;
    int selectNext();
    int indexOfId(int id) const;
    uint32_t stateById(int id) const;
    uint32_t itemState(int index) const;
    // Returns the old state, 0 for a bad index.
    uint32_t setItemState(int index, uint32_t mask, uint32_t value);

    int count() const { return int(m_items.size()); }
    const CIconItem* item(int index) const;
    int columns() const { return m_columns; }
    int visibleRows() const { return m_visibleRows; }
    int topRow() const { return m_topRow; }
    int maxTopRow() const { return m_maxTopRow; }
    bool scrollBarShown() const { return m_scrollBar; }
    int pressed() const { return m_pressed; }
    int hovered() const { return m_hovered; }
    // Picture area of a visible cell (inclusive corners); null when not shown.
    QRect cellRect(int index) const;
    // The cell whose picture area holds pos, or -1.
    int cellAt(const QPoint& pos) const;
    // The tool tip over pos and its rectangle; empty where there is none.
    QString tooltipAt(const QPoint& pos, QRect* rect = nullptr) const;
    // A scroll-bar part's rectangle (inclusive corners); null without a bar.
    QRect scrollPartRect(int part) const;
    void scrollToRow(int row);
    // One tick of the scroll repeat with the pointer at pos.
    void repeatTick(const QPoint& pos);
    static int pressStateOf(const QMouseEvent* event);

signals:
    void onSelectIcon(int state, int id);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Tip {
        QRect rect;
        QString text;
    };
    int pitchX() const { return m_cellWidth + m_spacing; }
    int pitchY() const { return m_cellHeight + m_spacing; }
    int columnsFor(int width) const;
    // The cell's picture origin in the widget, whether shown or not.
    QPoint cellOrigin(int index) const;
    bool cellShown(int index) const;
    QRect repaintRect(int index) const;
    void repaintCell(int index);
    int frameRight() const;
    void refreshTooltips();
    void drawCell(QPainter& painter, int index);
    void drawCellFrame(QPainter& painter, int index);
    void setHovered(int index);

    // Scroll bar (iconlist_scroll.cpp).
    int troughTop() const { return 1 + kScrollBarWidth; }
    int troughLength() const { return height() - 2 - 2 * kScrollBarWidth; }
    void updateThumb();
    int scrollPartAt(const QPoint& pos) const;
    void actScrollPart(int part);
    void dragThumb(int y);
    void drawScrollBar(QPainter& painter);

    std::vector<std::unique_ptr<CIconItem>> m_items;
    int m_id;
    int m_columns = 1;
    int m_visibleRows = 0;
    int m_topRow = 0;
    int m_maxTopRow = 0;
    int m_spaceAbove = 0;
    int m_spaceBelow = 0;
    int m_thumbLength = 0;
    int m_dragOffset = 0;
    int m_pressed = NothingPressed;
    int m_hovered = -1;
    uint32_t m_style = 0;
    int m_pressState = 0;
    QBasicTimer m_repeat;
    int m_margin = 6;
    int m_spacing = 8;
    int m_cellWidth = 26;
    int m_cellHeight = 26;
    bool m_scrollBar = false;
    std::vector<Tip> m_tips;
    QPixmap m_upArrow;
    QPixmap m_downArrow;
};
