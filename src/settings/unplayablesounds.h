#pragma once

#include "platform/modalhost.h"

#include <QString>

#include <vector>

namespace mireka {

// Why a sound file would play nothing: the sound player passes over each of
// these without a word, as it must while the bus runs.
enum class SoundFileProblem {
    None, // it plays
    Missing, // no ordinary file there (a folder, a hidden file, nothing)
    UnknownType, // the name does not end in WAV, MP3 or MID
    Undecodable, // it cannot be opened as the type its name gives
};

// The sound files of the options dialog that would play nothing, collected
// field by field, and the warning that names them at OK. Knows nothing of
// the controls nor of how a file is checked: the dialog asks the sound
// player and keeps the paths as they are.
class UnplayableSounds
{
public:
    // Records field when problem is not None; true when it did.
    bool check(const QString &field, const QString &path, SoundFileProblem problem);
    bool isEmpty() const { return m_entries.empty(); }

    // Each field with why it is silent and its path on the line below.
    MessageRequest message() const;

private:
    struct Entry {
        QString field;
        QString path;
        SoundFileProblem problem;
    };
    std::vector<Entry> m_entries;
};

} // namespace mireka
