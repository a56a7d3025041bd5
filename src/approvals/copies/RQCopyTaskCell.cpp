#include "RQCopyTaskCell.h"

#include "BaseImageView.h"
#include "InvoiceEntity.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQMoney.h"
#include "RQRowLabel.h"
#include "RQScreen.h"

#include <QLabel>
#include <QPainter>

RQCopyTaskCell::RQCopyTaskCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_billLabel = RQRowLabel::make(this, QStringLiteral("copyBillLabel"), RQFont::UIFontOfSize(13),
                                   RQColor::ordinaryDeepColor());
    m_typeLabel = RQRowLabel::make(this, QStringLiteral("copyTypeLabel"), RQFont::UIFontOfSize(13),
                                   RQColor::ordinaryDeepColor());
    m_moneyLabel = RQRowLabel::make(this, QStringLiteral("copyMoneyLabel"), RQFont::UIFontOfSize(14),
                                    RQColor::importantOrangeColor());
    m_moneyLabel->setTextFormat(Qt::RichText);
    m_moneyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_nameLabel = RQRowLabel::make(this, QStringLiteral("copyNameLabel"), RQFont::UIFontOfSize(14),
                                   RQColor::importantBlackColor());
    m_timeLabel = RQRowLabel::make(this, QStringLiteral("copyTimeLabel"), RQFont::UIFontOfSize(12),
                                   RQColor::ordinaryDeepColor());
    m_memoLabel = RQRowLabel::make(this, QStringLiteral("copyMemoLabel"), RQFont::UIFontOfSize(12),
                                   RQColor::ordinaryDeepColor());
    m_statusLabel = RQRowLabel::make(this, QStringLiteral("copyStatusLabel"), RQFont::UIFontOfSize(12),
                                     RQColor::ordinaryMiddlingColor());
    m_statusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_statusImageView = new BaseImageView(this);
    m_statusImageView->setObjectName(QStringLiteral("copyStatusImage"));
    m_statusImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString RQCopyTaskCell::statusIconName() const
{
    return m_statusImageView->imageName();
}

int RQCopyTaskCell::billLabelWidth(double screenWidth)
{
    return screenWidth > 320 ? 145 : 120;
}

void RQCopyTaskCell::setEntity(const RQCopyTaskEntity &entity)
{
    m_entity = entity;
    m_billLabel->setText(entity.billNumber);
    m_typeLabel->setText(entity.billName);
    const std::optional<RQMoney> money = RQMoney::fromText(entity.totalAmount);
    m_moneyLabel->setText(entity.totalAmount.isEmpty() || !money
                              ? QString()
                              : QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">元</span>")
                                    .arg(RQColor::importantOrangeColor().name(), money->groupedText(),
                                         RQColor::ordinaryDeepColor().name()));
    m_nameLabel->setText(entity.createUser);
    m_timeLabel->setText(entity.sendDate);
    m_statusLabel->setText(entity.billStatus);
    m_memoLabel->setText(entity.memo);
    bool ok = false;
    const qint64 status = entity.status.toLongLong(&ok);
    m_statusImageView->setImageName(ok ? InvoiceEntity::imageNameOfStatus(status) : QString());
    layoutSubviews();
    update();
}

void RQCopyTaskCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_billLabel)
        return;
    const int w = width();
    const int billWidth = billLabelWidth(RQScreen::mainScreenBounds().width());
    m_billLabel->setGeometry(15, 8, billWidth, 20);
    m_statusLabel->setGeometry(w - 130, 8, 100, 20);
    m_statusImageView->setGeometry(w - 26, 10, 16, 16);
    m_nameLabel->setGeometry(15, 34, w / 2, 20);
    m_moneyLabel->setGeometry(w / 2, 34, w / 2 - 15, 20);
    m_typeLabel->setGeometry(15, 58, billWidth, 18);
    m_timeLabel->setGeometry(w - 175, 58, 160, 18);
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_memoLabel->setGeometry(15, 76, w - 30, 16);
}

void RQCopyTaskCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

#include "moc_RQCopyTaskCell.cpp"
