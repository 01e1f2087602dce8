#pragma once

#include <QString>

namespace mireka {

class ModalHost;

// The run's one form of failure report: a message box with text, only an OK
// button, no icon and the program's title as its caption.
void showFailureMessage(ModalHost &modal, const QString &text);

} // namespace mireka
