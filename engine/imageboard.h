#pragma once
// ImageBoard: the document of one image and the object the whole drawing
// engine works on. An image is an ordered list of frames; every frame has an
// image plane and may have one alpha channel plane, all held in one array of
// PlaneRecords (a frame's alpha plane directly follows its image plane).
//
// The working copy is a copy of the scalar fields of the current plane
// (current frame and channel). Its pixels and palette are the buffers of that
// plane's record, reached through m_workIndex: the record is their only owner,
// so no record is ever left pointing at freed memory. Every operation that
// selects another plane stores the working copy first (StorePlane).
//
// Coordinates: x to the right, y downwards, (0, 0) the top-left pixel; rows
// are stored bottom-up, so row y starts at byte (height - 1 - y) * stride.
// Results are 1 for done and 0 for refused unless said otherwise.

#include "engine/planerecord.h"
#include "engine/brushtip.h"
#include "engine/planerows.h"
#include "engine/undostep.h"
#include "foundation/core/geometry.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFont;
class QImage;
class QIODevice;
class CSelection;
class CArchive;
struct IMAGEFILEINFO;
struct FRAMEINFO;
class QPainter;

// The properties of one frame as the frame dialog exchanges them (20 words).
struct FramePropRecord {
    int32_t currentFrame = 0;       // get only
    int32_t frameCount = 0;         // get only
    int32_t flags = 0;              // get only: bit 0, the frame has an alpha channel
    int32_t canvasWidth = 0;        // get only
    int32_t canvasHeight = 0;       // get only
    int32_t resolution = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t disposal = 0;
    int32_t delay = 0;
    uint32_t backgroundIndex = 0;
    uint32_t transparentIndex = 0;
    std::array<char, kPlaneNameLength + 2> name{};
};
static_assert(sizeof(FramePropRecord) == 80);

// What the image property dialog shows and edits.
struct ImagePropRecord {
    // The description in the local encoding, one byte a character, as the
    // files keep it; the dialog's owner converts.
    QString name;
    QString frameCount;     // filled on get, ignored on set
    int looping = 0;        // 0 or 1
    int loopCount = 0;      // 0..65535
};

// Field groups of TransferPlane (the same bits as the undo flags).
enum TransferMask : int32_t {
    TransferGeometry = 0x2,
    TransferPalette = 0x4,
    TransferPosition = 0x8,
    TransferStyle = 0x10,
    TransferAll = 0x1E,
};

class ImageBoard {
public:
    // InsertFrame adds frames up to this count and refuses beyond it.
    static constexpr int kMaxFrames = 257;
    // Documents read from files may hold longer animations, up to this many
    // frames and this many bytes of planes in all (alpha channels included).
    static constexpr int kMaxDocumentFrames = 8192;
    static constexpr int64_t kMaxDocumentBytes = int64_t(2) << 30;
    static constexpr uint32_t kLoopFlag = 0x10000000;
    // The image name as files keep it (the "bi" header, the GIF comment) and
    // as SetName(-1) takes it: its first bytes, as many as a plane's name holds.
    static constexpr int kImageNameBytes = kPlaneNameLength;

    ImageBoard();
    virtual ~ImageBoard();
    ImageBoard(const ImageBoard&) = delete;
    ImageBoard& operator=(const ImageBoard&) = delete;

    // ---- Construction, release and creation (imageboard.cpp) ----

    // Returns the board to the empty state; name, resolution and loop word stay.
    void Release();
    // (Re)creates the working plane. Depth 2..3 becomes 4 and 5..7 becomes 8;
    // anything but 1, 4, 8, 24 and 32 after that, a side outside 1..65535 or
    // a plane above 1 GiB is refused (0, nothing changed).
    int Create(int width, int height, int bitsPerPixel, uint32_t backgroundColor = 0xFFFFFF,
               int kind = 0, int style = StyleDefault, bool channel = false,
               int paletteCount = 0, const PaletteEntry* entries = nullptr);
    // Create with a model's depth, colours, kind, style and palette (without a
    // model: 24 bits, white); the offset is not taken.
    int CreateLike(int width, int height, const ImageBoard* model, bool channel = false);
    int Copy(const ImageBoard& source, bool withPixels);
    int CreateFromPlane(const PlaneRecord& record, bool copyPixels);
    // Create (kind 0, style 0, no channel) around pixels already laid out as
    // the plane's rows (stride x height bytes, bottom-up): the buffer is
    // taken, not copied, and not cleared. 0 when the size does not match.
    int CreateFromPixels(int width, int height, int bitsPerPixel, std::vector<uint8_t>&& pixels,
                         uint32_t backgroundColor = 0xFFFFFF, int style = 0);
    // Depth capped at 24 bits; palette images keep their indexes and bring
    // their colour table, also onto a plane of the same size and depth. An
    // indexed picture that names its plane's depth (kPictureBitsKey, as a
    // copy of a palette plane does) comes back at that depth with its own
    // table's entries.
    int CreateFromQImage(const QImage& image, bool withPixels);
    static constexpr const char* kPictureBitsKey = "OrvelBits";

    // ---- Fill and palette (imageboard.cpp, palettes.cpp) ----

    // Every pixel of the working plane takes the value; 0 without planes.
    int Clear();
    int Fill(uint32_t value);
    // Entry with the smallest |dR| + |dG| + |dB|, ties to the lowest index.
    int NearestPaletteIndex(int red, int green, int blue) const;
    int SetPalette(int count, const PaletteEntry* entries);
    // Whether SetPalette with these entries would change the plane: an entry
    // of its own that differs, or the grey flag they would set anew.
    bool PaletteChanges(int count, const PaletteEntry* entries) const;
    int SetGreyPalette();
    void UpdateGreyFlag();
    // Plane index, -1 = the current frame's image plane.
    int GetPaletteCount(int plane = -1) const;
    const PaletteEntry* GetPalette(int plane = -1) const;
    bool IsGreyScale() const;
    bool HasTrueColor() const;

