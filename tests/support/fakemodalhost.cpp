/*
 * Answers modal requests at once, so that code under test never waits for a user. A request is
 * first recorded, then answered from the front of the queue the test filled; each queued answer
 * serves once, and an empty queue gives the default or cancelled answer. Dialogs the program
 * builds itself go through execDialog, where the test's callback plays the user.
 */
#include "fakemodalhost.h"

#include <QDialog>

namespace mireka::test {

MessageAnswer FakeModalHost::messageBox(const MessageRequest &request)
{
    messages.push_back(request);
    if (!messageAnswers.empty()) {
        const MessageAnswer a = messageAnswers.front();
        messageAnswers.pop_front();
        return a;
    }
    // An unprepared Yes/No question is declined, so a test must queue Yes to let such an action go
    // on.
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

int FakeModalHost::digitSettingsDialog(QWidget *, qint16 keta, qint16 &zeroMode, qint16 &shift, qint16 &fillZero,
                                       const DigitPreviewPainter &preview)
{
    // Recorded before the answer is written, because the references carry values both ways: the
    // record shows what the dialog would have opened with.
    digitDialogs.push_back({keta, zeroMode, shift, fillZero, preview});
    if (digitAnswers.empty()) {
        return 0;
    }
    const DigitAnswer a = digitAnswers.front();
    digitAnswers.pop_front();
    zeroMode = a.zeroMode;
    shift = a.shift;
    fillZero = a.fillZero;
    return a.result;
}

void FakeModalHost::versionDialog(QWidget *, const QString &text)
{
    versionTexts << text;
}

int FakeModalHost::dateDialog(QWidget *, QDate &date)
{
    ++dateDialogs;
    if (dateAnswers.empty()) {
        return 0;
    }
    date = dateAnswers.front();
    dateAnswers.pop_front();
    return 1;
}

QString FakeModalHost::openFileDialog(QWidget *, const QString &filter, const QString &initialPath,
                                      const QString &title)
{
    fileDialogTitles << title;
    fileDialogFilters << filter;
    fileDialogInitialPaths << initialPath;
    if (fileAnswers.empty()) {
        return {};
    }
    const QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

QString FakeModalHost::folderDialog(QWidget *, const QString &title)
{
    folderDialogTitles << title;
    if (folderAnswers.empty()) {
        return {};
    }
    const QString a = folderAnswers.front();
    folderAnswers.pop_front();
    return a;
}

int FakeModalHost::chooseColor(QWidget *, std::uint32_t &color, CustomColors &)
{
    ++colorDialogs;
    if (colorAnswers.empty()) {
        return 0;
    }
    color = colorAnswers.front();
    colorAnswers.pop_front();
    return 1;
}

int FakeModalHost::execDialog(QDialog *dialog)
{
    dialogs.push_back(dialog);
    if (onDialog) {
        // Shown without an event loop of its own, so the callback can click visible controls and
        // execDialog returns as soon as it does.
        dialog->show();
        const int r = onDialog(dialog);
        dialog->hide();
        return r;
    }
    return QDialog::Rejected;
}

} // namespace mireka::test
