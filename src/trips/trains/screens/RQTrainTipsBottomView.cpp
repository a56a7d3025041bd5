/*
 * Shows the notes under the order form and makes the whole footer one button that calls the block
 * given to setBlock. The button is created after the label and so lies above it, and resizeEvent
 * stretches it over the full area.
 */
#include "RQTrainTipsBottomView.h"

#include <QLabel>
#include <QPushButton>

RQTrainTipsBottomView::RQTrainTipsBottomView(QWidget *parent)
    : BaseView(parent)
{
    setObjectName(QStringLiteral("RQTrainTipsBottomView"));
    m_tipsLabel = new QLabel(this);
    m_tipsLabel->setObjectName(QStringLiteral("TrainTipsLabel"));
    m_tipsLabel->setWordWrap(true);
    m_tipsLabel->setText(TipsText);
    QFont font = m_tipsLabel->font();
    font.setPixelSize(12);
    m_tipsLabel->setFont(font);
    QPalette palette = m_tipsLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(153, 153, 153));
    m_tipsLabel->setPalette(palette);
    // The whole footer is the button, as flat as the label it covers.
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("TrainTipsButton"));
    m_button->setFlat(true);
    m_button->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    connect(m_button, &QPushButton::clicked, this, [this] { agreementBtnClick(m_button); });
    // Comes last because resizeEvent uses both children without a null check. At 375 by 80 the
    // label gets 345 by 60.
    resize(375, 80);
}

void RQTrainTipsBottomView::agreementBtnClick(QPushButton *sender)
{
    // Calling an empty std::function would throw, so a tap without a block does nothing.
    if (m_block)
        m_block(sender);
}

void RQTrainTipsBottomView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    m_tipsLabel->setGeometry(15, 10, width() - 30, height() - 20);
    m_button->setGeometry(rect());
}

#include "moc_RQTrainTipsBottomView.cpp"
