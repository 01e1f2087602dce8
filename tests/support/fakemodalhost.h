#pragma once

#include "platform/modalhost.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace mireka::test {

// A ModalHost that never blocks: it records every request and answers from
// queues the test fills (or with defaults: OK, No, cancelled, result 0).
class FakeModalHost : public ModalHost
{
public:
    struct DigitDialogCall {
        qint16 keta, zeroMode, shift, fillZero;
        DigitPreviewPainter preview;
    };

    MessageAnswer messageBox(const MessageRequest &request) override;
    int digitSettingsDialog(QWidget *owner, qint16 keta, qint16 &zeroMode, qint16 &shift, qint16 &fillZero,
                            const DigitPreviewPainter &preview) override;
    void versionDialog(QWidget *owner, const QString &text) override;
    int dateDialog(QWidget *owner, QDate &date) override;
    QString openFileDialog(QWidget *owner, const QString &filter, const QString &initialPath,
                           const QString &title) override;
    QString folderDialog(QWidget *owner, const QString &title) override;
    int chooseColor(QWidget *owner, std::uint32_t &color, CustomColors &customColors) override;
    int execDialog(QDialog *dialog) override;

    // What was asked.
    std::vector<MessageRequest> messages;
    std::vector<DigitDialogCall> digitDialogs;
    QStringList versionTexts;
    QStringList fileDialogTitles;
    QStringList fileDialogFilters;
    QStringList fileDialogInitialPaths;
    QStringList folderDialogTitles;
    int colorDialogs = 0;
    int dateDialogs = 0;
    std::vector<QDialog *> dialogs;

    // How to answer.
    std::deque<MessageAnswer> messageAnswers;
    struct DigitAnswer {
        int result;
        qint16 zeroMode, shift, fillZero;
    };
    std::deque<DigitAnswer> digitAnswers;
    std::deque<QString> fileAnswers;
    std::deque<QString> folderAnswers;
    std::deque<std::uint32_t> colorAnswers; // a colour taken; empty queue: cancelled
    std::deque<QDate> dateAnswers; // a date chosen; empty queue: cancelled
    // Runs inside execDialog (the dialog is shown); its return is the result.
    std::function<int(QDialog *)> onDialog;
};

} // namespace mireka::test
