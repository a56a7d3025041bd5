#include "TripAndBillFlowCell.h"

#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQTextField.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

TripAndBillFlowCell::TripAndBillFlowCell(const QString &identifier, QWidget *parent)
    : BaseTableViewCell(parent), m_identifier(identifier)
{
    setSelectionStyle(SelectionStyleNone);
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("flowLeftLabel"));
    m_leftLabel->setFont(RQFont::UIFontOfSize(15));
    m_leftLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_middleLabel = new QLabel(this);
    m_middleLabel->setObjectName(QStringLiteral("flowMiddleLabel"));
    m_middleLabel->setFont(RQFont::UIFontOfSize(15));
    m_middleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_middleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_middleTextField = new RQTextField(this);
    m_middleTextField->setObjectName(QStringLiteral("flowMiddleTextField"));
    m_middleTextField->setFont(RQFont::UIFontOfSize(15));
    m_middleTextField->setFrame(false);
    m_middleTextField->setPlaceholderText(QStringLiteral("请输入审批意见"));
    m_middleButton = new QPushButton(this);
    m_middleButton->setObjectName(QStringLiteral("flowMiddleButton"));
    m_middleButton->setFlat(true);
    m_middleButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rightImageView = new BaseImageView(this);
    m_rightImageView->setObjectName(QStringLiteral("flowRightImage"));
    m_rightImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    const bool field = identifier == QLatin1String("LabelTextFiled");
    m_middleTextField->setVisible(field);
    m_middleLabel->setVisible(identifier == QLatin1String("LabelLabelImage"));
    m_middleButton->hide();
    if (field)
        m_leftLabel->setText(QStringLiteral("审批意见"));
}

void TripAndBillFlowCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_leftLabel)
        return;
    const int w = width();
    const int h = height();
    m_leftLabel->setGeometry(15, 0, 110, h);
    m_middleLabel->setGeometry(125, 0, w - 170, h);
    m_middleTextField->setGeometry(125, 4, w - 140, h - 8);
    m_middleButton->setGeometry(125, 0, w - 170, h);
    m_rightImageView->setGeometry(w - 37, (h - 22) / 2, 22, 22);
}

void TripAndBillFlowCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(15, height() - 1, width() - 15, 1, RQColor::separatorColor());
}

#include "moc_TripAndBillFlowCell.cpp"
