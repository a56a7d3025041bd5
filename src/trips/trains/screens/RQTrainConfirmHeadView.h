#pragma once

#include "BaseView.h"
#include "TrainEntity.h"

#include <QPointer>

#include <QLabel>
#include <QPushButton>
#include "RQChooseSeatGradeHead.h"

// The top of the train order form: the chosen train (as over the seat list), then its seat
// class, ticket price and service fee, and the link to the ticket rules.
class RQTrainConfirmHeadView : public BaseView
{
    Q_OBJECT
public:
    // The seat row under the train: its height, the side margins and the gaps between its texts.
    static constexpr int kRowHeight = 44;
    static constexpr int kMargin = 15;
    static constexpr int kGap = 11;
    static constexpr int kTipsGap = 10;

    explicit RQTrainConfirmHeadView(QWidget *parent = nullptr);

    void setTrain(const TrainEntity &train);
    RQChooseSeatGradeHead *trainHead() const { return m_trainHead; }
    QLabel *seatLabel() const { return m_seatLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QLabel *feeLabel() const { return m_feeLabel; }
    QPushButton *tipsBtn() const { return m_tipsBtn; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<RQChooseSeatGradeHead> m_trainHead;
    QPointer<QLabel> m_seatLabel;
    QPointer<QLabel> m_priceLabel;
    QPointer<QLabel> m_feeLabel;
    QPointer<QPushButton> m_tipsBtn;
};
