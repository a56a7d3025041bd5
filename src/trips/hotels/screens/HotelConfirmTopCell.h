#pragma once

#include "CommonTableViewCell.h"
#include "HotelPushInformation.h"

class QLabel;
class QPushButton;
class RQBaseButton;

// The stay on "确认信息": hotel, room, rate plan, price and guests, unfolded ("查看更多") also the
// room count, bed, contact and phone. Its buttons report their tag: 0 fold, 1 call the hotel,
// 2 its map, 3 its introduction, 4 the cancellation rules.
class HotelConfirmTopCell : public CommonTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kFoldedHeight = 245;
    static constexpr int kUnfoldedHeight = 400;
    enum FunctionButton : int { MoreButton = 0, CallButton = 1, MapButton = 2, IntroductionButton = 3, CancelRulesButton = 4 };

    explicit HotelConfirmTopCell(const HotelPushInformation &pushInfo, QWidget *parent = nullptr);

    bool showDetail() const { return m_showDetail; }
    // Unfolding turns the arrow half a turn; folding turns it back and hides the dates, which
    // unfolding does not show again.
    void setShowDetail(bool show);
    QPushButton *functionButton(int tag) const;

signals:
    void didPressFunctionButton(int tag);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *addLine(const QString &name, const QString &caption, const QString &text, bool detail);
    void layoutCard();

    HotelPushInformation m_pushInfo;
    bool m_showDetail = false;
    QWidget *m_background = nullptr;
    QList<QPair<QLabel *, QLabel *>> m_lines;
    QList<bool> m_detailLines;
    QLabel *m_hotelNameLabel = nullptr;
    QLabel *m_addressLabel = nullptr;
    QPushButton *m_moreButton = nullptr;
    QList<QPushButton *> m_functionButtons;
};
