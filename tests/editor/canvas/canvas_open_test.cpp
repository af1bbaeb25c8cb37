// Opening: every readable type through File > Open's path shows the
// engine's own rendering of the document; GIF animations and interlaced
// GIFs; what a file that cannot be read leaves behind.

#include "canvas_fixture.h"

#include "editor/cabinets/cabinetinfo.h"
#include "editor/cabinets/leftboard.h"

#include "engine/codecs/codecerrors.h"
#include "engine/codecs/gif.h"
#include "engine/codecs/imagefileinfo.h"
#include "engine/codecs/codec_support.h"
#include "foundation/core/pathutil.h"

#include <QFile>

using namespace canvastest;

namespace {

class OpenFiles : public ImageWindowTest {
protected:
    void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The window's picture at its place in the viewport.
    static QImage Shown(COrvelSubView* view, const QSize& size)
    {
        return Grab(*view->canvas()).copy(QRect(ViewPixel(*view->canvas(), 0, 0), size));
    }
};

// A two-colour document: 1 bit, black and white.
void MakeMono(ImageBoard& board, int width, int height)
{
    const PaletteEntry palette[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    ASSERT_EQ(board.Create(width, height, 1, 0xFFFFFF, 0, StyleDefault, false, 2, palette), 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            board.SetPixel(x, y, Pattern(x, y) & 1);
    }
}

} // namespace

TEST_F(OpenFiles, EveryReadableTypeShowsTheEnginesRendering)
{
    ImageBoard colour;
    MakePattern(colour, 21, 13);
    ImageBoard mono;
    MakeMono(mono, 21, 13);
    const struct {
        const char* name;
        ImageBoard* source;
        bool lossless;
    } cases[] = {
        {"pattern.bi", &colour, true},  {"pattern.bmp", &colour, true}, {"pattern.png", &colour, true},
        {"pattern.xpm", &colour, true}, {"pattern.pnm", &colour, true}, {"pattern.jpg", &colour, false},
        {"mono.xbm", &mono, true},      {"mono.gif", &mono, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString::fromLatin1(c.name));
        ASSERT_EQ(c.source->SaveFile(path, FileTypeFromName(path)), CodecError::Ok);
        COrvelSubView* view = Open(path);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(ui().warnings.empty());
        EXPECT_EQ(view->windowTitle(), QString::fromLatin1(c.name));
        COrvelCmd& canvas = *view->canvas();
        EXPECT_EQ(canvas.fileName(), path);
        EXPECT_FALSE(canvas.isUntitled());
        EXPECT_FALSE(canvas.isModified());
        ASSERT_EQ(canvas.zoom(), 100);
        const QImage engine = EngineRender(*canvas.document());
        ASSERT_EQ(engine.size(), QSize(21, 13));
        EXPECT_EQ(Shown(view, engine.size()), engine);
        if (c.lossless) {
            EXPECT_EQ(engine, EngineRender(*c.source));
        }
        EXPECT_EQ(m_window->recentFiles().first(), path);
    }
    EXPECT_EQ(m_window->views().size(), 8);
}

TEST_F(OpenFiles, AnInterlacedGifShowsItsRowsInPlace)
{
    const int w = 9, h = 11;
    std::vector<uint8_t> indexes;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            indexes.push_back(uint8_t((x + 3 * y) % 16));
    }
    Write(Path("interlaced.gif"),
          codectest::GifBuilder().Header(w, h, 4).Image(0, 0, w, h, indexes, 4, 0, true).Trailer().Data());
    COrvelSubView* view = Open(Path("interlaced.gif"));
    ASSERT_NE(view, nullptr);
    const QImage shown = Shown(view, QSize(w, h));
    // The builder's palette: entry i is (7i, 3i, 255 - i).
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int i = (x + 3 * y) % 16;
            ASSERT_EQ(shown.pixel(x, y), qRgb(7 * i, 3 * i, 255 - i)) << x << "," << y;
        }
    }
}

