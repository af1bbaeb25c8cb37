#pragma once
// A scaled preview of one printed page: the paper, the page, the margin
// frame and either a frame of an image (image mode, one page a frame) or the
// cells of a contact sheet (sheet mode). The rectangles come from the
// PrintLayout it is, mapped onto the widget.

#include "printing/printlayout.h"
#include "printing/sheetimage.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class ImageBoard;

class CPrintPreviewCtrl : public QWidget, public PrintLayout {
    Q_OBJECT
public:
    explicit CPrintPreviewCtrl(QWidget* parent = nullptr, const char* name = nullptr);
    ~CPrintPreviewCtrl() override;

    // A copy for the preview: relayout and repaint.
    void SetSettings(const PrintSettings& settings);
    // Image mode, one page a frame; the board is not owned.
    void SetImage(ImageBoard* board);
    // Sheet mode with these files.
    void SetFileList(const QStringList& files);
    // Shows page n, clamped to the pages there are (-1 when there are none).
    void SetPage(int n);
    // Paints one cell of the sheet (device pixels) with the file's picture and name.
    void DrawCell(QPainter* painter, CGeoRect& cell, const QString& name);

    int currentPage() const { return m_currentPage; }
    // The image's rectangle on the widget in image mode.
    const CGeoRect& imageRect() const { return m_imageRect; }
    void setImageLoader(SheetImageLoader load);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool imageMode() const { return m_image != nullptr; }
    void DropCaches();
    void ClampCurrentPage();
    // Paints the current frame; false when it cannot be rendered.
    bool PaintImage(QPainter& painter);
    void PaintCells(QPainter& painter);
    void PaintMarginFrame(QPainter& painter);
    // The part on the widget of a file's picture in a cell (device pixels),
    // and where it is drawn.
    struct CellPicture {
        QPixmap pixmap;
        QPoint at;
    };
    const CellPicture& PictureOf(const QString& path, const CGeoRect& cell);
    // The widget rectangle a picture of that size takes in the cell.
    CGeoRect PictureOnScreen(const CGeoRect& cell, const CGeoSize& size) const;
    void ForgetCellPictures();

    // The visible part of the image rectangle, scaled once per page and size.
    QPixmap m_cache;
    QPoint m_cacheAt;
    // The current frame at its own size, rendered when the page changes.
    QImage m_frame;
    CGeoRect m_frameRect;
    int m_framePage = -1;
    ImageBoard* m_image = nullptr;
    QStringList m_files;
    int m_currentPage = 0;
    CGeoRect m_imageRect;
    QFont m_captionFont;
    // The lister's reader; without one the cells show no pictures.
    SheetImageLoader m_load;
    // Cell pictures by path and cell, so turning pages does not decode again.
    QHash<QString, CellPicture> m_cells;
    int64_t m_cachedPixels = 0;
};
