#pragma once

#include <thread>

namespace mireka {

// Starts fontconfig on a thread of its own while the QApplication is made.
// Qt's font database starts fontconfig (its configuration files parsed, the
// font caches read: some 15 ms) only when the first text is measured, and
// then on the user-interface thread; the QApplication itself needs no fonts.
// Started first thing, the work overlaps the connection to the display.
//
// fontconfig makes its one configuration once and sets it atomically: Qt's
// own FcInit then finds it made and uses it. Should Qt ask before the
// thread is done, both make one, the second is thrown away and both go on
// with the same; nothing is read twice once finish() has returned, so the
// owner calls it before the first font is used. What the fonts are and how
// they are matched stays Qt's and fontconfig's.
class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp(); // finishes
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    // Waits until fontconfig is ready; at once when it already is.
    void finish();

private:
    std::thread m_thread;
};

} // namespace mireka