TEST_F(OpenFiles, AnAnimationShowsItsFirstFrameAndTheTileAroundIt)
{
    // A 20 by 16 screen; frame 0 is 6 by 4 at (5, 3), frame 1 fills the screen.
    std::vector<uint8_t> small(6 * 4, 2), whole(20 * 16, 5);
    Write(Path("anim.gif"), codectest::GifBuilder()
                                .Header(20, 16, 3)
                                .Control(0x04, 10, 0)
                                .Image(5, 3, 6, 4, small, 3)
                                .Control(0x04, 10, 0)
                                .Image(0, 0, 20, 16, whole, 3)
                                .Trailer()
                                .Data());
    COrvelSubView* view = Open(Path("anim.gif"));
    ASSERT_NE(view, nullptr);
    COrvelCmd& canvas = *view->canvas();
    ASSERT_EQ(canvas.document()->FrameCount(), 2);
    EXPECT_EQ(canvas.document()->CurrentFrame(), 0);
    EXPECT_EQ(canvas.frameOffset(), CGeoPoint(5, 3));
    const QImage shown = Grab(canvas);
    const QPoint frame = ViewPixel(canvas, 0, 0);
    EXPECT_EQ(shown.copy(QRect(frame, QSize(6, 4))), EngineRender(*canvas.document()));
    EXPECT_EQ(shown.pixel(frame), qRgb(14, 6, 253));
    // The tile around it: row 0 "..+...+." from the frame's corner.
    EXPECT_EQ(shown.pixel(frame + QPoint(-2, 0)), 0xFF0055FFu);
    EXPECT_EQ(shown.pixel(frame + QPoint(-1, 0)), 0xFF999999u);
    EXPECT_EQ(shown.pixel(frame + QPoint(6, 0)), 0xFF0055FFu);
    EXPECT_EQ(shown.pixel(frame + QPoint(8, 0)), 0xFF999999u);
}

// Many files end after their last frame without the trailer: they open whole.
TEST_F(OpenFiles, AnAnimationWithoutItsTrailerOpensWithEveryFrame)
{
    std::vector<uint8_t> first(4 * 3), second(4 * 3, 6);
    for (size_t i = 0; i < first.size(); ++i)
        first[i] = uint8_t(i % 8);
    const QByteArray frames = codectest::GifBuilder()
                                  .Header(4, 3, 3)
                                  .Image(0, 0, 4, 3, first, 3)
                                  .Control(0x04, 10, 0)
                                  .Image(0, 0, 4, 3, second, 3)
                                  .Data();
    Write(Path("whole.gif"), frames + char(0x3B));
    Write(Path("notrailer.gif"), frames);
    COrvelSubView* whole = Open(Path("whole.gif"));
    COrvelSubView* open = Open(Path("notrailer.gif"));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(ui().warnings.empty());
    ImageBoard& document = *open->canvas()->document();
    ASSERT_EQ(document.FrameCount(), 2);
    EXPECT_EQ(Shown(open, QSize(4, 3)), EngineRender(*whole->canvas()->document()));
    document.GotoFrame(1, 0);
    whole->canvas()->document()->GotoFrame(1, 0);
    EXPECT_EQ(EngineRender(document), EngineRender(*whole->canvas()->document()));
}

TEST_F(OpenFiles, TheExtensionChoosesOnlyOurOwnCodecs)
{
    // PNG bytes under another name go to Qt, which reads them by their contents.
    ImageBoard colour;
    MakePattern(colour, 5, 4);
    ASSERT_EQ(colour.SaveFile(Path("real.png"), FileTypePng), CodecError::Ok);
    ASSERT_TRUE(QFile::copy(Path("real.png"), Path("picture.tga")));
    ASSERT_TRUE(QFile::copy(Path("real.png"), Path("noextension")));
    for (const char* name : {"picture.tga", "noextension"}) {
        COrvelSubView* view = Open(Path(QString::fromLatin1(name)));
        ASSERT_NE(view, nullptr) << name;
        EXPECT_EQ(EngineRender(*view->canvas()->document()), EngineRender(colour)) << name;
    }
    EXPECT_TRUE(ui().warnings.empty());
}

