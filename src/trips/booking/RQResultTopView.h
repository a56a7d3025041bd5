#pragma once

#include "BaseView.h"

#include <QPointer>

class QLabel;
class QPushButton;
class RQDate;

// The day bar over the flight and train results: "前一天", the day shown as "MM-dd 周x" (a tap
// opens the calendar) and "后一天", three buttons of equal width with an arrow at the outer
// two. The screens decide what each tap may do.
class RQResultTopView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kHeight = 36;

    explicit RQResultTopView(const QString &name, QWidget *parent = nullptr);

    QPushButton *leftBtn() const { return m_leftBtn; }
    QPushButton *centerBtn() const { return m_centerBtn; }
    QPushButton *rightBtn() const { return m_rightBtn; }
    QLabel *leftImageView() const { return m_leftImage; }
    QLabel *rightImageView() const { return m_rightImage; }
    void setDate(const RQDate &day);

    // Each button's width: the screen's width less the two gaps, in three.
    double btnWidth() const { return m_btnWidth; }
    // The arrows' distance from the bar's outer edges, by the screen's width: 20 up to 320
    // points, 36 at 375 and 42 on any other wider screen.
    double leftImageConst() const { return m_leftImageConst; }
    double rightImageConst() const { return m_rightImageConst; }
    static double imageConstForScreenWidth(double width);

signals:
    void previousDayTapped();
    void dayTapped();
    void nextDayTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void awakeFromNib();
    void layoutSubviews();

    QPointer<QPushButton> m_leftBtn;
    QPointer<QPushButton> m_centerBtn;
    QPointer<QPushButton> m_rightBtn;
    QPointer<QLabel> m_leftImage;
    QPointer<QLabel> m_rightImage;
    double m_btnWidth = 0;
    double m_leftImageConst = 0;
    double m_rightImageConst = 0;
};
