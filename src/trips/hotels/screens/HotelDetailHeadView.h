#pragma once

#include "BaseView.h"
#include "SingleHotel.h"

#include <QUrl>

class QAbstractButton;
class QLabel;

// The hotel detail's photo header: the hotel's first photo (or its thumbnail) filling the panel,
// its name and "共N张" on a dark strip at the bottom. Tapping the photo emits imageTapped.
class HotelDetailHeadView : public BaseView
{
    Q_OBJECT
public:
    explicit HotelDetailHeadView(QWidget *parent = nullptr);

    void setDataSource(const SingleHotel &hotel);
    // Fills the stretchy header it is put in and follows its height, so the photo grows with a
    // pull and the name strip stays on the content's top.
    void stretchWith(QWidget *header);
    // The address the photo was asked from (empty: the placeholder only).
    QUrl imageURL() const { return m_imageURL; }

    QAbstractButton *imageView() const { return m_imageView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *countLabel() const { return m_countLabel; }
    QWidget *bgView() const { return m_bgView; }

signals:
    void imageTapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QAbstractButton *m_imageView = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_countLabel = nullptr;
    QWidget *m_bgView = nullptr;
    QUrl m_imageURL;
};
