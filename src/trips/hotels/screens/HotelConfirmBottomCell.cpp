#include "HotelConfirmBottomCell.h"

#include "RQButton.h"
#include "RQFont.h"

#include <QHBoxLayout>

HotelConfirmBottomCell::HotelConfirmBottomCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("HotelConfirmBottomCell"), parent)
{
    setObjectName(QStringLiteral("hotelConfirmBottomCell"));
    setSelectionStyle(SelectionStyleNone);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(238, 238, 238));
    setPalette(palette);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 20, 15, 20);
    row->setSpacing(15);
    m_cancelButton = RQButton::buttonWithStyle(3, this);
    m_cancelButton->setObjectName(QStringLiteral("hotelConfirmCancelButton"));
    m_cancelButton->setTitle(QStringLiteral("取消"));
    m_confirmButton = RQButton::buttonWithStyle(2, this);
    m_confirmButton->setObjectName(QStringLiteral("hotelConfirmConfirmButton"));
    m_confirmButton->setTitle(QStringLiteral("确认"));
    for (RQButton *button : {m_cancelButton, m_confirmButton}) {
        button->setFont(RQFont::systemFontOfSize(17));
        button->setFixedHeight(38);
        // A tap does not take the keyboard from the reason being typed: the booking ends the
        // typing itself, and the row stays where the finger is.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button, 1);
    }
    connect(m_cancelButton, &RQButton::clicked, this, &HotelConfirmBottomCell::didPressCancelButtonWithView);
    connect(m_confirmButton, &RQButton::clicked, this, &HotelConfirmBottomCell::didPressConfirmButtonWithView);
}

#include "moc_HotelConfirmBottomCell.cpp"
