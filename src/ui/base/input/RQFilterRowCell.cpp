/*
 * Builds one filter row and keeps its two halves in place. The constructor makes the caption and
 * one right-hand widget, a typed field or a value label; the other pointer stays null, and
 * showValue() and layoutSubviews() go by that.
 */
#include "RQFilterRowCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQTextField.h"

#include <QLabel>

RQFilterRowCell::RQFilterRowCell(const QString &caption, bool typed, const QString &name, QWidget *parent)
    : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_caption = new QLabel(caption, this);
    m_caption->setFont(RQFont::UIFontOfSize(15));
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (typed) {
        m_field = new RQTextField(this);
        m_field->setObjectName(name + QLatin1String("Field"));
        m_field->setFrame(false);
    } else {
        m_value = new QLabel(this);
        m_value->setObjectName(name + QLatin1String("Value"));
        // A tap on the value is a tap on the row.
        m_value->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void RQFilterRowCell::showValue(const QString &value, const QString &prompt)
{
    if (!m_value)
        return;
    QPalette p = m_value->palette();
    p.setColor(QPalette::WindowText, value.isEmpty() ? RQColor::ordinaryMiddlingColor() : m_valueColor);
    m_value->setPalette(p);
    m_value->setText(value.isEmpty() ? prompt : value);
}

void RQFilterRowCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    // Null until the constructor has made the caption, so an earlier layout pass ends here.
    if (!m_caption)
        return;
    m_caption->setGeometry(15, 0, 90, height());
    QWidget *right = m_field ? static_cast<QWidget *>(m_field) : m_value;
    // The right side starts 5 pixels after the caption ends (15 + 90 = 105) and leaves 15 free: a
    // row 375 wide gives it 250.
    if (right)
        right->setGeometry(110, 0, width() - 125, height());
}

#include "moc_RQFilterRowCell.cpp"
