#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace mireka {

// The built-in passenger bell: a two-tone chime ("pin-pon", a major third
// down), made here so that the program needs no file of its own to ring.
namespace bellsound {

// Adds one struck bar at rate samples a second: a few partials, each
// decaying on its own, with a short attack so the start does not click.
// The sample chimes are made of it too (tools/makesounds).
void addStrike(std::vector<float> &out, int rate, double startSec, double freq, double amplitude, double decaySec);

// The chime as a 16-bit mono WAV file at 22050 Hz.
QByteArray wave();

// path, after writing the chime there when no file is there yet; empty
// when it cannot be written (the bell then rings silently).
QString ensureWritten(const QString &path);

} // namespace bellsound

} // namespace mireka
