#pragma once

#include "board/seirikenstyles.h"
#include "platform/modalhost.h"

#include <QString>

namespace mireka {

// The ticket-number labels as SeirikenNumSet writes them. The board window
// implements it over its labels lblSeiriNum(1..30); visibility and colour are
// not part of it (the options and the backlight set those).
class SeirikenLabels
{
public:
    virtual ~SeirikenLabels() = default;
    // Label 1 only: the other labels always keep the numeral face.
    virtual void setLabel1Font(SeirikenFont font) = 0;
    // index 1..30.
    virtual void setLabelText(int index, const QString &text) = 0;
};

// Lays out the ticket-number labels for a numbering style (TicketNumberStyle,
// any value) with or without zero padding (non-zero = pad). A failure while
// writing ends it with the message box of seirikenErrorMessage; labels
// already written keep their new texts.
void SeirikenNumSet(SeirikenLabels &labels, ModalHost &host, qint16 style, qint16 zeroPad);

// The message shown when SeirikenNumSet fails with an error number and its
// description.
MessageRequest seirikenErrorMessage(int number, const QString &description);

} // namespace mireka
