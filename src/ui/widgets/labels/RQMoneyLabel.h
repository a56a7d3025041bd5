#pragma once

#include "RQAttributedString.h"

#include <QColor>
#include <QLabel>

// An amount that is struck through and greyed once it no longer counts. The caller formats
// the amount.
class RQMoneyLabel : public QLabel
{
    Q_OBJECT
public:
    // Orange 255, 165, 43 and grey 150, 150, 150, however the label is made.
    explicit RQMoneyLabel(QWidget *parent = nullptr);

    QColor normalColor() const { return m_normalColor; }
    void setNormalColor(const QColor &color) { m_normalColor = color; }
    QColor disabledColor() const { return m_disabledColor; }
    void setDisabledColor(const QColor &color) { m_disabledColor = color; }

    // Shows the text in the normal colour, or struck through in the disabled colour.
    void setMoney(const QString &money, bool disabled);
    const RQAttributedString &attributedText() const { return m_attributedText; }

private:
    QColor m_normalColor;
    QColor m_disabledColor;
    RQAttributedString m_attributedText;
};
