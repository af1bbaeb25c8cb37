#pragma once
// The application window's cabinets beside a real image window: a document
// of five frames, each filled with a colour of its own, the third with an
// alpha channel whose left half is opaque.

#include "../canvas/canvas_fixture.h"

#include "editor/cabinets/cabinetinfo.h"
#include "editor/cabinets/leftboard.h"
#include "editor/newimagerecord.h"

#include <string>
#include <vector>

namespace cabinetcanvas {

// The colour word each frame is filled with, by its place at creation.
constexpr uint32_t kFrameColors[5] = {0x2040C0, 0x30A050, 0xC08020, 0x7010E0, 0x10D0D0};

template <typename Cabinet>
Cabinet* Column(COrvelMainWindow& window, int index)
{
    return qobject_cast<Cabinet*>(window.leftBoard()->cabinet(index));
}

// The colour word of pixel (0, 0) of each frame, in frame order.
inline std::vector<uint32_t> FrameColors(ImageBoard& board)
{
    board.StorePlane();
    std::vector<uint32_t> out;
    for (int f = 0; f < board.FrameCount(); ++f)
        out.push_back(board.GetPlanePixel(board.PlaneIndex(f, 0), 0, 0));
    return out;
}

// The value texts the information cabinet draws, by row and column (0 or 1).
inline std::string ValueShown(const CCabinetInfo& info, int row, int column)
{
    const QRect content = info.contentRect();
    const int half = std::max((content.width()) / 2, 60);
    for (const CCabinetInfo::Readout& r : info.readouts(content)) {
        if (r.label || r.rect.top() != content.top() + row * CCabinetInfo::kRowHeight)
            continue;
        if ((r.rect.left() >= content.left() + half) == (column == 1))
            return r.text.toStdString();
    }
    return "<none>";
}

} // namespace cabinetcanvas

class CabinetsWithCanvas : public ImageWindowTest {
protected:
    void SetUp() override
    {
        ImageWindowTest::SetUp();
        m_window->show();
        m_window->loadCabinetState(1);
    }
    // Places the image window beside the application window: the platform
    // sends a pointer move to the first window under the pointer.
    void PlaceBeside(COrvelSubView* view)
    {
        view->move(m_window->frameGeometry().right() + 20, 0);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    // A window of a 40 by 30 image with five frames, the first current.
    COrvelSubView* FiveFrames()
    {
        NewImageRecord record;
        record.width = 40;
        record.height = 30;
        record.colorBits = 24;
        COrvelSubView* view = m_window->createSubView(CDocumentSource::blank(&record), QStringLiteral("frames"));
        ImageBoard& b = *view->canvas()->document();
        EXPECT_EQ(b.Fill(cabinetcanvas::kFrameColors[0]), 1);
        for (int i = 1; i < 5; ++i) {
            EXPECT_EQ(b.InsertFrame(false, -1, 1, true), 1);
            EXPECT_EQ(b.Fill(cabinetcanvas::kFrameColors[i]), 1);
        }
        EXPECT_EQ(b.GotoFrame(2, 0), 1);
        // The new alpha channel is the plane being edited.
        EXPECT_EQ(b.AddChannelToCurrent(), 1);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x)
                b.SetPixel(x, y, x < 20 ? 255 : 0);
        }
        EXPECT_EQ(b.ChangeChannel(0), 1);
        b.StorePlane();
        EXPECT_EQ(b.GotoFrame(0, 0), 1);
        view->canvas()->markAllChanged(false);
        PlaceBeside(view);
        return view;
    }
};
