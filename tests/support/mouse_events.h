#pragma once
// Mouse events with the buttons held stated explicitly, for drags: whether
// QTest::mouseMove carries a held button depends on the Qt version.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace testmouse {

inline void Send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
                 Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, mods);
    QCoreApplication::sendEvent(w, &e);
}

inline void Press(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    Send(w, QEvent::MouseButtonPress, pos, button, button, mods);
}

// A move with the given buttons held (none: a plain hover move).
inline void Move(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::LeftButton)
{
    Send(w, QEvent::MouseMove, pos, Qt::NoButton, held);
}

inline void Release(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    Send(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

} // namespace testmouse
