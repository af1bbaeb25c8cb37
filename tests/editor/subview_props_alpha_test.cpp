// Frame Properties while the alpha channel is worked on: the alpha plane
// takes the frame's timing and indexes with its place, keeps its own colour,
// and a saved "bi" file's alpha record says so.

#include "subview_props_fixture.h"

using namespace propstest;
using codectest::BiPlaneRecords;
using codectest::U32At;

namespace {

// The fields of a plane's record in a "bi" file that the frame properties
// set: offset, delay, background colour and index, transparent index,
// resolution and disposal.
struct PlaneHeader {
    uint32_t offsetX, offsetY, delay, backgroundColor, backgroundIndex, transparentIndex, resolution, disposal;
    bool operator==(const PlaneHeader&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PlaneHeader& h)
{
    return os << "offset " << h.offsetX << "," << h.offsetY << " delay " << h.delay << " colour " << std::hex
              << h.backgroundColor << std::dec << " background " << h.backgroundIndex << " transparent "
              << h.transparentIndex << " dpi " << h.resolution << " disposal " << h.disposal;
}

// The header of the n-th plane record: the plane's fields 8 bytes in.
PlaneHeader HeaderOfPlane(const QByteArray& bi, int n)
{
    const qsizetype f = BiPlaneRecords(bi)[size_t(n)] + 8;
    return {U32At(bi, f + 40), U32At(bi, f + 44), U32At(bi, f + 48), U32At(bi, f + 52),
            U32At(bi, f + 56), U32At(bi, f + 60), U32At(bi, f + 72), U32At(bi, f + 76)};
}

TEST_F(PropsCommands, FramePropertiesOnTheAlphaChannelGiveItTheFramesTimingAndIndexes)
{
    COrvelSubView* view = Animation();
    ASSERT_NE(view, nullptr);
    COrvelCmd& canvas = *view->canvas();
    ImageBoard& document = *canvas.document();
    ASSERT_TRUE(document.HasChannel(-1));
    Trigger(view, V::IdChannelAlphaActive);
    ASSERT_EQ(document.CurrentChannel(), 1);
    // The channel list shows the alpha channel in a colour of its own.
    constexpr uint32_t kChannelColour = 0x00C08040;
    ASSERT_EQ(document.SetChannelProperty(1, kChannelColour), 1);

    Script([](QDialog* d) {
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("OffisetXEdit")), QStringLiteral("3"));
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("DelayTimeEdit")), QStringLiteral("370"));
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("DpiEdit")), QStringLiteral("150"));
        Toggle(d->findChild<QCheckBox*>(QStringLiteral("RECOVERSCREEN")));
        Click(d, "TRANSCOLORBUTTON");
        Click(d, "BACKCOLOR");
        Click(d, "OKBUTTON");
        return Result(d);
    });
    // The builder's palette: entry i is (7i, 3i, 255 - i).
    for (const int entry : {5, 9}) {
        Script([entry](QDialog* d) {
            PickRgb(As<CDlgColor>(d)->m_picker, 7 * entry, 3 * entry, 255 - entry);
            Click(d, "OKBUTTON");
            return Result(d);
        });
    }
    Trigger(view, V::IdFrameProperty);
    EXPECT_TRUE(ui().dialogs.empty());
    ASSERT_EQ(document.CurrentChannel(), 1);

    ASSERT_TRUE(canvas.writeImageFile(Path("alpha.bi"), FileTypeBi));
    QFile saved(Path("alpha.bi"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bi = saved.readAll();
    // Records: frame 0, frame 1 and its alpha plane, frame 2.
    const PlaneHeader image = HeaderOfPlane(bi, 1);
    const PlaneHeader alpha = HeaderOfPlane(bi, 2);
    EXPECT_EQ(image, (PlaneHeader{3, 1, 370, (255u - 9) << 16 | 27u << 8 | 63u, 9, 5, 150,
                                  uint32_t(CDlgFrameProp::kDisposalRestore)}));
    PlaneHeader expected = image;
    expected.backgroundColor = kChannelColour;
    EXPECT_EQ(alpha, expected);
    Close(view);
}

} // namespace
