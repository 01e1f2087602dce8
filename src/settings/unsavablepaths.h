#pragma once

#include "platform/modalhost.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace mireka {

// The paths of the options dialog that the settings file cannot hold: it
// keeps texts in code page 932, and a character with no form there would
// come back as '?' at the next start, losing the folder or file; so would
// one whose form is another character's (〜 U+301C comes back as ～ U+FF5E). Collects
// such paths field by field and words the message that refuses them. Knows
// nothing of the dialog's controls: the dialog decides which fields to check
// and puts the old values back.
class UnsavablePaths
{
public:
    // Records field when text holds such characters; true when it did.
    bool check(const QString &field, const QString &text);
    bool isEmpty() const { return m_entries.empty(); }
    QStringList fields() const;

    // The characters of text that do not come back unchanged from code page
    // 932, each once, in the order they appear (a character beyond U+FFFF
    // counts as one).
    static QStringList charactersOf(const QString &text);

    // The message: each refused field with its characters, shown as
    // 「é」(U+00E9), or with what it would become, 「〜」(U+301C、「～」(U+FF5E)に
    // 変わります), and that the field keeps its old value.
    MessageRequest message() const;

private:
    struct Entry {
        QString field;
        QStringList characters;
    };
    std::vector<Entry> m_entries;
};

} // namespace mireka
