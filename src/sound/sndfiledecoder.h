#pragma once

#include "pcmbuffer.h"

#include <QString>

#include <optional>

namespace mireka {

// Decodes a wave or MPEG audio file with libsndfile into the mixer's
// format. requireWave accepts only RIFF WAVE containers (a channel opened as
// wave audio); otherwise any format libsndfile recognises by content is
// taken, MP3 included. Empty on an unreadable or unusable file. Sounds
// longer than maxFrames (at 48 kHz) are cut there. When given, sink gets the
// sound part by part while it is decoded, the first part (about 0.1 s) at
// once; the whole is returned at the end.
std::optional<PcmBuffer> decodeWithSndfile(const QString &path, bool requireWave, qint64 maxFrames,
                                           const PcmSink &sink = {});

} // namespace mireka
