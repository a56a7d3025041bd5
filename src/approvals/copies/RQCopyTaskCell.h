#pragma once

#include "BaseTableViewCell.h"
#include "RQCopyTaskEntity.h"

class BaseImageView;
class QLabel;

// A copy-to task: bill number, type, amount, the person named on it, when it was sent, its
// status with the status mark, and the note.
class RQCopyTaskCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQCopyTaskCell(QWidget *parent = nullptr);

    void setEntity(const RQCopyTaskEntity &entity);
    const RQCopyTaskEntity &entity() const { return m_entity; }
    QLabel *billLabel() const { return m_billLabel; }
    QLabel *moneyLabel() const { return m_moneyLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    QString statusIconName() const;
    BaseImageView *statusImageView() const { return m_statusImageView; }
    // The bill number's width: 145 on a screen wider than 320 points, else 120.
    static int billLabelWidth(double screenWidth);

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    RQCopyTaskEntity m_entity;
    QLabel *m_billLabel = nullptr;
    QLabel *m_typeLabel = nullptr;
    QLabel *m_moneyLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_memoLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    BaseImageView *m_statusImageView = nullptr;
};
