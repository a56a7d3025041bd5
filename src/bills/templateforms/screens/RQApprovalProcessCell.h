#pragma once

#include "BaseTableViewCell.h"

#include <QStringList>

class BaseImageView;
class QLabel;

// The one-line status row above a bill's approval history: the bill's status in blue with its
// icon at the right; a tap on it opens the history. It lives beside the bill screen that shows
// it, as the screen may not look up to the approvals library.
class RQApprovalProcessCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQApprovalProcessCell(QWidget *parent = nullptr);

    // [status text, icon name]: the first element is the text, the last the icon (none when it
    // is empty).
    void setImageName(const QStringList &imageName);

    QLabel *statusLabel() const { return m_statusLabel; }
    BaseImageView *statusImageView() const { return m_statusImageView; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_statusLabel = nullptr;
    BaseImageView *m_statusImageView = nullptr;
};