    // ---- Planes and the working copy (planes.cpp) ----

    // Index of the frame's image plane, or of its alpha plane when channel is
    // not 0 and the frame has one; -1 when the frame does not exist.
    int PlaneIndex(int frame = -1, int channel = -1) const;
    // Makes the plane the working copy and, as the user's choice of a frame
    // or channel, shows it.
    int SelectPlane(int frame, int channel, bool force);
    // While one lives, selecting a plane shows nothing: a walk over the
    // planes (a step's saving and its undo, a turn, a colour model, a file
    // written) passes through them and takes the working plane up again,
    // each plane staying shown or hidden as it was.
    class KeepShown {
    public:
        explicit KeepShown(ImageBoard& board) : m_board(board) { ++m_board.m_keepShown; }
        ~KeepShown() { --m_board.m_keepShown; }
        KeepShown(const KeepShown&) = delete;
        KeepShown& operator=(const KeepShown&) = delete;

    private:
        ImageBoard& m_board;
    };
    int StorePlane();
    int LoadPlane(int plane);
    // Copies the scalar fields of the mask's groups between the working copy
    // and a record. Buffers are never transferred: each record owns its own.
    void TransferPlane(PlaneRecord& record, bool toRecord, int mask);
    static void CopyPlaneRecord(PlaneRecord& destination, const PlaneRecord& source, bool deep);
    void InitPlaneRecord(PlaneRecord& record) const;
    static void FreePlaneBuffers(PlaneRecord& record);
    void InsertPlaneRecords(int position, int count);
    void AllocPlanes(int count);

    // What a change that may run out of memory part-way keeps, so that it
    // can put the board back as it was: the plane selected, the canvas,
    // every plane's flags and place, and whole copies of the planes it
    // makes anew.
    struct KeptPlanes {
        int frame = 0;
        int channel = 0;
        int canvasWidth = 0;
        int canvasHeight = 0;
        std::vector<int32_t> flags;
        std::vector<CGeoPoint> places;
        std::vector<std::pair<int, PlaneRecord>> whole;
    };
    // The copies come from the planes' allocation point: false, nothing
    // kept, when memory does not hold them.
    bool KeepPlanes(const std::vector<int>& whole, KeptPlanes& kept);
    // Puts back what was kept, into a plane array of the records it had then.
    void PutBackPlanes(KeptPlanes& kept);

    int PlaneCount() const { return int(m_planes.size()); }
    // nullptr for an index outside the array. A caller that changes the
    // buffers of the current plane's record reloads it (LoadPlane); none
    // changes a record's PlaneHasChannel flag, which only the board's own
    // frame and channel operations do.
    const PlaneRecord* Plane(int plane) const;
    PlaneRecord* MutablePlane(int plane);

    // ---- Canvas ----

    // Moves every plane so that the leftmost and topmost are at 0, and makes
    // the canvas the rectangle they cover.
    void NormalizeOffsets();
    // Whether the canvas keeps no side beyond kMaxPlaneSide when the frame's
    // planes move to the offset (false for a frame that does not exist).
    bool FrameOffsetFits(const CGeoPoint& offset, int frame = -1) const;
    // The same when the current frame's planes take rect, given in their own
    // coordinates (their size at (0, 0) changes nothing).
    bool FrameRectFits(const CGeoRect& rect) const;
    void GetSize(CGeoSize& size) const { size = CGeoSize(m_width, m_height); }
    uint32_t GetDocumentWord() const { return m_documentWord; }
    void SetDocumentWord(uint32_t word) { m_documentWord = word; }
    bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    int CanvasWidth() const { return m_canvasWidth; }
    int CanvasHeight() const { return m_canvasHeight; }

    // ---- The working copy, read-only ----

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    int BytesPerPixel() const { return m_bytesPerPixel; }
    int Stride() const { return m_stride; }
    int64_t ByteCount() const { return m_byteCount; }
    int PaletteCount() const { return m_paletteCount; }
    // The working plane's buffers (none without planes).
    uint8_t* Pixels();
    const uint8_t* Pixels() const;
    PaletteEntry* Palette();
    const PaletteEntry* Palette() const;
    CGeoPoint Offset() const { return m_offset; }
    int Kind() const { return m_kind; }
    int Flags() const { return m_flags; }
    int Style() const { return m_style; }
    int Delay() const { return m_delay; }
    int Disposal() const { return m_disposal; }
    uint32_t BackgroundColor() const { return m_backgroundColor; }
    uint32_t BackgroundIndex() const { return m_backgroundIndex; }
    uint32_t TransparentIndex() const { return m_transparentIndex; }
    void SetTransparentIndex(uint32_t index) { m_transparentIndex = index; }
    void SetBackground(uint32_t color, uint32_t index) { m_backgroundColor = color; m_backgroundIndex = index; }
    void SetStyle(int style) { m_style = style; }
    int Resolution() const { return m_resolution; }
    int FrameCount() const { return m_frameCount; }
    int CurrentFrame() const { return m_currentFrame; }
    int CurrentChannel() const { return m_currentChannel; }
    int JpegCompression() const { return m_jpegCompression; }
    void SetJpegCompression(int value) { m_jpegCompression = value; }
    uint32_t LoopWord() const { return m_loopWord; }
    void SetLoopWord(uint32_t word) { m_loopWord = word; }
    int FileKind() const { return m_fileKind; }
    const QString& ImageName() const { return m_imageName; }
    bool IsContinuousTone() const { return (m_style & StyleContinuousTone) != 0; }

