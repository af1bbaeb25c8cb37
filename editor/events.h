#pragma once
// The program's posted events. OrvelWMEvent keeps the historical type 1000
// (QEvent::User); the close request of an image window has a type of its own
// so that a receiver can never mistake one for the other.

#include <QEvent>
#include <QPointer>

class COrvelViewBase;

class COrvelEvent : public QEvent {
public:
    explicit COrvelEvent(QEvent::Type type) : QEvent(type) {}
    ~COrvelEvent() override;
};

class OrvelWMEvent : public COrvelEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(1000);

    // Message ids, derived from the names of MessageId().
    enum Id {
        Unknown = 0,
        Base = 1,
        User = 2,
        DragControlBar = 3,
        SelectValue = 4,
        SelectIcon = 5,
        ChangeColor = 6,
        SelColorOk = 7,
        ShadowChange = 8,
        ChangeGraph = 9,
        ChangeAngle = 10,
        ChannelEdit = 11,
        ToggleCabinet = 12,
        ReadyTool = 13,
    };

    OrvelWMEvent(const char* name, int wParam, int lParam);
    ~OrvelWMEvent() override;

    // The id of a message name, compared exactly; 0 for any other name.
    static int MessageId(const char* name);
    // The event as an OrvelWMEvent, or nullptr for any other event.
    static const OrvelWMEvent* From(const QEvent* event);

    int id;
    int wParam;
    int lParam;
};

// Posted by the application window to itself to close one image window
// outside that window's own event handling.
class COrvelCloseEvent : public COrvelEvent {
public:
    static QEvent::Type type();

    explicit COrvelCloseEvent(COrvelViewBase* view);
    ~COrvelCloseEvent() override;

    QPointer<COrvelViewBase> view;
};
