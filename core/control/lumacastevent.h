#pragma once

#include <QEvent>

namespace lmc {

// Base of the events the mirroring core posts to its own objects.
class LumacastEvent : public QEvent
{
public:
    enum Type {
        // A control message on its way to the controller.
        Control = QEvent::User + 2,
    };

    explicit LumacastEvent(Type type)
        : QEvent(QEvent::Type(type))
    { }
};

} // namespace lmc
