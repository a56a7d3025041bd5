#pragma once

#include "TripScreenTest.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class BaseViewController;
class HotelBookViewController;
class HotelDetailsViewController;
class HotelListViewController;
class QAbstractButton;
class RQComfirmPriceBottomView;
class RQRouteMapView;

namespace tvx::test {

// The newest shown widget of a name: a reload makes new rows and the old ones go later.
template<class T>
T *newestShown(QWidget *root, const QString &name)
{
    const auto found = root->findChildren<T *>(name);
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        if ((*it)->isVisible())
            return *it;
    }
    return nullptr;
}

// As newestShown, else the newest of the name even while hidden.
template<class T>
T *newest(QWidget *root, const QString &name)
{
    if (T *shown = newestShown<T>(root, name))
        return shown;
    const auto found = root->findChildren<T *>(name);
    return found.isEmpty() ? nullptr : found.last();
}

// The hotel screens in the demo window, signed in as "demo" with no remembered city and the
// location off, so that the search form starts in 北京.
class HotelScreenFixture : public TripScreenTest
{
protected:
    void SetUp() override;

    BaseViewController *top() const;
    // The form's search button at its foot.
    static QAbstractButton *searchButton(HotelBookViewController *form);
    // A new search form, its search tapped: the list once its first page shows.
    HotelListViewController *openList();
    // The list as openList gives it, then its first hotel tapped: the detail once its rooms (or
    // its failure) show.
    HotelDetailsViewController *openFirstHotel();
    // Taps the bar's button through the window. The button swallows a touch close after the one
    // before; a user's taps come well apart, so each tap here is a few seconds after the last.
    bool tapBar(RQComfirmPriceBottomView *bar);
    // Holds a press on the map until it counts as a long press, then lets go.
    void longPress(RQRouteMapView *map, QPoint at);
};

} // namespace tvx::test