    // ---- Pixel access of the working plane (pixellayer.cpp) ----

    // Writers refuse coordinates outside the plane (0); readers clamp them.
    int SetPixel(int x, int y, uint32_t value, int transparency = 0);
    int SetPixelColor(int x, int y, uint32_t color, int transparency = 0);
    uint32_t GetPixel(int x, int y) const;
    uint32_t GetPixelColor(int x, int y) const;
    int PickPixel(int x, int y, uint32_t& color) const;
    uint32_t PaletteColor(uint32_t index) const;
    // Start of pixel row y (clamped); none without pixels.
    uint8_t* RowPointer(int y);
    const uint8_t* RowPointer(int y) const;
    uint32_t GetOriginalPixel(int x, int y) const;
    int BlendWithOriginal(int x, int y, uint32_t value, int transparency);
    // Whether what the writers make of the value is a colour of the working
    // plane: an entry of its palette, a grey level, or a colour word.
    bool PixelValueFits(uint32_t value) const;

    // ---- Plotting with a pen code (pixellayer.cpp, plot.cpp) ----

    int Plot(int x, int y, uint32_t pen, uint32_t value);
    int PlotMasked(int x, int y, uint32_t value, uint32_t pen);
    int PlotWater(int x, int y, uint32_t color, uint32_t pen, int level);
    int PlotShaded(int x, int y, uint32_t color, uint32_t pen, int level);
    int DrawHSpan(int x1, int x2, int y, uint32_t value, uint32_t pen);
    int DrawVSpan(int x, int y1, int y2, uint32_t value, uint32_t pen);
    int AdjustTone(uint32_t& color, int kind, int transparency) const;
    int BlurSample(int x, int y, int strength, uint32_t& color) const;

    // ---- Pixel access of a stored plane, by index in the plane array ----

    // None, 0 or nothing for a plane index outside the array.
    uint8_t* PlanePixelPointer(int plane, int x, int y);
    uint32_t GetPlanePixel(int plane, int x, int y) const;
    uint32_t GetPlanePixelColor(int plane, int x, int y) const;
    int SetPlanePixel(int plane, int x, int y, uint32_t value, int transparency = 0);
    // SampleBilinear (x and y in tenths of a pixel) on a stored plane.
    uint32_t SamplePlaneBilinear(int plane, int x, int y) const;

    // ---- Frames and alpha channels (frames.cpp) ----

    // 0, the board as it was, also when memory does not hold an initialised
    // frame's planes.
    int InsertFrame(bool copyPixels, int position, int recordCount, bool initialise);
    int DeleteFrame();
    int MoveFrameForward();
    int MoveFrameBackward();
    int SwapFrames(int frame);
    int GotoFrame(int frame, int channel);
    // 0, the board as it was, also when memory does not hold a new plane.
    int AddChannel(int frame, int channel, bool initialise);
    int AddChannelToCurrent();
    int ChangeChannel(int channel);
    int DeleteChannel();
    int SetChannelProperty(int channel, uint32_t color);
    int SetChannelVisible(int channel, bool shown);
    int GetChannelFlags(int32_t flags[2]) const;
    // The current frame's planes, each shown or hidden: a walk that selects
    // each (a step of every plane, a turn of the frame) would show them, and
    // ShowPlanesAsKept gives each back as it was.
    struct ShownPlanes {
        int count = 0;
        int32_t flags[2] = {0, 0};
    };
    ShownPlanes KeepShownPlanes() const;
    void ShowPlanesAsKept(const ShownPlanes& kept);
    int GetPlaneFlags(int frame, int channel) const;
    bool IsChannelPlane(int frame = -1, int channel = -1) const;
    bool HasChannel(int frame = -1) const;
    // Runs an operation on the current frame's image plane and then on its
    // alpha plane, each in turn the working copy, so that geometry changes
    // (rotations, flips, sizes) keep both planes in step; the current
    // channel is selected again afterwards. An operation that re-creates the
    // plane passes CurrentChannel() != 0 as Create's channel flag. The
    // result is the first plane's, or 0 when either plane refused.
    int ForFramePlanes(const std::function<int()>& operation);

    // ---- Frame and image properties (frames.cpp) ----

    int GetFrameOffset(CGeoPoint& offset, int frame = -1) const;
    // Moves the current frame's planes; offset becomes where they are after
    // the canvas is normalised. 0, nothing changed, where the canvas would
    // pass kMaxPlaneSide (as FrameProperties with an offset there).
    int SetFrameOffset(CGeoPoint& offset);
    int SetResolution(int dpi);
    int GetResolution(int frame = -1) const;
    int SetFrameDelay(int delay, int frame = -1);
    uint32_t GetBackgroundIndex(int frame = -1) const;
    int SetName(int plane, const QString& text);
    int GetName(int plane, QString& text) const;
    int ImageProperties(ImagePropRecord& record, bool set);
    int FrameProperties(FramePropRecord& record, bool set, int plane = -1);
    // Whether setting the record on the current frame would change a plane:
    // a field it sets, the background colour that follows from its index, or
    // what the frame's alpha plane takes from it.
    bool FramePropertiesChange(const FramePropRecord& record);
    int GetDisposal(int frame = -1) const;
    int SetDisposal(int disposal, int frame = -1);

    // ---- Undo stack (undo.cpp) ----

