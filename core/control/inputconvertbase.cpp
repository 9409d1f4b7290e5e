#include "core/control/inputconvertbase.h"

#include "core/control/controller.h"
#include "core/control/controlmsg.h"

namespace lmc {

InputConvertBase::InputConvertBase(Controller *controller)
    : QObject(controller)
    , m_controller(controller)
{ }

void InputConvertBase::sendControlMsg(ControlMsg *msg)
{
    if (!msg)
        return;
    if (m_controller)
        m_controller->postControlMsg(msg);
    else
        delete msg;
}

} // namespace lmc
