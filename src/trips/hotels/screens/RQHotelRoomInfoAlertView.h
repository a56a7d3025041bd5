#pragma once

#include "BaseView.h"
#include "Roomtypeinfo.h"
#include "RQAlertView.h"

#include <QPointer>
#include <functional>

class QLabel;
class QScrollArea;
class RQButton;

// A room type's description over the hotel detail: its name, the description one item a line
// (scrolling when long), "¥ " and the cheapest price, and the booking button. A tap outside the
// popup closes it; the booking button books the room, then closes it.
class RQHotelRoomInfoAlertView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    // Title above and price bar below the description.
    static constexpr int kChromeHeight = 110;
    static constexpr int kMinimumTextHeight = 44;

    explicit RQHotelRoomInfoAlertView(QWidget *parent = nullptr);

    static RQHotelRoomInfoAlertView *xibViewWithData(const Roomtypeinfo &room);
    void setDataSource(const Roomtypeinfo &room);
    // The description's items one a line, trimmed.
    static QString descriptionText(const QString &desc);

    void showWithBlock(std::function<void()> block);
    void pressBookingButton();
    void close();

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }
    RQButton *rightButton() const { return m_rightButton; }
    QScrollArea *scrollView() const { return m_scrollView; }
    RQAlertView *alertView() const { return m_alertView; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::function<void()> m_block;
    QPointer<RQAlertView> m_alertView;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    QLabel *m_priceLabel = nullptr;
    RQButton *m_rightButton = nullptr;
    QScrollArea *m_scrollView = nullptr;
    int m_scrollViewHeight = kMinimumTextHeight;
};
