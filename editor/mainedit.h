#pragma once
// The editor state that cabinets, canvases, image windows, dialogs and the
// thumbnail browser share: tool, brush, colours, text tool, placement,
// remembered directories and options, print layouts and cabinet visibility.
// One instance, g_mainEdit, lives from after the application object is made
// until before it goes; it is loaded from and stored to the settings section
// "Variables".

#include "controls/pickcolor.h"
#include "engine/borderlist.h"
#include "foundation/core/geometry.h"
#include "printing/printsettings.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class COrvelViewBase;

class CMainEdit {
public:
    // Tool ids with a meaning of their own to the editor state.
    enum Tool { ToolStamp = 607, ToolPlacePaste = 657, ToolPolyline = 834 };

    CMainEdit();
    virtual ~CMainEdit();
    CMainEdit(const CMainEdit&) = delete;
    CMainEdit& operator=(const CMainEdit&) = delete;

    // Loads (true) or stores (false) the section "Variables".
    void Serialize(bool load);
    void ClearPlacement();
    // Appends the directory unless an equal text is listed already.
    void AddDirHistory(const QString& dir);

    void SetLasso(int lasso) { m_lasso = lasso; }
    int GetLasso() const { return m_lasso; }
    int SetBucketMode(int mode) { return m_bucketMode = mode; }
    int GetBucketMode() const { return m_bucketMode; }
    int SetTolerance(int tolerance);
    int GetTolerance() const { return m_tolerance; }
    int SetForeColor(uint32_t color) { m_foreColor = color; return 1; }
    uint32_t GetForeColor() const { return m_foreColor; }
    void GetForeColor(uint32_t& color) const { color = m_foreColor; }
    int SetBackColor(uint32_t color) { m_backColor = color; return 1; }
    uint32_t GetBackColor() const { return m_backColor; }
    void GetBackColor(uint32_t& color) const { color = m_backColor; }
    void SetFont(const QString& typeface, int size, int flags);
    void GetFont(QString& typeface, int& size, int& flags) const;
    void SetLastThumbDir(const QString& dir) { m_lastThumbDir = dir; }
    QString GetLastThumbDir() const { return m_lastThumbDir; }
    int GetCabinetVisible() const { return m_cabinetVisible; }

    // Brush word: kind | transparency | shape | margin | size.
    int SetBrushFlag(int word);
    int GetBrushFlag() const { return m_brushFlag; }
    int SetBrushType(int kindWord);
    int SetTransparency(int percent);
    int SetBrushShape(int shape);
    int SetBrushMargin(int margin);
    int SetBrushSize(int size);
    int GetBrushType() const { return m_brushType; }
    int GetTransparency() const { return m_transparency >> 17; }
    int GetBrushShape() const { return m_brushShape >> 14; }
    int GetBrushMargin() const { return m_brushMargin >> 8; }
    int GetBrushSize() const { return m_brushSize; }
    int SetBrushOptionBits(int mask, int bits);
    int GetBrushOption() const { return m_brushOption; }
    int GetSoftEdge() const { return m_brushOption & 0xF; }
    void UpdateBrush();

    // Tool selection: stores the tool and tells the active image window.
    int SetDrawTool(int tool);
    int GetDrawTool() const { return m_drawTool; }
    void SetCabinetTool(int tool);
    void SetCabinetColor(uint32_t color);

    // Forwarders to the active image window; 0 (or nothing) without one.
    int FrameCommand(int id, int argument);
    int ChannelCommand(int command, int row);
    int ZoomCommand(int code);
    void UpdateStatusInfo(int flags);
    void SetPaneText(int pane, const QString& text);

    // The information cabinet's read-outs.
    void ShowZoom(int percent);
    void ShowPixelInfo(const CGeoPoint& point, int value, uint32_t color);
    void ShowRect(const CGeoPoint& origin, const CGeoPoint& size);
    void ShowSize(const CGeoPoint& size);
    // Called by the command executor before a command when notification is on.
    void NotifyCommand(int code, const void* block, int length);

    // The pane texts of status flag 8: pane 1, 2 and 3.
    static QStringList StatusPaneTexts(const CGeoRect& frame, const CGeoSize& canvas, int frameCount);

    // Fields, in the order the section lists them.
    int m_brushType = 0x1000000;
    int m_brushShape = 0xC000;
    int m_brushMargin = 0;
    int m_brushSize = 5;
    int m_transparency = 0x640000;
    int m_lasso = 0;
    int m_bucketMode = 800;
    int m_tolerance = 3;
    int m_brushOption = 0;
    int m_brushFlag = 0x164C005;
    int m_colorModel = 0;
    // Colour words 0x00BBGGRR whenever they are stored: the colour cabinet
    // gives back words, not palette indexes, before the section is written.
    uint32_t m_foreColor = 0;
    uint32_t m_backColor = 0x7F7F7F;
    int m_drawTool = 0;
    int m_slideShowFlag = 0x9100000;
    int m_animationOptimize = 3;
    QString m_typeface;
    int m_fontSize = 10;
    int m_fontFlag = 0;
    QString m_lastDrawText;
    CGeoSize m_placementSize;
    int m_jpgCompress = 0;
    int m_jpgPreview = 1;
    int m_jpgLineSpeed = 1;
    QFont m_textFont;
    // The picture being placed, as the clipboard gave it: its own depth and
    // every pixel's own colour, whatever its alpha.
    std::unique_ptr<QImage> m_placement;
    CGeoSize m_textBoxSize;
    QStringList m_dirHistory;
    QString m_lastOpenDir;
    QString m_lastSaveDir;
    int m_lastOpenFileType = 0;
    int m_lastSaveFileType = 0;
    QString m_lastThumbDir;
    int m_cabinetVisible = 15;
    int m_informationUnit = 0;
    int m_childMax = 0;
    int m_frameMax = 0;
    int m_thumbViewMode = 1012;
    int m_thumbSplitWidth = 200;
    int m_thumbSortMode = 1006;
    PrintSettings m_imagePrint;
    PrintSettings m_thumbPrint;
    // The decorative borders; scanned from <program dir>/Border at load.
    CBorderList m_borderList;
    PickerPictures m_pickerPictures;

private:
    void Recompose();
    // A loaded brush part with bits outside its field, held as its setter holds it.
    void HoldLoadedBrush();
    // The transparency field of a brush word, clamped to 0..100 percent.
    static int TransparencyBits(int word);
    // Pastel and crayon paint through the global texture map.
    void LoadBrushTexture();
    static COrvelViewBase* ActiveView();
};

// Made by start-up after the application object, gone before it.
extern CMainEdit* g_mainEdit;
