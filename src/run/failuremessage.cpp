/*
 * Builds a request with OK as its only button and hands it to the ModalHost, ignoring the answer.
 */
#include "failuremessage.h"

#include "platform/modalhost.h"

namespace mireka {

void showFailureMessage(ModalHost &modal, const QString &text)
{
    MessageRequest request;
    request.text = text;
    request.caption.clear(); // the program's title
    request.icon = MessageIcon::None;
    request.buttons = MessageButtons::Ok;
    modal.messageBox(request);
}

} // namespace mireka
