#include "RQLoginCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQTextField.h"

#include <QLabel>

RQLoginCell::RQLoginCell(QWidget *parent) : RQLoginCell(identifier<RQLoginCell>(), RQFont::UIFontSizeOften2(), parent)
{
}

RQLoginCell::RQLoginCell(const QString &reuseIdentifier, const QFont &font, QWidget *parent) : BaseTableViewCell(reuseIdentifier, parent)
{
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(font);
    QPalette captionPalette = m_headLabel->palette();
    captionPalette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_headLabel->setPalette(captionPalette);

    m_textField = new RQTextField(this);
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->setFont(font);
    m_textField->setFrame(false);
    QPalette fieldPalette = m_textField->palette();
    fieldPalette.setColor(QPalette::Text, RQColor::importantBlackColor());
    fieldPalette.setColor(QPalette::PlaceholderText, RQColor::ordinaryMiddlingColor());
    m_textField->setPalette(fieldPalette);
    setSelectionStyle(SelectionStyleNone);
}

void RQLoginCell::layoutSubviews()
{
    const int h = height();
    m_headLabel->setGeometry(15, 0, 80, h);
    m_textField->setGeometry(100, 0, qMax(0, width() - 115), h);
}

#include "moc_RQLoginCell.cpp"