    // 1, or 0 when memory does not hold the step (nothing is pushed).
    int PushUndo(int id, int flags, std::shared_ptr<const CSelection> selection = {},
                 const void* blob = nullptr, int blobLength = 0);
    // 0 when there is no step or it cannot be applied, 1 pixels, palette or
    // selection only, 2 geometry, 3 position, kind or style, or a structural
    // step. A step that cannot be applied (one made for another frame or
    // channel warns) is dropped. Undoing a frame or channel step makes the
    // plane it was begun on current again.
    int Undo(CGeoRect& dirty);
    bool CanUndo() const { return !m_undo.empty(); }
    int UndoCount() const { return int(m_undo.size()); }
    // The serial of the top step (UndoStep::serial); 0 without one.
    int64_t TopUndoSerial() const { return m_undo.empty() ? 0 : m_undo.back().serial; }
    // Whether the step of that serial is on the stack.
    bool HoldsUndoStep(int64_t serial) const;
    int GetUndoName(QString& name) const;
    std::shared_ptr<const CSelection> GetUndoSelection(bool& saved) const;
    // The pre-stroke copy: the pixels the top step saved of the working
    // plane; none unless that step belongs to the current plane and size.
    const uint8_t* GetOriginalPixels() const;
    // Whether the working plane's pixels are byte for byte the copy the top
    // step saved of them (false when it saved none of this plane).
    bool PixelsAsSaved() const;
    // Whether every plane, and the canvas, is as the top step saved them,
    // for a step that saved every plane whole (false for any other step).
    bool PlanesAsSaved();
    // Whether undoing the top step would give back no plane data: it saved
    // none (a step of the selection alone), or it saved pixels only, of the
    // working plane (PixelsAsSaved) or of every plane whole (PlanesAsSaved),
    // and they are as they were. False for any other step (a structural one,
    // a palette's, a plane's place), which this does not compare.
    bool TopStepAsSaved();
    // Takes the top step off without applying it, for a command that in the
    // end changed nothing; the oldest steps its push dropped from a full
    // stack come back, so the stack is as it was before that push.
    void DiscardUndoStep();
    // Takes the step under the top one off, if it has that serial, without
    // applying it, for one that changed nothing before the top step was
    // pushed over it; the oldest steps the top's push dropped come back, so
    // the stack is as that push alone would have left it.
    bool DiscardUndoStepUnderTop(int64_t serial);
    // While an action that may take several steps is under way (a press
    // held while keys take steps of their own), the steps every push drops
    // from a full stack are kept, and an undo keeps them too: each step
    // taken back then brings back the latest steps a push dropped, so the
    // stack ends as the steps that stay alone would have left it. Off, they
    // are released and only the last push's are kept, as before.
    void KeepDroppedSteps(bool keep);
    void ClearUndo();
    static void FreeUndoStep(UndoStep& step);
    int RestorePlane(const UndoStep& step, const PlaneRecord& saved, CGeoRect* dirty);
    int StructuralUndo(const UndoStep& step);

    // ---- Canvas and image size, resampling, rotation (board_transform.cpp) ----

    // New pixel buffer of the size, filled with the background; the palette
    // stays. 0 when it cannot be allocated; nothing when the size is the same.
    int ResizeBuffer(int width, int height, bool keep = false);
    // Crops or extends the current frame and its alpha channel to the rect
    // (plane coordinates, may reach beyond the plane); 0, nothing changed,
    // when either plane cannot have its size or its new buffer.
    int OffsetCanvas(const CGeoRect& rect);
    // SetCanvasSize, ScaleImage and Transform change the frame's image and
    // alpha planes together (1) or neither (0): refused are a size the plane
    // has already, a code outside the table, a side outside 1..kMaxPlaneSide,
    // a plane past kMaxPlaneBytes at its own depth, and a canvas stretched
    // past kMaxPlaneSide. The *Fits checks answer beforehand whether the call
    // changes the document, for any words (every flag bit the calls do not
    // read is ignored); past them, only memory that cannot be had for a
    // plane's new buffer still refuses.
    int SetCanvasSize(int width, int height, uint32_t flags);
    int ScaleImage(int width, int height, uint32_t flags);
    bool CanvasSizeFits(int width, int height, uint32_t flags) const;
    bool ScaleFits(int width, int height, uint32_t flags) const;
    // Whether SetCanvasSize (ScaleImage) would refuse the words only because
    // the canvas of every frame would pass kMaxPlaneSide: the frame's planes
    // can have the new size, but not where it would place them.
    bool CanvasSizeStretches(int width, int height, uint32_t flags) const;
    bool ScaleStretches(int width, int height, uint32_t flags) const;
    bool TransformFits(int code) const;
    // Bits a pixel of the current frame's deepest plane (the working copy at
    // its own depth): the image plane and its alpha channel change size
    // together, so it decides which sizes both can have. -1 when a plane of
    // the frame is missing.
    int FrameBitsPerPixel() const;
    void Resample(int width, int height, uint32_t flags);
    // Rotates the block rect of source (pixels from its own (0, 0)) into
    // destination; rect returns the area written.
    static int RotateBlock(ImageBoard& destination, const ImageBoard& source, const ImageBoard* mask,
                           CGeoRect& rect, int angle, bool smooth, const CGeoPoint* centre,
                           ImageBoard* coverage);
    // Flips and turns (10001..10005) and rotations (1..3599) of the current
    // frame, its alpha channel included.
    int Transform(int code);
    // The working plane for the row kernels; empty without pixels.
    PlaneRows WorkingView() const;

    // ---- Brush engine and strokes (brush*.cpp, stroke*.cpp) ----

