#pragma once

#include "NqTableViewCell.h"
#include "RQTaskDelegationEntity.h"

class QLabel;

// A standing delegation: the delegate, the kinds, the bill types and the period; a swipe offers
// "删除".
class RQTaskDelegationCell : public NqTableViewCell
{
    Q_OBJECT
public:
    RQTaskDelegationCell(RQTableView *tableView, const QList<RQBaseButton *> &rightUtilityButtons,
                         QWidget *parent = nullptr);

    // "单据创建" for "001", then "单据审批" for "002", joined by "、".
    static QString kindText(const QString &entrustType);
    // "yyyy.MM.dd至yyyy.MM.dd"; a time that cannot be read shows the current day.
    static QString periodText(const QString &start, const QString &end);

    void setEntity(const RQTaskDelegationEntity &entity);
    const RQTaskDelegationEntity &entity() const { return m_entity; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *delegateTypeLabel() const { return m_delegateTypeLabel; }
    QLabel *billTypeLabel() const { return m_billTypeLabel; }

protected:
    void layoutSubviews() override;

private:
    RQTaskDelegationEntity m_entity;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_delegateTypeLabel = nullptr;
    QLabel *m_billTypeLabel = nullptr;
};
