/*
 * Gathers the sound fields that would stay silent and words one warning for them all. A call of
 * check() adds at most one entry, and message() lists the entries in the order they were checked,
 * with the reasons taken from kProblemTexts.
 */
#include "settings/unplayablesounds.h"

#include <QDir>

namespace mireka {

namespace {

struct ProblemText {
    SoundFileProblem problem;
    const char16_t *text;
};

// A problem without a row here gets an empty reason in the message; None needs no row, as check()
// never stores it.
const ProblemText kProblemTexts[] = {
    {SoundFileProblem::Missing, u"ファイルが見つかりません。"},
    {SoundFileProblem::UnknownType, u"名前が .wav、.mp3、.mid のどれでも終わっていません。"},
    {SoundFileProblem::Undecodable, u"サウンドとして読み込めません（壊れているか、中身が名前の種類と違います）。"},
};

QString problemText(SoundFileProblem problem)
{
    for (const ProblemText &row : kProblemTexts) {
        if (row.problem == problem) {
            return QString::fromUtf16(row.text);
        }
    }
    return {};
}

} // namespace

bool UnplayableSounds::check(const QString &field, const QString &path, SoundFileProblem problem)
{
    if (problem == SoundFileProblem::None) {
        return false;
    }
    m_entries.push_back({field, path, problem});
    return true;
}

MessageRequest UnplayableSounds::message() const
{
    QString text = QStringLiteral("次のサウンドは鳴りません。設定はそのまま残します。\r\n"
                                  "（鳴らさない項目にはファイル名を入れないで下さい）\r\n");
    for (const Entry &e : m_entries) {
        // The three values go in through one arg() call, so a %1 inside a path is not itself
        // substituted.
        text +=
            QStringLiteral("\r\n%1：%2\r\n  %3").arg(e.field, problemText(e.problem), QDir::toNativeSeparators(e.path));
    }
    MessageRequest request;
    request.text = text;
    request.icon = MessageIcon::Exclamation;
    request.buttons = MessageButtons::Ok;
    return request;
}

} // namespace mireka