    void BuildBrushTip(uint32_t pen);
    void DrawBrushDab(int x, int y, uint32_t pen, uint32_t value, bool continuation);
    bool DabAt(const CGeoPoint& p, uint32_t pen, uint32_t value, CGeoRect& dirty);
    bool DabClipped(const CGeoPoint& p, uint32_t pen, uint32_t value, CGeoRect& dirty, bool setLastPoint);
    void ResetPaintCells(uint32_t pen, uint32_t color);
    int PaintAmount(int i, int j) const;
    uint32_t WetColor(int i, int j) const;
    // Clamps to the plane; never inverted (a rect outside comes back empty).
    void ClipRect(CGeoRect& rect) const;
    void DabDirtyRect(const CGeoPoint& p, uint32_t pen, CGeoRect& out) const;
    void SegmentDirtyRect(const CGeoPoint& a, const CGeoPoint& b, uint32_t pen, CGeoRect& out) const;
    void InflateForStyle(uint32_t pen, CGeoRect& rect) const;
    const BrushTip& Tip() const { return m_tip; }

    bool StrokeBegin(const CGeoPoint& p, uint32_t pen, uint32_t value, CGeoRect& dirty,
                     bool* repeat = nullptr);
    // A stroke in this pen would read the values of the copy of the plane
    // the top undo step saved (GetOriginalPixels): the tone kinds, water
    // colour and blur; the brush, pastel and crayon only where they mix
    // tones or deep colours. False when the top step saved no such copy.
    bool StrokeBlendsWithSaved(uint32_t pen) const;
    bool StrokeTo(const CGeoPoint& p, uint32_t pen, uint32_t value, CGeoRect& dirty);
    bool DrawPolyline(const CGeoPoint* points, int count, uint32_t pen, uint32_t value, CGeoRect& dirty);
    bool DrawPolyPolyline(const CGeoPoint* points, const int* counts, int polylines, uint32_t pen,
                          uint32_t value, CGeoRect& dirty);
    bool EraseTo(const CGeoPoint& p, uint32_t pen, CGeoRect& dirty);
    bool ErasePolyline(const CGeoPoint* points, int count, uint32_t pen, CGeoRect& dirty);
    bool DabAlongSegment(const CGeoPoint& p, uint32_t pen, uint32_t value, CGeoRect& dirty);
    // true: both masks of the plane's size, all zero; false: both deleted.
    bool CreateStrokeMasks(bool create);
    void StampTipToMask(ImageBoard& mask, int x, int y, uint32_t pen);
    void StampTipLine(ImageBoard& mask, CGeoPoint a, CGeoPoint b, uint32_t pen);
    void CompositeMask(const CGeoRect& rect, uint32_t value, uint32_t pen);
    void WalkSegment(CGeoPoint a, CGeoPoint b, uint32_t pen, uint32_t value, bool smudge);
    void SmudgeStep(const CGeoPoint& previous, const CGeoPoint& current, uint32_t pen);
    void DrawLine(CGeoPoint a, CGeoPoint b, uint32_t value, uint32_t pen);
    // Clips against the plane grown by the radius of the pen's tip.
    bool ClipSegment(CGeoPoint& a, CGeoPoint& b, uint32_t pen) const;
    CGeoPoint LastPoint() const { return m_lastPoint; }
    const ImageBoard* StrokeMask() const { return m_strokeMask.get(); }

    // ---- Shapes and coverage masks (shapes*.cpp) ----

    bool DrawRectangle(CGeoRect& rect, uint32_t pen, uint32_t value, bool filled);
    bool DrawEllipse(CGeoRect& rect, uint32_t pen, uint32_t value, bool filled);
    // Preview of the ellipse tool, painted on the canvas's painter.
    void PaintEllipse(QPainter& painter, CGeoRect& rect, uint32_t rgb) const;
    bool ClampShapeRect(CGeoRect& rect, bool clampFar) const;
    bool PlotHSpan(int x1, int x2, int y, uint32_t pen, uint32_t value);
    void DrawHairyEdges(const CGeoRect& rect, uint32_t value);
    void DrawHair(const CGeoPoint& start, int dx, int dy, int strength, uint32_t value);
    void FillEllipseSpans(const CGeoRect& rect, uint32_t pen, uint32_t value);
    void StampEllipseOutline(ImageBoard& mask, const CGeoRect& rect, uint32_t pen);

    // ---- Flood fill, gradients and select wizard (floodfill.cpp, gradient.cpp,
    //      selectwizard.cpp, polygonfill.cpp) ----

    // Fills the 4-connected area of colours within tolerance percent of the
    // seed's colour. With a mask image (32 bits, the board's size) the area is
    // written into the mask as white instead and only pixels whose mask value
    // equals the seed's take part. Every pixel is tested and painted once.
    // False when the seed lies off the board or already holds the value.
    int FloodFill(const CGeoPoint& seed, uint32_t value, uint32_t pen, int tolerance, CGeoRect& out,
                  QImage* mask = nullptr);
    // Paints kind 801..805 from p1 to p2 over the pixels of rect whose mask
    // pixel (relative to rect) has a non-zero low byte; values are palette
    // indexes on palette boards. False when no pixel was painted.
    int GradientFill(CGeoPoint p1, CGeoPoint p2, uint32_t startValue, uint32_t endValue, int kind,
                     const CGeoRect& rect, const QImage& regionMask);
    // Colour word at p; p, p1 and p2 relative to the gradient's rect.
    static uint32_t GradientColor(const CGeoPoint& p, const CGeoPoint& p1, const CGeoPoint& p2,
                                  uint32_t startColor, uint32_t endColor, int kind);
    int FillPolygon(const CGeoPoint* points, int count, uint32_t value, uint32_t pen, CGeoRect& out);
    // Clears (to black) every mask pixel whose board pixel at the same place in
    // rect lies within tolerance of the seed's colour, connected or not.
    int MagicWand(const CGeoPoint& seed, QImage& mask, const CGeoRect& rect, int tolerance) const;

