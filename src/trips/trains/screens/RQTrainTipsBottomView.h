#pragma once

#include "BaseView.h"

#include <functional>

class QLabel;
class QPushButton;

// The two notes under the train order form: tickets may fail to issue, and sleeper berths are
// charged at the lower berth's fare first.
class RQTrainTipsBottomView : public BaseView
{
    Q_OBJECT
public:
    static inline const QString TipsText = QStringLiteral(
        "火车票无法保证100%出票，如出票失败将在通知中心进行通知，请您谅解。\n卧铺出票随机分配，预先按下铺票价扣除，出票后按实际票价退还差额。");

    explicit RQTrainTipsBottomView(QWidget *parent = nullptr);

    QLabel *tipsLabel() const { return m_tipsLabel; }
    QPushButton *button() const { return m_button; }
    void setBlock(std::function<void(QPushButton *)> block) { m_block = std::move(block); }
    void agreementBtnClick(QPushButton *sender);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_tipsLabel = nullptr;
    QPushButton *m_button = nullptr;
    std::function<void(QPushButton *)> m_block;
};
