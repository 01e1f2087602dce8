#pragma once

#include "sound/speechtext.h"

#include <QMutex>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

struct mecab_t;

namespace mireka {

// Reads Japanese text word by word with MeCab and a dictionary (IPADIC by
// default, which read more stop names right than UniDic), which knows the readings of words in their context and many
// place names. The library (libmecab, opened with dlopen, not linked) and
// the tagger are loaded at the first reading, not when the reader is made,
// so that a program that never announces pays nothing for them; without
// either the reader reads nothing; it is kept until the reader goes and used under a lock, so one reader
// may serve several threads. Readings only: what the words sound like as
// a whole announcement is KanaConverter's.
class MecabReader
{
public:
    struct Word {
        QString surface; // as written; a blank between words is a word " "
        // The reading in katakana as written in kana (病院 ビョウイン), the
        // particles は and へ as they sound (ワ, エ); empty for a word the
        // dictionary does not know.
        QString kana;
        qsizetype position = 0; // where surface starts in the text read
        // What the dictionary says the word is, as far as the reading needs
        // it: a particle (助詞), a filler or interjection (フィラー, 感動詞), or
        // anything else; Unknown for a word it does not know.
        enum class Part : unsigned char {
            Unknown,
            Particle,
            Interjection,
            Other
        };
        Part part = Part::Unknown;
    };

    // IPADIC in UTF-8 as Debian installs it (mecab-ipadic-utf8).
    MecabReader();
    // A dictionary folder of the caller's choice (UniDic or IPADIC layout),
    // read with the library libraryFile.
    explicit MecabReader(const QString &dictionaryFolder, const QString &libraryFile = defaultLibrary());
    ~MecabReader();

    MecabReader(const MecabReader &) = delete;
    MecabReader &operator=(const MecabReader &) = delete;

    static QString defaultDictionary();
    // The library as Debian installs it.
    static QString defaultLibrary();
    QString dictionary() const { return m_dictionary; }

    // True when the dictionary loads (loading it now when not yet tried).
    bool isAvailable() const;
    // The words of text in order; without a dictionary, nothing. A text
    // longer than MaxSegmentCharacters is read in segments of at most that
    // many, cut after a sentence or clause mark or before a blank where
    // there is one in a segment's later half: MeCab's time grows with the
    // square of a run of letters, digits or katakana, so only this keeps a
    // long text's reading in proportion to its length. An announcement as
    // long as is spoken is read in one go.
    std::vector<Word> words(const QString &text) const;
    static constexpr qsizetype MaxSegmentCharacters = speechtext::kMaxSpokenCharacters;

    struct Library;

private:
    bool loadLocked() const;
    // Where the segment that starts at start ends.
    static qsizetype segmentEnd(const QString &text, qsizetype start);
    // Appends the words of segment, which starts at offset of the text.
    void readLocked(QStringView segment, qsizetype offset, std::vector<Word> &out) const;

    QString m_dictionary;
    QString m_libraryFile;
    mutable std::unique_ptr<Library> m_library;
    mutable QMutex m_lock;
    mutable mecab_t *m_tagger = nullptr;
    mutable bool m_tried = false;
};

} // namespace mireka
