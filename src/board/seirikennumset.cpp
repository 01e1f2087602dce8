/*
 * Computes the label layout for a numbering style, writes it to the labels and reports an
 * exception on the way as a message box. The layout is complete before the first label is touched,
 * so a failure in computing it changes no label.
 */
#include "seirikennumset.h"

#include <exception>
#include <new>

namespace mireka {

namespace {
// Error numbers as the program reports them (the run-time's own numbering).
constexpr int kOutOfMemory = 7;
constexpr int kInternalError = 51;
} // namespace

MessageRequest seirikenErrorMessage(int number, const QString &description)
{
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    MessageRequest request;
    request.text = QStringLiteral("エラーです！") + crlf2 + QStringLiteral("コード：") + QString::number(number) + crlf2
        + QStringLiteral("内容：") + description + crlf2 + QStringLiteral("モジュール：IniIO-SeirikenNumSet( )");
    request.caption = QStringLiteral("エラー！");
    request.icon = MessageIcon::Critical;
    request.buttons = MessageButtons::Ok;
    return request;
}

void SeirikenNumSet(SeirikenLabels &labels, ModalHost &host, qint16 style, qint16 zeroPad)
{
    try {
        const SeirikenLayout layout = seirikenLayout(style, zeroPad != 0);
        labels.setLabel1Font(layout.label1Font);
        for (int i = 1; i <= FareCellCount; ++i) {
            // An empty optional leaves the label alone: style -1 has no texts at all, while style
            // 12 holds an empty string for label 1, which is written.
            if (layout.texts[std::size_t(i)]) {
                labels.setLabelText(i, *layout.texts[std::size_t(i)]);
            }
        }
    } catch (const std::bad_alloc &) {
        // std::bad_alloc is itself a std::exception, so this handler has to come first to report 7
        // instead of 51.
        host.messageBox(seirikenErrorMessage(kOutOfMemory, QStringLiteral("メモリが不足しています。")));
    } catch (const std::exception &e) {
        const QString what = QString::fromLocal8Bit(e.what());
        host.messageBox(
            seirikenErrorMessage(kInternalError, what.isEmpty() ? QStringLiteral("内部エラーです。") : what));
    }
}

} // namespace mireka
