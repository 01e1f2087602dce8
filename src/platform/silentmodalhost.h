#pragma once

#include "platform/colorref.h"
#include "platform/modalhost.h"

namespace mireka {

// A ModalHost for tools and benchmarks that run without an operator: it shows
// nothing and answers every question as a closed dialog would (OK to a
// message, No to a yes/no question, cancelled to every chooser and window).
// Given a name, it prints each message it is asked to show to stderr as
// "<name>: message: <text>", for tools where a message means a fault.
// Tests that read back what was asked use test::FakeModalHost instead.
class SilentModalHost : public ModalHost
{
public:
    SilentModalHost() = default;
    explicit SilentModalHost(const QString &reportName);

    MessageAnswer messageBox(const MessageRequest &request) override;
    int digitSettingsDialog(QWidget *owner, qint16 keta, qint16 &zeroMode, qint16 &shift, qint16 &fillZero,
                            const DigitPreviewPainter &preview) override;
    void versionDialog(QWidget *owner, const QString &text) override;
    int dateDialog(QWidget *owner, QDate &date) override;
    QString openFileDialog(QWidget *owner, const QString &filter, const QString &initialPath,
                           const QString &title) override;
    QString folderDialog(QWidget *owner, const QString &title) override;
    int chooseColor(QWidget *owner, ColorRef &color, CustomColors &customColors) override;
    int execDialog(QDialog *dialog) override;

private:
    QString m_reportName;
};

} // namespace mireka
