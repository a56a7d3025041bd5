#include "RQTaskDelegationCell.h"

#include "RQDate.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QLabel>

RQTaskDelegationCell::RQTaskDelegationCell(RQTableView *tableView, const QList<RQBaseButton *> &rightUtilityButtons,
                                           QWidget *parent)
    : NqTableViewCell(QStringLiteral("RQTaskDelegationCell"), tableView, {}, rightUtilityButtons, parent)
{
    setSelectionStyle(SelectionStyleNone);
    QWidget *content = scrollViewContentView();
    m_nameLabel = RQRowLabel::make(content, QStringLiteral("delegationNameLabel"), RQFont::UIFontOfSize(14),
                                   QColor(0x20, 0x20, 0x20));
    m_delegateTypeLabel = RQRowLabel::make(content, QStringLiteral("delegationTypeLabel"), RQFont::UIFontOfSize(12),
                                           QColor(0x6B, 0x6B, 0x6B));
    m_billTypeLabel = RQRowLabel::make(content, QStringLiteral("delegationBillTypeLabel"), RQFont::UIFontOfSize(12),
                                       QColor(0x99, 0x99, 0x99));
    m_dateLabel = RQRowLabel::make(content, QStringLiteral("delegationDateLabel"), RQFont::UIFontOfSize(12),
                                   QColor(0x99, 0x99, 0x99));
}

QString RQTaskDelegationCell::kindText(const QString &entrustType)
{
    QStringList kinds;
    if (entrustType.contains(QLatin1String("001")))
        kinds << QStringLiteral("单据创建");
    if (entrustType.contains(QLatin1String("002")))
        kinds << QStringLiteral("单据审批");
    return kinds.join(QStringLiteral("、"));
}

QString RQTaskDelegationCell::periodText(const QString &start, const QString &end)
{
    const auto day = [](const QString &text) {
        RQDate date = RQDate::dateWithDoBestRecognizedDateString(text);
        if (date.isNull())
            date = RQDate::today();
        return date.dateStringWithDateFormat(QStringLiteral("yyyy.MM.dd"));
    };
    return QStringLiteral("%1至%2").arg(day(start), day(end));
}

void RQTaskDelegationCell::setEntity(const RQTaskDelegationEntity &entity)
{
    m_entity = entity;
    m_nameLabel->setText(entity.attorney);
    m_billTypeLabel->setText(entity.billName);
    m_dateLabel->setText(periodText(entity.start_time, entity.end_time));
    m_delegateTypeLabel->setText(kindText(entity.entrustType));
    layoutSubviews();
}

void RQTaskDelegationCell::layoutSubviews()
{
    NqTableViewCell::layoutSubviews();
    if (!m_nameLabel)
        return;
    const int w = width();
    m_nameLabel->setGeometry(15, 12, w / 2, 22);
    m_delegateTypeLabel->setGeometry(w / 2, 12, w / 2 - 15, 22);
    m_delegateTypeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_billTypeLabel->setGeometry(15, 40, w - 30, 18);
    m_dateLabel->setGeometry(15, 64, w - 30, 18);
}

#include "moc_RQTaskDelegationCell.cpp"
