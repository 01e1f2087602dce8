#pragma once

#include <QWidget>

namespace mireka {

// The board's stop-request lamp 「次、止まります」: a red lit panel with
// white letters, shown only while lit (out, the board is as it always
// was). It is one of the board's controls, so the zoomed board scales it
// with the others; it draws at the painter's scale and stays sharp.
class StopRequestLampWidget : public QWidget
{
public:
    static inline const QString Text = QStringLiteral("次、止まります");
    // The lamp's colours: the lit red and its darker rim.
    static constexpr QRgb LitColor = 0xffe8201c;
    static constexpr QRgb RimColor = 0xff801010;

    explicit StopRequestLampWidget(QWidget *parent = nullptr);

    void setLit(bool lit);
    bool isLit() const { return m_lit; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_lit = false;
};

} // namespace mireka
