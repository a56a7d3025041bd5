#pragma once

#include <QAbstractButton>

// An on/off switch in the phone platform's look (51 x 31, green when on). A user's tap flips it
// and emits clicked(checked); setChecked from code does not count as a change by the user.
class RQSwitchControl : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RQSwitchControl(QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(51, 31); }

protected:
    void paintEvent(QPaintEvent *event) override;
};