TEST_F(OpenFiles, AFileThatCannotBeReadGivesItsMessageAndNoWindow)
{
    ImageBoard mono;
    MakeMono(mono, 30, 20);
    ASSERT_EQ(mono.SaveFile(Path("whole.gif"), FileTypeGif), CodecError::Ok);
    QFile whole(Path("whole.gif"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    Write(Path("cut.gif"), bytes.left(bytes.size() - 12));
    Write(Path("garbage.png"), QByteArray(300, '\x5A'));
    Write(Path("garbage.gif"), QByteArray(300, '\x5A'));
    Write(Path("garbage.bi"), QByteArray(300, '\x5A'));
    // Qt's road refuses these for their size: a side past a plane's, data
    // far too short for their pixels, a top-down BMP past a plane's height.
    Write(Path("wide.png"), codectest::MakePngHeader(70000, 1, 2, QByteArray(1 + 3 * 70000, '\0')));
    Write(Path("short.bmp"), codectest::BmpClaiming(16384, 16384));
    Write(Path("top-down.bmp"), codectest::BmpClaiming(4, -70000));

    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"cut.gif", "SIDS_CANTREAD"},         {"garbage.png", "SIDS_UNKNOWNIMGFILE"},
        {"garbage.gif", "SIDS_FILE_NOTGIF"},  {"garbage.bi", "SIDS_NOBIFILE"},
        {"missing.gif", "SIDS_CANTREADOPEN"}, {"missing.png", "SIDS_UNKNOWNIMGFILE"},
        {"wide.png", "SIDS_UNKNOWNIMGFILE"},  {"short.bmp", "SIDS_UNKNOWNIMGFILE"},
        {"top-down.bmp", "SIDS_UNKNOWNIMGFILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QString::fromLatin1(c.name));
        ui().warnings.clear();
        EXPECT_EQ(Open(path), nullptr);
        ASSERT_EQ(ui().warnings.size(), 1u);
        EXPECT_EQ(ui().warnings[0].caption, QStringLiteral("Orvel"));
        // No catalogue: the key, a blank and the path.
        EXPECT_EQ(ui().warnings[0].text, QLatin1String(c.key) + QLatin1Char(' ') + path);
        EXPECT_TRUE(m_window->views().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The truncated file is still whole as it was.
    QFile cut(Path("cut.gif"));
    ASSERT_TRUE(cut.open(QIODevice::ReadOnly));
    EXPECT_EQ(cut.readAll(), bytes.left(bytes.size() - 12));
}

TEST_F(OpenFiles, AFailedReadLeavesACanvasWithoutTheName)
{
    Write(Path("garbage.png"), QByteArray(100, '\x11'));
    COrvelSubView view(nullptr, QStringLiteral("garbage.png"), 0);
    EXPECT_FALSE(view.loadFile(Path("garbage.png")));
    COrvelCmd& canvas = *view.canvas();
    EXPECT_TRUE(canvas.fileName().isEmpty());
    EXPECT_TRUE(canvas.isUntitled());
    EXPECT_EQ(canvas.document()->Width(), 100);
    EXPECT_EQ(canvas.document()->BitsPerPixel(), 24);
    EXPECT_EQ(canvas.document()->GetPixel(50, 50), 0xFFFFFFu);
    // Save now asks for a name; cancelled, the unreadable file stays as it was.
    EXPECT_FALSE(canvas.saveDocument());
    QFile file(Path("garbage.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(100, '\x11'));
}

// A picture larger than the screen opens fitted, in a window that becomes
// the active one: the information cabinet reads the zoom the window shows
// (and the View menu marks), not the 100 % it had before.
TEST_F(OpenFiles, ALargePictureOpensFittedAndTheInformationCabinetReadsItsZoom)
{
    ImageBoard large;
    ASSERT_EQ(large.Create(2000, 1500, 8), 1);
    ASSERT_EQ(large.SaveFile(Path("large.gif"), FileTypeGif), CodecError::Ok);
    CCabinetInfo* info = qobject_cast<CCabinetInfo*>(m_window->leftBoard()->cabinet(LeftBoard::Info));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->zoom(), 100);

    // As after the file dialog: the application window has the focus.
    m_window->show();
    Activate(m_window.get());
    COrvelSubView* view = Open(Path("large.gif"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([this, view] { return m_window->activeView() == view; }));
    const int zoom = view->canvas()->zoom();
    EXPECT_LT(zoom, 100);
    EXPECT_EQ(info->zoom(), zoom);
    const std::pair<int, int> presets[] = {{25, COrvelSubView::IdViewZoom25}, {50, COrvelSubView::IdViewZoom50}};
    view->view_zoom_menu_Callback();
    for (const auto& [percent, id] : presets)
        EXPECT_EQ(view->commands().action(id)->isChecked(), percent == zoom) << percent;
}