    // ---- Paste, stamps and block copies (paste.cpp, stamp.cpp, blockcopy.cpp) ----

    int StampAt(const CGeoPoint& point, const QImage& stamp, CGeoRect& out);
    int StampTo(const CGeoPoint& point, const QImage& stamp, CGeoRect& out);
    int StampPixmap(const QImage& stamp, const CGeoPoint& point, CGeoRect& out);
    int DrawImageScaled(const QImage& image, const CGeoRect& source, const CGeoRect& target);
    int PasteQImage(const QImage& image, int x, int y);
    int PasteImageAt(const QImage& image, int x, int y);
    // Copies source's rect onto target here; both are cut to their boards
    // by the same amount, so nothing outside either board is read or written.
    int CopyRect(const ImageBoard& source, const CGeoRect& sourceRect, const CGeoRect& targetRect);
    int CopyRect(const ImageBoard& source, const CGeoRect& sourceRect);
    int CopyPixels(const CGeoRect& targetRect, const ImageBoard& source, int sourceX, int sourceY);
    // Pastes a floating board at bounds, through an optional mask (white
    // selected, relative to bounds) and a feather; false when bounds misses
    // the board.
    int PasteSelection(const CGeoRect& bounds, const ImageBoard& floating, const QImage* mask,
                       CGeoRect& out, int feather);
    // The selection's floating board at its bounding rectangle, through its
    // mask when it has one; false when it does not float or misses the board.
    int PasteSelection(const CSelection& selection, CGeoRect& out, int feather);

    // ---- Text, coverage fills, shadow and emboss (text.cpp, coveragefill.cpp,
    //      shadow.cpp, emboss.cpp) ----

    // Draws the lines of text into rect (top-left aligned, each line below
    // the last); rect becomes the dirty rect. False for the smudge kind.
    int DrawText(const QFont& font, CGeoRect& rect, const QString& text, uint32_t value, uint32_t pen,
                 uint32_t feather);
    int FillMask(const QImage* mask, const CGeoRect& rect, uint32_t pen, uint32_t value, int softEdge,
                 CGeoRect& out);
    // coverage: an 8-bit board of rect's size holding 0..255 (pixels beyond
    // it count as uncovered).
    int FillThroughMask(const ImageBoard* coverage, const CGeoRect& rect, uint32_t pen, uint32_t value,
                        int softEdge, CGeoRect& out);
    // The water kind softens a copy of the coverage; the caller's stays.
    int WaterMaskFill(const ImageBoard& coverage, int x, int y, uint32_t pen, uint32_t value);
    int DrawShadow(int x, int y, int w, int h, const QImage* shape, int type, int depth, int angle,
                   int transparency, CGeoRect* out);
    int DrawShadowInRect(const CGeoRect& rect, const QImage* shape, int type, int depth, int angle,
                         int transparency, CGeoRect& out);
    int DrawShadowAt(int x, int y, const QImage* shape, int type, int depth, int angle, int transparency,
                     CGeoRect& out);
    int DrawEmboss(int x, int y, int w, int h, const QImage* shape, int type, int depth, int angle,
                   int transparency, CGeoRect* out);
    int DrawEmbossInRect(const CGeoRect& rect, const QImage* shape, int type, int depth, int angle,
                         int transparency, CGeoRect& out);
    int DrawEmbossAt(int x, int y, const QImage* shape, int type, int depth, int angle, int transparency,
                     CGeoRect& out);

    // ---- Rendering and save dispatch (render.cpp) ----

    // Renders a rectangle (none: the whole plane) of a plane to a new image:
    // Indexed8 with the plane's palette for planes of 8 bits or less,
    // RGB32 otherwise. plane -1 is the working copy; a frame's image plane
    // renders by its channels' visibility. The rectangle is clipped to the
    // rendered plane; a null image when nothing is left.
    QImage Render(const CGeoRect* rect = nullptr, int plane = -1);
    QImage RenderCurrentFrame(const CGeoRect* rect = nullptr);
    // The current frame as RenderCurrentFrame shows it, sampled into a 32-bit
    // target: pixel (left + i, top + j) shows plane pixel (xs[i], ys[j]).
    // Indexes outside the plane are clamped to its edge. False, and nothing
    // written, when there is nothing to render or the area misses the target.
    bool RenderCurrentFrameSampled(QImage& target, int left, int top, const int* xs, int columns,
                                   const int* ys, int rows);
    // The whole frame (frame 0 for an index outside the frames), composited
    // when it has an alpha channel; out gets (0, 0, width, height).
    QImage RenderFrame(CGeoRect& out, int frame);
    // mode 0 the working copy, 1 the stored plane, 2 the plane composited
    // with its alpha plane (the next record).
    QImage RenderRegion(const CGeoRect& rect, int plane, int mode);
    // The current frame's picture as the one-frame formats write it: its
    // image plane whole, never its alpha mask; null when it cannot be rendered.
    QImage RenderSavedPicture();
    void UpdateSubBoard(const CGeoRect&) {}
    // Saves by file-type code: 0, 3 (cannot create), 4 (unknown type), 14
    // (write failed), or the "bi" and GIF writers' codes. The old file stays
    // whole unless the new one was written completely.
    int SaveFile(const QString& name, int type);
    // The current frame in one of Qt's formats (BMP, JPEG, XBM, XPM, PNG,
    // PNM) into device, as SaveFile writes it; JPEG at the given compression
    // (0..255), so a preview can measure a size without touching the
    // document. 0, 4 (not such a format) or 14.
    int WriteToolkitFormat(QIODevice& device, int type, int jpegCompression);
    // The types written as one of those formats: one frame each.
    static bool IsToolkitSaveType(int type);
    int SaveToStream(CArchive& archive, int type);
    int SaveJpeg(const QString& name);
    // JPEG quality from the board's compression value 0..255.
    static int JpegQuality(int compression);

