#pragma once
// Lengths shown in a unit in line edits, as the size dialogs and the grid
// crop edit them. The value in pixels stays authoritative until the user
// types into an edit, so showing a size in another unit and pressing OK
// gives back exactly the size it started from; typed values are converted
// through pixels at the document's resolution and rounded to nearest.

#include "foundation/core/geometry.h"

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The resolution conversions use: below 1 dot per inch the default.
int UsableResolution(int dpi);

// "%d" of the value rounded for pixels; for other units the format ("%.4g"
// or "%g"), an exponent form included, and "0" for 0.
QString FormatUnitValue(double value, int unit, const char* format = "%.4g");

// A length as whole pixels, as every typed length is taken: rounded to
// nearest (halves up) and held within the int range, so that a size out of
// range is refused by its limits, never wrapped.
int RoundedPixels(double pixels);

// A length typed in the unit, as whole pixels: typed in pixels it counts
// whole (7.5 is 7); in any other unit its conversion is rounded to nearest.
int TypedPixels(double pixels, int unit);

// The width and height edits of a size dialog, with their unit, keep-ratio
// rule and values.
class CUnitSizePair {
public:
    enum Side : int { Width = 0, Height = 1 };

    CUnitSizePair(QLineEdit* width, QLineEdit* height) : m_edits{width, height} {}

    // Starts from the image's size in pixels and shows it in the unit, as
    // "%.4g" writes it (an exponent form included: the pixels stay exact).
    void Init(const CGeoSize& imageSize, int dpi, int unit, bool keepRatio);
    // Lengths that are not the image's size (a frame's offsets): their pixel
    // values, the percent unit's references, and the format of other units.
    // Keep ratio is off.
    void Init(const CGeoSize& pixels, const CGeoSize& reference, int dpi, int unit, const char* format);
    // Conversions use this resolution from now on; the pixel values stay.
    void SetResolution(int dpi);
    // Converts the shown values into the new unit and shows them.
    void SetUnit(int unit);
    void SetKeepRatio(bool on) { m_keepRatio = on; }
    // Typed text is read as a single-precision number (the image size
    // dialog's reading) rather than a double.
    void SetSinglePrecision(bool on) { m_singlePrecision = on; }
    // The user typed into a side's edit: the text becomes its value; with
    // keep ratio the other side follows in proportion to the image.
    void Edited(Side side, const QString& text);

    int Unit() const { return m_unit; }
    double Pixels(Side side) const { return m_pixels[side]; }
    // The value shown in the current unit.
    double Value(Side side) const;
    // The result for the command: pixels rounded to nearest, or hundredths
    // of a percent in the percent unit.
    int Result(Side side) const;
    // The size in pixels the command will make of the result.
    int ResultPixels(Side side) const;
    // Warns (through UiServices) and returns false when that size lies
    // outside the plane limits: 1..65535 a side and at most 1 GiB of pixels.
    bool CheckResult(int bitsPerPixel) const;

private:
    void Show(Side side);
    int Reference(Side side) const { return side == Width ? m_image.cx : m_image.cy; }

    QLineEdit* m_edits[2];
    CGeoSize m_image;
    int m_dpi = 72;
    int m_unit = 0;
    const char* m_format = "%.4g";
    bool m_singlePrecision = false;
    bool m_keepRatio = true;
    double m_pixels[2] = {0, 0};
};

// What the canvas and image size dialogs share: the width and height edits
// in a unit, the image's size and resolution shown, and keep ratio.
class CUnitSizeDialog : public QDialog {
    Q_OBJECT
public:
    // Set by the owner.
    CGeoSize imageSize;
    int resolution;
    // The document's depth, for the size limit.
    int bitsPerPixel = 32;
    // Remembered; read in InitDialog, written by OK.
    int keepRatio = 1;
    int unit = 0;
    // After OK: the new size, as the command's block starts.
    int newWidth = 0;
    int newHeight = 0;
    // Set by the owner: whether the engine can give the image the size of
    // the command's block (new width, new height, the dialog's word) within
    // the plane limits; OK refuses a size it declines as one too large.
    std::function<bool(int width, int height, int word)> sizeFits;

protected:
    CUnitSizeDialog(QWidget* parent, const char* name);

    // Section "Previous": the unit under its key (absentUnit when there is
    // none) and keep ratio, shared by both dialogs.
    void ExchangeUnitAndRatio(bool load, const QString& unitKey, int absentUnit);
    // Shows the image's size and resolution, and the unit and keep ratio read.
    void ShowSize();
    // On OK, with the word the command's block ends in: false (after a
    // warning) when the size cannot be made, else the new size is taken.
    bool TakeSize(int word);

    QLineEdit* m_width;
    QLineEdit* m_height;
    QComboBox* m_unit;
    QLabel* m_nowWidth;
    QLabel* m_nowHeight;
    QLabel* m_dpi;
    QCheckBox* m_ratio;
    CUnitSizePair m_pair;

private:
    void OnSelchangeunit(int index);
    void OnAutoxy();
};
