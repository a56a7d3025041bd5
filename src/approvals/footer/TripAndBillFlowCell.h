#pragma once

#include "BaseTableViewCell.h"

class BaseImageView;
class QLabel;
class QPushButton;
class RQTextField;

// A row of the bill flow footer: a left label, a middle label or text field or button, and a
// right image. It has no behaviour of its own.
class TripAndBillFlowCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit TripAndBillFlowCell(const QString &identifier, QWidget *parent = nullptr);

    QString identifier() const { return m_identifier; }
    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *middleLabel() const { return m_middleLabel; }
    RQTextField *middleTextField() const { return m_middleTextField; }
    QPushButton *middleButton() const { return m_middleButton; }
    BaseImageView *rightImageView() const { return m_rightImageView; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_identifier;
    QLabel *m_leftLabel = nullptr;
    QLabel *m_middleLabel = nullptr;
    RQTextField *m_middleTextField = nullptr;
    QPushButton *m_middleButton = nullptr;
    BaseImageView *m_rightImageView = nullptr;
};
