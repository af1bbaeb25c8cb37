/*
 * Implements the posted events: OrvelWMEvent turns a message name into an id when it is built, and
 * COrvelCloseEvent registers its own event type once and guards its view pointer.
 */
#include "editor/events.h"

#include "editor/viewbase.h"

#include <cstring>

COrvelEvent::~COrvelEvent() = default;

OrvelWMEvent::OrvelWMEvent(const char* name, int w, int l)
    : COrvelEvent(kType), id(MessageId(name)), wParam(w), lParam(l)
{
}

OrvelWMEvent::~OrvelWMEvent() = default;

int OrvelWMEvent::MessageId(const char* name)
{
    static const struct {
        const char* name;
        int id;
    } kNames[] = {
        {"BASE", Base},
        {"WMA_USER", User},
        {"WMA_DRAGCONTROLBAR", DragControlBar},
        {"WMA_SELECTVALUE", SelectValue},
        {"WMA_SELECTICON", SelectIcon},
        {"WMA_CHANGECOLOR", ChangeColor},
        {"WMA_SELCOLOROK", SelColorOk},
        {"WMA_SHADOWCHANGE", ShadowChange},
        {"WMA_CHANGEGRAPH", ChangeGraph},
        {"WMA_CHANGEANGLE", ChangeAngle},
        {"WMA_CHANNELEDIT", ChannelEdit},
        {"WMA_READY_TOOL", ReadyTool},
        {"WMA_TOGGLECABINET", ToggleCabinet},
    };
    // A null or unlisted name gives Unknown (0), so a misspelt name builds an event with id 0.
    if (!name)
        return Unknown;
    for (const auto& entry : kNames) {
        if (std::strcmp(entry.name, name) == 0)
            return entry.id;
    }
    return Unknown;
}

const OrvelWMEvent* OrvelWMEvent::From(const QEvent* event)
{
    // The type check comes first, so dynamic_cast only runs on events of type 1000.
    if (!event || event->type() != kType)
        return nullptr;
    return dynamic_cast<const OrvelWMEvent*>(event);
}

QEvent::Type COrvelCloseEvent::type()
{
    // The function-local static registers the type once, so every close event shares it.
    static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}

COrvelCloseEvent::COrvelCloseEvent(COrvelViewBase* v) : COrvelEvent(type()), view(v) {}

COrvelCloseEvent::~COrvelCloseEvent() = default;
