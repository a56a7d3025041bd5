#pragma once

#include <QWidget>

// The live camera's tip: a dark rounded label turned a quarter turn clockwise, so that it reads
// along the invoice held across the screen.
class VATTipLabel : public QWidget
{
    Q_OBJECT
public:
    // The label's size before it is turned.
    static constexpr QSize kSize{230, 25};

    explicit VATTipLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // Centres the turned label on the point.
    void centreOn(const QPointF &centre);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
