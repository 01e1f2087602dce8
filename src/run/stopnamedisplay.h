#pragma once

#include <QString>

namespace mireka {

// The board's stop-name display ChimeiCtl as the run drives it. The board
// implements it over the stop-name control.
class StopNameDisplay
{
public:
    virtual ~StopNameDisplay() = default;

    // Current prefix mode (0 none, 1 and 2 show 「次は」).
    virtual qint16 TsugiwaMode() const = 0;
    // Sets the prefix mode used by the next SetChimei.
    virtual void setTsugiwaMode(qint16 mode) = 0;
    // Shows name; for a name that scrolls it returns when the next SetChimei stops the scroll.
    virtual void SetChimei(const QString &name) = 0;
};

} // namespace mireka
