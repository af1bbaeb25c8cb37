#pragma once
// The frame cabinet: the active image's frames as a slider, the frame
// commands (add, delete, move backward, move forward, properties) and the
// channel rows of the current frame. Actions go to the editor state's frame
// and channel forwarders; its status update brings the range and rows back.

#include "editor/cabinets/cabinetwidget.h"

#include <cstdint>

class CChannelList;
class CIconList;
class CMiniSlider;

class CCabinetFrame : public CCabinetWidget {
    Q_OBJECT
public:
    enum ControlId { IdFrameSlider = 236, IdFrameIcons = 237, IdChannelList = 275 };
    // Frame commands of CMainEdit::FrameCommand. 962 shows a left arrow and
    // the move-backward tip, 963 a right arrow and the move-forward tip: each
    // moves the frame the way its button says.
    enum FrameCommandId {
        FrameAdd = 960,
        FrameDelete = 961,
        FrameBackward = 962,
        FrameForward = 963,
        FrameProperty = 964,
        FrameGoto = 965,
    };
    static constexpr int kHeight = 118;

    CCabinetFrame(QWidget* parent, unsigned id, bool expanded, const QRect& rect);
    ~CCabinetFrame() override;

    // The slider runs from 1 to count and shows current + 1.
    void setFrameRange(int count, int current);
    // One channel row per flag word: "ALPHA" for an alpha plane, else "RGB".
    void setChannels(int count, const int32_t* flags);

    CMiniSlider* frameSlider() const { return m_slider; }
    CIconList* frameIcons() const { return m_icons; }
    CChannelList* channelList() const { return m_channels; }

    int cabinetHeight(const QRect& column) const override;
    void layoutContent() override;

public slots:
    void OnSelectSliderValue(int value, int id);
    void OnSelectIconList(int state, int id);
    void slotOnChannelCommand(int command, int row);

private:
    CMiniSlider* m_slider;
    CIconList* m_icons;
    CChannelList* m_channels;
};