    // ---- Files ("bi", GIF bridge) (codecs/) ----

    // Replaces the document with a "bi" file read whole: 0, 11, 13, 15
    // (cut or malformed); on an error the document is unchanged.
    int ReadBiFile(CArchive& archive);
    // 0, or 14 when a write failed.
    int WriteBiFile(CArchive& archive);
    // Fills a record for the GIF writer from copies of the document's
    // buffers; the document is not changed. Returns the frame count.
    int ExportFileInfo(IMAGEFILEINFO& info, bool allFrames);
    // Builds the document's frames from a decoded record: 0, 15 (no frames)
    // or 22 (too many frames, or a frame no plane can hold); a refused record
    // leaves the document as it was.
    int CreateFromFileInfo(const IMAGEFILEINFO& info, bool allFrames = true);
    // The same, taking the frames' pixel buffers instead of copying them, so
    // that a decoded file and its document are not held in memory twice.
    int CreateFromFileInfo(IMAGEFILEINFO&& info, bool allFrames = true);
    // What CreateFromFileInfo answers before it builds anything, from the
    // frames' sizes alone: 0, 15 or 22.
    static int CheckFileInfo(const IMAGEFILEINFO& info);
    // 1 when a transparent index is also used by pixels that the frame's
    // alpha channel shows opaque; flag 0x100000 checks every frame.
    int TransparencyOverlaps(int flags);

private:
    // After a frame moved or its alpha plane went: the frame's image plane
    // becomes the working copy, shown or hidden as it was when it was worked
    // on already (SelectPlane otherwise).
    int TakeUpImagePlane(int frame);
    // Copies what the flags name of the current plane(s) into the step; may
    // throw std::bad_alloc.
    void SavePlanes(UndoStep& step, int flags);
    // Puts the steps the last push dropped back under the others.
    void RestoreDroppedSteps();
    // Whether each plane of the current frame, at its own depth, can be
    // width x height.
    bool FramePlanesHold(int width, int height) const;
    // What SetCanvasSize (ScaleImage) makes of its words: no size it can
    // give (the same, or one a plane of the frame cannot have), a new size
    // the canvas of every frame holds, or one that would stretch it past
    // kMaxPlaneSide.
    enum class SizeOutcome { Refused, Fits, Stretches };
    SizeOutcome CanvasSizeOutcome(int width, int height, uint32_t flags) const;
    SizeOutcome ScaleOutcome(int width, int height, uint32_t flags) const;
    // Gives the working plane's frame partner (image or alpha plane) its
    // offset, and an alpha plane that had the image plane's old resolution
    // the new one.
    void AlignFramePartner(int oldResolution);

    // What Fill(value) gives each row's bytes from byte from on.
    int FillRowsFrom(uint32_t value, int64_t from);
    // The bytes of each row that hold no pixel (the padding, and a row's
    // last byte where a packed row ends inside it) take what Clear gives
    // them, before a writer of every pixel fills the rest.
    void ClearPadding();

