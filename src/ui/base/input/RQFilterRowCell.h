#pragma once

#include "BaseTableViewCell.h"

#include <QColor>

class QLabel;
class RQTextField;

// One row of a filter screen: a caption on the left and, on its right, either a typed field or
// the chosen value (its prompt in grey while nothing is chosen). Children are named
// "<name>Field" or "<name>Value".
class RQFilterRowCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    RQFilterRowCell(const QString &caption, bool typed, const QString &name, QWidget *parent = nullptr);

    QLabel *caption() const { return m_caption; }
    // Null on a chosen-value row, as valueLabel() is on a typed one.
    RQTextField *field() const { return m_field; }
    QLabel *valueLabel() const { return m_value; }
    // The colour of a chosen value; black unless set.
    void setValueColor(const QColor &color) { m_valueColor = color; }
    void showValue(const QString &value, const QString &prompt);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_caption = nullptr;
    QLabel *m_value = nullptr;
    RQTextField *m_field = nullptr;
    QColor m_valueColor = Qt::black;
};
