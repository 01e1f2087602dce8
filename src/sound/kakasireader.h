#pragma once

#include <QString>

namespace mireka {

// Reads kanji as hiragana with libkakasi and its dictionary (kakasi-dic).
// libkakasi keeps one conversion state per process and ends the process
// when a dictionary it was told to use is missing, so the reader checks the
// dictionaries before the library sees them and sets the library up once;
// a later reader shares that state. Text goes in and out of the library in
// EUC-JP: characters that EUC-JP (JIS X 0208) lacks must be replaced before
// (KanaConverter does that); any left are dropped.
class KakasiReader
{
public:
    // The dictionaries named by KANWADICTPATH / ITAIJIDICTPATH when set,
    // otherwise those of kakasi-dic in /usr/share/kakasi.
    KakasiReader();
    // Explicit dictionary files.
    KakasiReader(const QString &kanwaDictionary, const QString &itaijiDictionary);

    // True when both dictionaries were found and the library is set up.
    bool isAvailable() const { return m_available; }

    // text with every kanji word replaced by its reading in hiragana; kana,
    // digits and punctuation pass unchanged. Without the library, text is
    // returned unchanged.
    QString toHiragana(const QString &text) const;

    // True when c has a two-byte JIS X 0208 form or is ASCII, so that the
    // library can read it.
    static bool canRead(char32_t c);

    static QString defaultKanwaDictionary();
    static QString defaultItaijiDictionary();

private:
    bool m_available = false;
};

} // namespace mireka
