#pragma once

#include "BaseTableViewCell.h"
#include "RQApprovalEntity.h"

class QLabel;

// One node of the approval history as a timeline row: the approver's badge, name and status
// tag, the node's description, the comment in a bubble and the time it was handled.
class RQApprovalCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQApprovalCell(QWidget *parent = nullptr);

    // [status label, icon name, label colour] of a node status; an empty label for "nothandle".
    struct StatusLook
    {
        QString text;
        QString iconName;
        QColor color;
        bool labelHidden = false;
    };
    static StatusLook statusLook(const QString &status);
    // The row's height for the node at a screen width.
    static double heightForEntity(const RQApprovalEntity &entity, int screenWidth);

    void setEntity(const RQApprovalEntity &entity);
    void setConnectorsHidden(bool upperHidden, bool lowerHidden);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    QLabel *middleLabel() const { return m_middleLabel; }
    QLabel *bottomLabel() const { return m_bottomLabel; }
    QLabel *timeLabel() const { return m_timeLabel; }
    QLabel *ownerLabel() const { return m_ownerLabel; }
    QString iconName() const { return m_look.iconName; }
    bool upperConnectorHidden() const { return m_upperHidden; }
    bool lowerConnectorHidden() const { return m_lowerHidden; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_avatarLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_middleLabel = nullptr;
    QLabel *m_bottomLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_ownerLabel = nullptr;
    StatusLook m_look;
    bool m_upperHidden = false;
    bool m_lowerHidden = false;
};