    // The working plane takes pixels (width x height at its depth; its palette
    // stays) and pixels the old bytes, which the returned view shows at the
    // old size. Nothing is allocated.
    PlaneRows SwapWorkingPixels(int width, int height, std::vector<uint8_t>& pixels);
    // Gives the current frame's image and alpha planes width x height: every
    // new buffer, each at its plane's own depth, is allocated before either
    // plane changes, then fill writes each plane's new pixels (the working
    // copy) from its old ones. 1 when both changed; 0, neither, when a buffer
    // cannot be had.
    int ChangeFramePlanes(int width, int height, const std::function<void(const PlaneRows& old)>& fill);
    // Replaces the working plane's buffers in its record and sets the working
    // geometry; 0 when the plane would be too large or memory runs out.
    // With pixels, that buffer (of the plane's size) is taken instead.
    bool ReplaceWorkingBuffers(int width, int height, int bitsPerPixel, int paletteCount,
                               std::vector<uint8_t>* pixels = nullptr);
    // The end of Create: kind, style, background, the working plane stored
    // and reselected; the pixels take the background when clear is set.
    void FinishCreate(int kind, int style, uint32_t backgroundColor, bool channel, bool clear);
    int BuildFromFileInfo(const IMAGEFILEINFO& info, std::vector<FRAMEINFO>* take);
    PlaneRecord* WorkingRecord();
    const PlaneRecord* WorkingRecord() const;
    // Gives the working plane a copy of count entries (at most what its
    // depth holds) as its palette; nothing without entries.
    void TakePalette(const PaletteEntry* entries, int count);
    void RemovePlaneRecords(int position, int count);
    // The planes of frame p, inserted and current: a white 100 x 100 frame
    // at 0, else made like frame p - 1 (its pixels with copyPixels) and with
    // an alpha plane when that frame has one. false when memory refused one.
    bool MakeInsertedFrame(int p, bool copyPixels);
    // The index of the frame's image plane, -1 when there is none.
    int FrameStart(int frame) const;
    // The canvas every plane makes (the working one as its working copy
    // has it) when count planes from first take the place (x, y), each in
    // its own size or, given one, in that size.
    PlaneExtent PlacesExtent(int first, int count, int64_t x, int64_t y,
                             const std::optional<std::pair<int64_t, int64_t>>& size) const;
    // Whether the canvas keeps no side beyond kMaxPlaneSide when count
    // planes from first take the place (x, y) and the size width x height.
    bool PlacesFit(int first, int count, int64_t x, int64_t y, int64_t width, int64_t height) const;
    // Whether any plane's place or the canvas would change when count planes
    // from first take the place (x, y) and the canvas is fitted to the
    // planes again (NormalizeOffsets). The records must be stored.
    bool PlacesChange(int first, int count, int64_t x, int64_t y) const;
    // Every change of the plane array that can move frames (records added,
    // removed or reordered at position or after, a PlaneHasChannel flag
    // changed there) tells the frame index here.
    void PlanesChangedFrom(int position);
    int FrameIndex(int frame) const { return frame < 0 ? m_currentFrame : frame; }
    const PlaneRecord* FramePlane(int frame, int channel = 0) const;
    PlaneRecord* FramePlane(int frame, int channel = 0);
    // The step's planes put back (structural: its inverse run); the level
    // of Undo.
    int ApplyStep(const UndoStep& step, CGeoRect& dirty);
    // Keeps whole the planes an undo of the step may give other sizes (none
    // for a step of pixels alone or a structural one); false when memory
    // cannot hold them. An undo that memory cuts short goes back to them.
    bool SetAsideForUndo(const UndoStep& step, KeptPlanes& aside);
    // Every plane's place and the canvas as the step found them.
    void RestorePlaces(const UndoStep& step);
    int ApplyPlaneStep(const UndoStep& step, CGeoRect& dirty);
    // Shadow (emboss false) or emboss of a w x h shape at (x, y).
    int DrawRelief(bool emboss, int x, int y, int w, int h, const QImage* shape, int type, int depth, int angle,
                   int transparency, CGeoRect* out);
    // The pre-stroke copy as a plane, or the working plane without one.
    PlaneRows OriginalRows() const;
    // The spans' run of count pixels from (x, y), inside the plane.
    int DrawRun(int x, int y, int count, bool down, uint32_t value, uint32_t pen);

    // ---- The document ----
    int m_canvasWidth = 0;
    int m_canvasHeight = 0;
    int m_resolution = 72;
    int m_jpegCompression = 0;
    QString m_imageName;
    uint32_t m_loopWord = 0;
    uint32_t m_documentWord = 0;
    int16_t m_fileKind = 2;

    // ---- The working copy of the current plane ----
    int m_kind = 0;
    int m_flags = 0;
    int m_style = StyleDefault;
    int m_bitsPerPixel = 0;
    int m_paletteCount = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerPixel = 0;
    CGeoPoint m_offset;
    int m_disposal = 0;
    int m_delay = 0;
    uint32_t m_backgroundColor = 0xFFFFFF;
    uint32_t m_backgroundIndex = 0xFFFFFF;
    uint32_t m_transparentIndex = 0;
    int m_stride = 0;
    int64_t m_byteCount = 0;
    // Record whose buffers the working copy uses; -1 when there is none.
    int m_workIndex = -1;

    // ---- Frames and planes ----
    int m_frameCount = 0;
    int m_currentFrame = 0;
    int m_currentChannel = 0;
    std::vector<PlaneRecord> m_planes;
    // The image plane of each frame, as far as a lookup has walked the
    // array: PlaneIndex costs the same for the first frame and the last.
    // Const lookups fill it, so a board is read by one thread at a time.
    mutable std::vector<int> m_frameStarts;
    // While frames are built from a file, the canvas waits for all of them.
    bool m_canvasDeferred = false;
    // Walks under way that keep the planes shown or hidden (KeepShown).
    int m_keepShown = 0;

    // ---- Undo stack ----
    std::vector<UndoStep> m_undo;
    int m_undoCapacity = 0;
    // The oldest steps pushes dropped from a full stack, a group a push,
    // kept until the stack changes again (or, while m_keepDropped, until it
    // is turned off) so that a step discarded can put the latest group back.
    std::vector<std::vector<UndoStep>> m_droppedSteps;
    bool m_keepDropped = false;
    int64_t m_undoSerial = 0;

    // ---- Stroke state (brush*.cpp, stroke*.cpp) ----
    BrushTip m_tip;
    CGeoPoint m_lastDab;
    // Key of the tip that painted m_lastDab: continuation only within one tip.
    uint32_t m_lastDabKey = BrushTip::kNoKey;
    std::vector<uint32_t> m_wetColor;
    std::vector<int32_t> m_paintAmount;
    CGeoPoint m_lastPoint;
    std::unique_ptr<ImageBoard> m_strokeMask;
    std::unique_ptr<ImageBoard> m_appliedMask;
};

// Scaling and sampling between boards (board_transform.cpp).
void ScaleRect(ImageBoard& destination, const ImageBoard& source, const CGeoRect& s,
               const CGeoRect& d, bool smooth);
uint32_t SampleBilinear(const ImageBoard& board, int X, int Y);

// Coverage masks on boards (coverage.cpp): 8-bit, grey palette.
void MakeMask(ImageBoard& target, int width, int height, const QImage* picture, uint32_t flags);
void SmoothMaskEdges(ImageBoard& mask);
void BlurMask(ImageBoard& target, const ImageBoard& source, int r);

// A picture as DrawImageScaled places it on a true-colour plane (paste.cpp):
// a pixel of alpha 0 is left out, every other one is opaque in its own
// colour. A picture without alpha is returned as it is.
QImage PlacedLook(const QImage& image);
