#pragma once

#include "platform/digitpreview.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace mireka {

// The digit-cell settings dialog (the companion library's Call_dlg100):
// zero mode, shift and zero fill of one cell, with a live preview of how
// sample values look. Its result says what to do with the values:
// ApplyToAll (1) asks the board to give them to all 30 fare cells, Applied
// (2) to this cell only, Cancelled (0) to keep what the cell had (the
// values then read as they came in). The preview pictures are painted by
// the function given, the cell's own drawing. Works without exec(): set the
// controls and call accept() or applyToAll().
class DigitSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    enum Result {
        Cancelled = 0,
        ApplyToAll = 1,
        Applied = 2
    };

    DigitSettingsDialog(qint16 keta, qint16 zeroMode, qint16 shift, qint16 fillZero, DigitPreviewPainter preview,
                        QWidget *parent = nullptr);

    // What the controls hold now.
    qint16 ZeroMode() const;
    qint16 Shift() const;
    qint16 FillZero() const;

    // The values to hand back for a result: the controls' unless cancelled.
    void valuesFor(int result, qint16 &zeroMode, qint16 &shift, qint16 &fillZero) const;

    QComboBox *zeroModeBox() const { return m_zeroMode; }
    QSpinBox *shiftBox() const { return m_shift; }
    QSpinBox *fillZeroBox() const { return m_fillZero; }
    QPushButton *applyToAllButton() const { return m_applyAll; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void accept() override; // result Applied
    void applyToAll(); // result ApplyToAll

private:
    void updatePreview();

    qint16 m_keta;
    DigitPreviewPainter m_preview;
    qint16 m_inZeroMode, m_inShift, m_inFillZero;
    QComboBox *m_zeroMode = nullptr;
    QSpinBox *m_shift = nullptr;
    QSpinBox *m_fillZero = nullptr;
    QPushButton *m_applyAll = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QList<QLabel *> m_previews;
};

} // namespace mireka
