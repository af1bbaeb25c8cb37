#pragma once
// A scrolling grid of pictures with captions, laid out left to right and top
// to bottom in item order: a thumbnail (or a generic icon while there is
// none) in each cell and the name below or to the right of it. It keeps a
// multiple selection driven by clicks with Shift and Control, sorts by name,
// size or date, and reports double clicks. It knows nothing of files.

#include "foundation/core/geometry.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct PreviewInfo;

struct CBmpListItem {
    // The code in the top four bits of kind.
    static constexpr uint32_t KindFile = 2u << 28;
    static constexpr uint32_t KindPending = 3u << 28;  // a file whose thumbnail is still to be made
    static constexpr uint32_t FlagSelected = 0x1;

    std::unique_ptr<QPixmap> pixmap;  // none until a thumbnail is made
    QString name;
    uint32_t flags = 0;
    uint32_t kind = 0;
    uint32_t area = 0;      // picture width x height once the thumbnail is made
    uint32_t seconds = 0;   // modification time of day, seconds after midnight
    // Modification date, days after 1 January 1900; signed, so that a file
    // from before 1900 sorts as the oldest, not the newest.
    int32_t days = 0;
    int width = 0;
    int height = 0;
    int bits = 0;
    int frames = 0;

    bool selected() const { return flags & FlagSelected; }

    // The wrapped caption, kept for the width it was made for.
    QString wrappedCaption;
    int wrappedWidth = -1;
};

// The caption of a name for a given width: the longest prefix that fits on
// each line, a character at a time; a character wider than the caption
// still takes a line of its own.
QString WrapCaption(const QString& text, int width, const std::function<int(const QString&)>& measure);

class CBmpList : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum DisplayKind { CaptionBelow = 1, CaptionRight = 2 };
    enum SortMode { SortName = 1006, SortSize = 1007, SortDate = 1008, SortNone = 1009 };
    enum SelectMode { SelectAll = 1, SelectNone = 2, SelectInvert = 3 };
    static constexpr int kMarginLeft = 8;
    static constexpr int kMarginTop = 8;
    static constexpr int kMarginRight = 8;
    static constexpr int kMarginBottom = 0;
    static constexpr int kCaptionInset = 4;

    CBmpList(QWidget* parent, const QString& name);
    ~CBmpList() override;

    void addItem(std::unique_ptr<QPixmap> pixmap, const QString& name, uint32_t flags, uint32_t kind,
                 uint32_t area, uint32_t seconds, int32_t days);
    void setItemImage(int index, std::unique_ptr<QPixmap> pixmap, const PreviewInfo* info);
    int removeItem(int index);
    void clearItems();
    int count() const { return int(m_items.size()); }
    CBmpListItem* itemAt(int index) const;
    int currentIndex() const { return m_current; }
    // File names need no conversion: they are Unicode as the listing gives them.
    QString itemName(int index) const;

    void setDisplayKind(int kind);
    int displayKind() const { return m_kind; }
    void setCellSize(const CGeoSize& size, int kind);
    void setGapSize(const CGeoSize& size, int kind);
    CGeoSize cellSize() const { return m_cell; }
    CGeoSize gapSize() const { return m_gap; }

    void selectItems(int mode, bool repaint);
    void selectRange(int a, int b, bool repaint);
    int toggleItem(int index, bool repaint);
    int selectedCount(int* first = nullptr) const;
    bool isItemSelected(int index) const;
    int hitTest(const QPoint& contentsPoint) const;
    void sortItems(int mode);
    void updateItem(int index);
    void updateAll();

    // Layout results.
    int columns() const { return m_columns; }
    int visibleRows() const { return m_visibleRows; }
    int contentsHeight() const { return m_contentsHeight; }
    // Item geometry in contents coordinates (exclusive right and bottom).
    CGeoRect cellRect(int index) const;
    CGeoRect captionRect(int index) const;
    CGeoRect frameRect(int index) const;
    // What an item draws: its cell with the selection frame, and its caption.
    CGeoRect drawnRect(int index) const;
    // Lays out for a width and height, as the resize handler does; columns
    // and rows that would draw outside the viewport are not counted.
    void layoutFor(int width, int height);

signals:
    void OnDoubleClick(const QString& name);
    void OnSelected(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    // The grid's own press, release and double-click handling, for the file
    // list to run around its own.
    void handlePress(const QPoint& contentsPoint, Qt::KeyboardModifiers modifiers);
    void handleRelease(const QPoint& contentsPoint, Qt::KeyboardModifiers modifiers);
    void handleDoubleClick(const QPoint& contentsPoint);
    QPoint contentsPoint(const QPoint& viewportPoint) const;
    bool pressedOnSelected() const { return m_pressedOnSelected; }
    // Forgets a press without its release handling.
    void dropPress();
    void setCurrentIndex(int index) { m_current = index; }

private:
    void applyClickRule(int hit, Qt::KeyboardModifiers modifiers);
    // Takes columns and rows, less those that would draw beyond width or height.
    void fitWithin(int columns, int rows, int width, int height);
    void paintItem(QPainter& painter, CBmpListItem& item, int index);
    void updateScrollRange();
    int topOffset() const;

    std::vector<std::unique_ptr<CBmpListItem>> m_items;
    int m_kind = CaptionBelow;
    CGeoSize m_kindCell[2] = {CGeoSize(48, 48), CGeoSize(17, 17)};
    CGeoSize m_kindGap[2] = {CGeoSize(10, 45), CGeoSize(100, 5)};
    CGeoSize m_cell = CGeoSize(48, 48);
    CGeoSize m_gap = CGeoSize(10, 45);
    int m_columns = 1;
    int m_visibleRows = 0;
    int m_rowPitch = 0;
    int m_contentsHeight = 0;
    int m_current = -1;
    bool m_buttonDown = false;
    bool m_pressedOnSelected = false;
    QPixmap m_genericLarge;
    QPixmap m_genericSmall;
};
