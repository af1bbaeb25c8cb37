#pragma once
// Documents and files to print in tests: frames whose left and right halves
// have colours of their own, so a sampled pixel tells which frame, and which
// way round, a page shows.

#include "engine/imageboard.h"
#include "foundation/core/units.h"
#include "printing/printpreviewctrl.h"
#include "printing/printsettings.h"
#include "printing/sheetimage.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace printtest {

// The sheet defaults: centimetres, margins 2, cells 3 by 3, gaps 1, names
// printed, on a page (and paper) of width x height device pixels.
inline PrintSettings SheetRecord(int width, int height, int dpiX, int dpiY)
{
    PrintSettings s;
    s[PrintSettings::Flags] = PrintSettings::FlagPrintNames;
    s[PrintSettings::Unit] = UnitCentimetre;
    s[PrintSettings::MarginLeft] = s[PrintSettings::MarginRight] = 2000;
    s[PrintSettings::MarginTop] = s[PrintSettings::MarginBottom] = 2000;
    s[PrintSettings::Columns] = s[PrintSettings::Rows] = 1;
    s[PrintSettings::CellWidth] = s[PrintSettings::CellHeight] = 3000;
    s[PrintSettings::GapX] = s[PrintSettings::GapY] = 1000;
    s[PrintSettings::DpiX] = dpiX;
    s[PrintSettings::DpiY] = dpiY;
    s[PrintSettings::PageWidth] = s[PrintSettings::PaperWidth] = width;
    s[PrintSettings::PageHeight] = s[PrintSettings::PaperHeight] = height;
    return s;
}

// The same margins for an image, with its flags and zoom.
inline PrintSettings ImageRecord(int flags, int zoom, int width, int height, int dpi)
{
    PrintSettings s = SheetRecord(width, height, dpi, dpi);
    s[PrintSettings::Flags] = flags;
    s[PrintSettings::Zoom] = zoom;
    return s;
}

// A sheet on Letter at 144 dpi (1224 x 1584 printer pixels) in inches:
// margins of one, cells of one (144 pixels) with gaps of a half, so that
// every edge falls on an even printer pixel.
inline PrintSettings LetterInchSheet(int flags)
{
    PrintSettings s = SheetRecord(1224, 1584, 144, 144);
    s[PrintSettings::Flags] = flags;
    s[PrintSettings::Unit] = UnitInch;
    s[PrintSettings::MarginLeft] = s[PrintSettings::MarginRight] = 1000;
    s[PrintSettings::MarginTop] = s[PrintSettings::MarginBottom] = 1000;
    s[PrintSettings::CellWidth] = s[PrintSettings::CellHeight] = 1000;
    s[PrintSettings::GapX] = s[PrintSettings::GapY] = 500;
    return s;
}

// The preview of the first page of a Letter sheet at 144 dpi, at half size.
inline void ShowLetterSheet(CPrintPreviewCtrl& preview, const PrintSettings& s, const SheetImageLoader& load,
                            const QStringList& files)
{
    preview.resize(616, 796);
    preview.SetSettings(s);
    preview.setImageLoader(load);
    preview.SetFileList(files);
    preview.SetPage(0);
    ASSERT_DOUBLE_EQ(preview.scale(), 0.5);
}

template <class T>
T* Child(QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

inline void Click(QObject* parent, const char* button)
{
    QTest::mouseClick(Child<QPushButton>(parent, button), Qt::LeftButton);
}

// The preview dialog's page counter, "page / pages".
inline QString Counter(const QWidget* preview)
{
    for (const QLabel* label : preview->findChildren<QLabel*>())
        if (label->text().contains(QLatin1Char('/')))
            return label->text();
    return {};
}

struct FrameColours {
    QRgb left;
    QRgb right;
};

// Three frames, each 40 x 20 at 72 dpi unless given.
inline const std::vector<FrameColours> kThreeFrames = {
    {qRgb(200, 0, 0), qRgb(0, 0, 200)},
    {qRgb(0, 160, 0), qRgb(200, 200, 0)},
    {qRgb(0, 160, 160), qRgb(160, 0, 160)},
};

inline uint32_t ColourWord(QRgb c)
{
    return uint32_t(qRed(c)) | uint32_t(qGreen(c)) << 8 | uint32_t(qBlue(c)) << 16;
}

// A document of one 24-bit frame per entry, left half and right half in the
// entry's colours.
inline bool MakeFrames(ImageBoard& board, const std::vector<FrameColours>& frames, int width = 40, int height = 20,
                       int dpi = 72)
{
    for (size_t k = 0; k < frames.size(); ++k) {
        if (k > 0 && board.InsertFrame(false, -1, 1, false) != 1)
            return false;
        if (board.Create(width, height, 24, 0xFFFFFF) != 1)
            return false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                board.SetPixelColor(x, y, ColourWord(x < width / 2 ? frames[k].left : frames[k].right));
        board.SetResolution(dpi);
        board.StorePlane();
    }
    board.SelectPlane(0, 0, true);
    return true;
}

// A document of count 24-bit frames, each holding the picture's pixels.
inline bool MakeFramesOf(ImageBoard& board, const QImage& picture, int count = 1, int dpi = 72)
{
    for (int k = 0; k < count; ++k) {
        if (k > 0 && board.InsertFrame(false, -1, 1, false) != 1)
            return false;
        if (board.Create(picture.width(), picture.height(), 24, 0xFFFFFF) != 1)
            return false;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                board.SetPixelColor(x, y, ColourWord(picture.pixel(x, y)));
        board.SetResolution(dpi);
        board.StorePlane();
    }
    board.SelectPlane(0, 0, true);
    return true;
}

// An image file's picture: a solid colour for file i.
inline QRgb FileColour(int i)
{
    return qRgb(40 + (i * 37) % 200, 30 + (i * 71) % 200, 20 + (i * 53) % 200);
}

// count PNG files "f00.png", ... of 30 x 20 in dir, each of its own colour.
inline QStringList MakeFiles(const QString& dir, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(FileColour(i));
        const QString path = dir + QStringLiteral("/f%1.png").arg(i, 2, 10, QLatin1Char('0'));
        if (!image.save(path))
            return {};
        paths << path;
    }
    return paths;
}

} // namespace printtest
