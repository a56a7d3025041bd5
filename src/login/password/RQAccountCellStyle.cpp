#include "RQAccountCellStyle.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQTextField.h"

#include <QLabel>

QLabel *RQAccountCellStyle::makeHeadLabel(QWidget *cell)
{
    auto *label = new QLabel(cell);
    label->setObjectName(QStringLiteral("headLabel"));
    label->setFont(RQFont::UIFontSizeOften1());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    label->setPalette(palette);
    return label;
}

RQTextField *RQAccountCellStyle::makeTextField(QWidget *cell)
{
    auto *field = new RQTextField(cell);
    field->setObjectName(QStringLiteral("textField"));
    field->setFont(RQFont::UIFontSizeOften1());
    field->setFrame(false);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, RQColor::importantBlackColor());
    palette.setColor(QPalette::PlaceholderText, RQColor::ordinaryMiddlingColor());
    field->setPalette(palette);
    return field;
}
