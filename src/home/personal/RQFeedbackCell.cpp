#include "RQFeedbackCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQTextField.h"

#include <QLabel>

RQFeedbackCell::RQFeedbackCell(QWidget *parent) : BaseTableViewCell(identifier<RQFeedbackCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontSizeOften2());
    QPalette palette = m_headLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_headLabel->setPalette(palette);
    m_textField = new RQTextField(this);
    m_textField->setFont(RQFont::UIFontSizeOften2());
    m_textField->setFrame(false);
}

void RQFeedbackCell::layoutSubviews()
{
    m_headLabel->setGeometry(15, 0, 80, height());
    m_textField->setGeometry(100, 0, qMax(0, width() - 115), height());
}

#include "moc_RQFeedbackCell.cpp"
