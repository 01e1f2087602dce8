/*
 * Lets the user edit a cell's zero mode, shift and zero fill while sample pictures are repainted
 * at each change. The constructor keeps the incoming values, builds the controls from them, then
 * connects the change signals and paints the first pictures. OK and the apply-to-all button close
 * the dialog through done with their own Result code, and valuesFor turns such a code into either
 * the controls' values or the kept ones. The digit count is only shown here; it also limits the
 * spin boxes and is passed to the painter.
 */
#include "digitsettingsdialog.h"

#include "platform/widgethelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <QImage>

#include <algorithm>
#include <optional>
#include <utility>

namespace mireka {

namespace {

// The mode is stored as the combo box item's data and looked up by that, so a row's position in
// the list carries no meaning.
struct ZeroModeRow {
    qint16 mode;
    const char16_t *text;
};

const ZeroModeRow kZeroModes[] = {
    {0, u"0 と空欄は表示しない"},
    {1, u"0 と空欄は 0 を表示する"},
    {2, u"-1 は 0 を表示、0 は表示しない"},
    {3, u"0・-1・空欄は 0 を表示する"},
};

struct PreviewRow {
    const char16_t *caption;
    std::optional<qint16> value; // empty: blank
};

// The first three samples are the values the zero modes tell apart; 7 and 120 are ordinary numbers
// that make shift and fill visible. updatePreview matches these entries to m_previews by index.
const PreviewRow kPreviews[] = {
    {u"0", qint16(0)}, {u"-1", qint16(-1)}, {u"空欄", std::nullopt}, {u"7", qint16(7)}, {u"120", qint16(120)},
};

} // namespace

DigitSettingsDialog::DigitSettingsDialog(qint16 keta, qint16 zeroMode, qint16 shift, qint16 fillZero,
                                         DigitPreviewPainter painter, QWidget *parent)
    : QDialog(parent)
    , m_keta(keta)
    , m_preview(std::move(painter))
    , m_inZeroMode(zeroMode)
    , m_inShift(shift)
    , m_inFillZero(fillZero)
{
    setObjectName(QStringLiteral("dlg100"));
    setWindowTitle(QStringLiteral("表示形式の設定"));

    auto *format = new QGroupBox(QStringLiteral("表示形式"), this);
    auto *form = new QFormLayout(format);

    auto *ketaLabel = new QLabel(QStringLiteral("%1 桁").arg(keta), format);
    ketaLabel->setObjectName(QStringLiteral("lblKeta"));
    form->addRow(QStringLiteral("桁数:"), ketaLabel);

    m_zeroMode = new QComboBox(format);
    m_zeroMode->setObjectName(QStringLiteral("cboZeroMode"));
    for (const ZeroModeRow &row : kZeroModes) {
        m_zeroMode->addItem(QString::fromUtf16(row.text), int(row.mode));
    }
    // A mode from stored data that the list does not know stays selectable,
    // so OK without a change hands it back as it was.
    if (m_zeroMode->findData(int(zeroMode)) < 0) {
        m_zeroMode->addItem(QStringLiteral("その他（%1）").arg(zeroMode), int(zeroMode));
    }
    // The lookup cannot miss now, since an unknown mode has just been added as an item.
    m_zeroMode->setCurrentIndex(m_zeroMode->findData(int(zeroMode)));
    form->addRow(QStringLiteral("ゼロの表示(&Z):"), m_zeroMode);

    // The ranges a cell's setters allow, widened to take a value stored
    // out of range as it is.
    m_shift = new QSpinBox(format);
    m_shift->setObjectName(QStringLiteral("spnShift"));
    // The range has to be set before the value, because a spin box clamps what it is given. With
    // keta 5, a shift of 2 gives 0 to 4, a stored 7 gives 0 to 7 and a stored -1 gives -1 to 4.
    m_shift->setRange(qMin<int>(0, shift), std::max<int>({0, keta - 1, shift}));
    m_shift->setValue(shift);
    m_shift->setSuffix(QStringLiteral(" 桁"));
    // Qt shows this text in place of the number when the box is at its minimum, normally 0.
    m_shift->setSpecialValueText(QStringLiteral("なし"));
    form->addRow(QStringLiteral("左へのシフト(&S):"), m_shift);

    m_fillZero = new QSpinBox(format);
    m_fillZero->setObjectName(QStringLiteral("spnFillZero"));
    // The fill may reach the full digit count, one more than the shift: with keta 5 it goes up to
    // 5.
    m_fillZero->setRange(qMin<int>(0, fillZero), std::max<int>({0, int(keta), fillZero}));
    m_fillZero->setValue(fillZero);
    m_fillZero->setSuffix(QStringLiteral(" 桁"));
    m_fillZero->setSpecialValueText(QStringLiteral("なし"));
    form->addRow(QStringLiteral("ゼロ埋め(&F):"), m_fillZero);

    auto *preview = new QGroupBox(QStringLiteral("表示例"), this);
    auto *grid = new QGridLayout(preview);
    int row = 0;
    for (const PreviewRow &sample : kPreviews) {
        grid->addWidget(new QLabel(QString::fromUtf16(sample.caption), preview), row, 0,
                        Qt::AlignRight | Qt::AlignVCenter);
        auto *picture = new QLabel(preview);
        picture->setObjectName(indexed("picPreview", row));
        grid->addWidget(picture, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        // Must be appended in kPreviews order, as updatePreview uses one index for both lists.
        m_previews << picture;
        ++row;
    }
    grid->setColumnStretch(1, 1);

    m_applyAll = new QPushButton(QStringLiteral("全セルに適用(&A)"), this);
    m_applyAll->setObjectName(QStringLiteral("cmdApplyAll"));
    m_applyAll->setToolTip(QStringLiteral("この表示形式を 30 個の運賃表示すべてに設定します"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_applyAll, &QPushButton::clicked, this, &DigitSettingsDialog::applyToAll);
    connect(m_ok, &QPushButton::clicked, this, &DigitSettingsDialog::accept);
    // QDialog's own reject finishes with Rejected, which is 0 and so equals Cancelled; Escape
    // takes the same route.
    connect(m_cancel, &QPushButton::clicked, this, &DigitSettingsDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_applyAll);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *top = new QHBoxLayout;
    top->addWidget(format, 1);
    top->addWidget(preview);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Connected after the starting values are in place, so that filling the controls causes no
    // repaints; the direct call below paints the first pictures.
    connect(m_zeroMode, &QComboBox::currentIndexChanged, this, &DigitSettingsDialog::updatePreview);
    connect(m_shift, &QSpinBox::valueChanged, this, &DigitSettingsDialog::updatePreview);
    connect(m_fillZero, &QSpinBox::valueChanged, this, &DigitSettingsDialog::updatePreview);
    updatePreview();
}

qint16 DigitSettingsDialog::ZeroMode() const
{
    // The item data was made from a qint16, so narrowing it back loses nothing.
    return static_cast<qint16>(m_zeroMode->currentData().toInt());
}

qint16 DigitSettingsDialog::Shift() const
{
    // The range is bounded by 0 and values that came from qint16, so the cast keeps the number
    // intact.
    return static_cast<qint16>(m_shift->value());
}

qint16 DigitSettingsDialog::FillZero() const
{
    return static_cast<qint16>(m_fillZero->value());
}

void DigitSettingsDialog::valuesFor(int result, qint16 &zeroMode, qint16 &shift, qint16 &fillZero) const
{
    // Works from the code passed in and not from result(), so it can be asked about any outcome.
    // Every code other than Cancelled reads the controls.
    if (result == Cancelled) {
        zeroMode = m_inZeroMode;
        shift = m_inShift;
        fillZero = m_inFillZero;
        return;
    }
    zeroMode = ZeroMode();
    shift = Shift();
    fillZero = FillZero();
}

// Does not call QDialog::accept, which would finish with Accepted, that is 1, the value of
// ApplyToAll, and one cell's change would read as a change to all. With Applied (2) Qt emits
// finished but neither accepted nor rejected, so callers need the result code.
void DigitSettingsDialog::accept()
{
    done(Applied);
}

void DigitSettingsDialog::applyToAll()
{
    // ApplyToAll equals QDialog::Accepted, so this route does emit accepted.
    done(ApplyToAll);
}

void DigitSettingsDialog::updatePreview()
{
    // The preview shows at most the 15 positions a cell can have.
    const qint16 keta = static_cast<qint16>(qBound(1, int(m_keta), 15));
    // Without a painter the picture labels stay empty and the rest of the dialog works as usual.
    if (!m_preview) {
        return;
    }
    for (int i = 0; i < m_previews.size(); ++i) {
        // Reads the controls afresh, so each picture shows the current settings even before they
        // are applied.
        const DigitPreviewRequest request{keta, ZeroMode(), Shift(), FillZero(), kPreviews[i].value};
        m_previews[i]->setPixmap(QPixmap::fromImage(m_preview(request)));
    }
}

} // namespace mireka
