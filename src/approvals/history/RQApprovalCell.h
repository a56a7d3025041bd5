#pragma once

#include "BaseTableViewCell.h"
#include "RQApprovalEntity.h"

class BaseImageView;
class GroupImageView;
class QLabel;

// One node of the approval history as a timeline row: the status icon between its two
// connectors, the approver's photo, name and status tag, the node's description, the comment in
// a bubble and the time it was handled.
class RQApprovalCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQApprovalCell(QWidget *parent = nullptr);

    // Status label, icon name and label colour of a node status; the label is hidden for
    // "nothandle", whose connectors are also made clear.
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
    // The grey the connectors' backgrounds take, or none: "active" keeps its background as it
    // is, "nothandle" makes it clear.
    static std::optional<QColor> connectorBackground(const QString &status);

    void setEntity(const RQApprovalEntity &entity);
    void setConnectorsHidden(bool upperHidden, bool lowerHidden);

    GroupImageView *photoView() const { return m_photoView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    BaseImageView *statusImageView() const { return m_statusImageView; }
    QLabel *topLabel() const { return m_topLabel; }
    QLabel *middleLabel() const { return m_middleLabel; }
    QLabel *bottomLabel() const { return m_bottomLabel; }
    QLabel *timeLabel() const { return m_timeLabel; }
    QLabel *ownerLabel() const { return m_ownerLabel; }
    QWidget *upperConnector() const { return m_upperConnector; }
    QWidget *lowerConnector() const { return m_lowerConnector; }
    QString iconName() const { return m_look.iconName; }
    bool upperConnectorHidden() const;
    bool lowerConnectorHidden() const;

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    GroupImageView *m_photoView = nullptr;
    BaseImageView *m_statusImageView = nullptr;
    QWidget *m_upperConnector = nullptr;
    QWidget *m_lowerConnector = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_topLabel = nullptr;
    QLabel *m_middleLabel = nullptr;
    QLabel *m_bottomLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_ownerLabel = nullptr;
    StatusLook m_look;
};
