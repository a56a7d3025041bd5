#pragma once

#include "PresentView.h"

#include <QList>
#include <functional>

class QPushButton;

// The price and star panel: one price range and any number of star levels, told apart by tag
// (prices 100–106, stars 201–207). Confirm hands back the price code, the star codes, the chosen
// tags and their titles joined with " | ".
class HotelStarPriceFilterView : public PresentView
{
    Q_OBJECT
public:
    using Delegate = std::function<void(HotelStarPriceFilterView *view, const QString &price, const QString &rankCode,
                                        const QList<qint64> &selectedButtons, const QString &description)>;

    explicit HotelStarPriceFilterView(QWidget *parent = nullptr);

    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }
    // Marks the given tags (both "不限" for none), then shows the panel.
    void showWithSelectedButtons(const QList<qint64> &tags);
    void priceButtonPressed(QPushButton *button);
    void confirmButtonPressed();
    void cancelButtonPressed();

    QPushButton *buttonWithTag(qint64 tag) const;
    static QString priceCodeForTag(qint64 tag);
    static QStringList starCodesForTag(qint64 tag);

private:
    QList<QPushButton *> m_buttons;
    Delegate m_delegate;
};
