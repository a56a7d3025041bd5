#include "RQHotelMapViewController.h"

#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "RQCityListManager.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQRouteMapView.h"
#include "RQScreenRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kHotelDetailsScreen = QStringLiteral("HotelDetailsViewController");

// The hotel city of a name, as the hotel list knows it.
std::optional<RQCityEntity> hotelCityNamed(const QString &name)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    return RQCityListManager::share()->hotelGroupList().searchCityEntityWithCityName(name);
}

QLabel *makeTip(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(RQFont::systemFontOfSize(13));
    label->setStyleSheet(QStringLiteral("QLabel { background: rgba(0, 0, 0, 153); color: white; border-radius: 3px; padding: 4px 8px; }"));
    return label;
}

QPushButton *makeMapButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(RQFont::systemFontOfSize(13));
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #333; border: 1px solid #ddd; border-radius: 4px; }"));
    button->setFixedSize(64, 32);
    return button;
}

} // namespace

RQScreenRegistry::Arguments RQHotelMapViewController::screenArguments()
{
    return {{"hotels", QMetaType::QVariantList},
            {"hoteltotal", QMetaType::LongLong},
            {"cityName", QMetaType::QString},
            {"centerCoordinate", QMetaType::fromType<QGeoCoordinate>()},
            {"centerAddress", QMetaType::QString},
            // Not read here: handed on to the hotel opened from a bubble.
            {"hotelPushInformation", QMetaType::QVariant}};
}

BaseViewController *RQHotelMapViewController::makeWithArguments(const QVariantMap &arguments)
{
    auto *screen = new RQHotelMapViewController();
    // What the list hands over for its own screens (its booking state) goes on to the hotel.
    screen->m_passOn = arguments;
    for (const char *own : {"hotels", "hoteltotal", "cityName", "centerCoordinate", "centerAddress"})
        screen->m_passOn.remove(QString::fromLatin1(own));
    screen->setCityName(arguments.value(QStringLiteral("cityName")).toString());
    const auto center = arguments.value(QStringLiteral("centerCoordinate")).value<QGeoCoordinate>();
    if (center.isValid() && center.latitude() != 0 && center.longitude() != 0)
        screen->setDestination(center, arguments.value(QStringLiteral("centerAddress")).toString());
    screen->m_hotels.clear();
    for (const QVariant &hotel : arguments.value(QStringLiteral("hotels")).toList())
        screen->m_hotels.append(RQHotelMapItem::fromMap(hotel.toMap()));
    screen->m_hoteltotal = arguments.value(QStringLiteral("hoteltotal")).toLongLong();
    return screen;
}

void RQHotelMapViewController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, screenArguments(), &RQHotelMapViewController::makeWithArguments);
}

RQHotelMapViewController::RQHotelMapViewController(QWidget *parent)
    : BaseViewController(parent)
{
    setObjectName(QStringLiteral("hotelMap"));
}

RQHotelMapViewController::~RQHotelMapViewController()
{
    if (m_locator)
        m_locator->setDelegate(nullptr);
}

void RQHotelMapViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(m_cityName.isEmpty() ? QStringLiteral("地图") : m_cityName);
    m_mapView = new RQRouteMapView(this);
    m_mapView->setObjectName(QStringLiteral("hotelMapView"));
    m_topTip = makeTip(this);
    m_topTip->setObjectName(QStringLiteral("hotelMapTopTip"));
    m_topTip->setText(QStringLiteral("长按可设置目的地"));
    m_bottomTip = makeTip(this);
    m_bottomTip->setObjectName(QStringLiteral("hotelMapBottomTip"));
    m_myLocationButton = makeMapButton(QStringLiteral("我的位置"), QStringLiteral("hotelMapMyLocation"), this);
    m_loadMoreButton = makeMapButton(QStringLiteral("更多酒店"), QStringLiteral("hotelMapLoadMore"), this);
    connect(m_myLocationButton, &QPushButton::clicked, this, [this] { myLocationBtnClick(); });
    connect(m_loadMoreButton, &QPushButton::clicked, this, [this] { loadMoreBtnClick(); });
    connect(m_mapView, &RQRouteMapView::longPressed, this, [this](const QGeoCoordinate &point) { handleLongPress(point); });
    connect(m_mapView, &RQRouteMapView::bubbleTapped, this, [this](int index) { openBubble(index); });
    updateSubviews();
    m_mapView->setZoomLevel(kZoomLevel);
    redraw();
    // The destination's bubble opens only when there is one; the hotels are all shown.
    if (!m_mapView->pointAnnotations().isEmpty()) {
        if (m_isShowAddress)
            m_mapView->selectPointAnnotation(0);
        m_mapView->showAllPointAnnotations();
    }
}

void RQHotelMapViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
    if (!m_mapView)
        return;
    m_mapView->setGeometry(rect());
    m_topTip->adjustSize();
    m_topTip->move((width() - m_topTip->width()) / 2, 10);
    m_bottomTip->adjustSize();
    m_bottomTip->move((width() - m_bottomTip->width()) / 2, height() - m_bottomTip->height() - 10);
    m_myLocationButton->move(10, height() - 90);
    m_loadMoreButton->move(width() - m_loadMoreButton->width() - 10, height() - 90);
}

void RQHotelMapViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_locator)
        m_locator->setDelegate(this);
}

void RQHotelMapViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (m_locator)
        m_locator->setDelegate(nullptr);
    // A screen that is left keeps no HUD of its own waiting.
    RQProgressHUB::dismiss();
}

void RQHotelMapViewController::setCityName(const QString &cityName)
{
    m_cityName = cityName;
    if (isViewLoaded())
        setTitle(cityName.isEmpty() ? QStringLiteral("地图") : cityName);
}

void RQHotelMapViewController::setDestination(const QGeoCoordinate &coordinate, const QString &address)
{
    m_centerCoordinate = coordinate;
    m_centerAddress = address;
    m_isShowAddress = true;
}

void RQHotelMapViewController::clearMapData()
{
    m_centerCoordinate = QGeoCoordinate(0, 0);
    m_centerAddress.clear();
    m_isShowAddress = false;
    // An answer still on its way belongs to the point forgotten.
    ++m_geocodeRequest;
    if (m_mapView)
        redraw();
}

QString RQHotelMapViewController::bottomTipText() const
{
    const QString place = !m_centerAddress.isEmpty() ? m_centerAddress : m_cityName;
    if (place.isEmpty())
        return {};
    return QStringLiteral("%1 %2家酒店").arg(place).arg(m_hoteltotal);
}

void RQHotelMapViewController::showHotels(const QVariantList &hotels, qint64 hoteltotal)
{
    m_hotels.clear();
    for (const QVariant &hotel : hotels)
        m_hotels.append(RQHotelMapItem::fromMap(hotel.toMap()));
    m_hoteltotal = hoteltotal;
    RQProgressHUB::dismiss();
    if (!m_mapView)
        return;
    redraw();
    if (!m_mapView->pointAnnotations().isEmpty()) {
        m_mapView->selectPointAnnotation(0);
        m_mapView->showAllPointAnnotations();
    }
}

void RQHotelMapViewController::redraw()
{
    const QString tip = bottomTipText();
    m_bottomTip->setText(tip);
    m_bottomTip->setVisible(!tip.isEmpty());
    updateSubviews();
    m_mapView->removePointAnnotations();
    QList<RQMapPointAnnotation> marks;
    if (m_isShowAddress) {
        RQMapPointAnnotation destination;
        destination.style = RQMapPointAnnotation::Destination;
        destination.coordinate = m_centerCoordinate;
        destination.title = m_centerAddress;
        destination.bubbleLines = {m_centerAddress.isEmpty() ? QStringLiteral("未获取到位置信息") : m_centerAddress};
        marks.append(destination);
    }
    m_shown.clear();
    for (const RQHotelMapItem &hotel : std::as_const(m_hotels)) {
        if (!hotel.hasPosition())
            continue;
        RQMapPointAnnotation tag;
        tag.style = RQMapPointAnnotation::PriceTag;
        tag.coordinate = hotel.coordinate;
        tag.title = hotel.name;
        tag.subtitle = hotel.address;
        tag.tagText = hotel.priceTagText();
        tag.bubbleLines = hotel.bubbleLines();
        tag.data = int(m_shown.size());
        marks.append(tag);
        m_shown.append(hotel);
    }
    m_mapView->addPointAnnotations(marks);
    if (!m_mapView->pointAnnotations().isEmpty())
        m_mapView->setCenterCoordinate(m_mapView->pointAnnotations().first().coordinate);
    else
        centreWhenEmpty();
}

void RQHotelMapViewController::centreWhenEmpty()
{
    if (m_centerCoordinate.isValid() && m_centerCoordinate.longitude() != 0) {
        m_mapView->setCenterCoordinate(m_centerCoordinate);
        return;
    }
    const quint64 request = ++m_geocodeRequest;
    QPointer<RQHotelMapViewController> self(this);
    BaiduMapManager::geocodeProvider()->geocode(
        m_cityName, [self, request](const RQGeocodeProvider::GeoCodeResult &result, int errorCode) {
            if (!self || self->m_geocodeRequest != request)
                return;
            self->m_centerCoordinate = errorCode == 0 && result.location.isValid()
                                           ? result.location
                                           : QGeoCoordinate(kFallbackLatitude, kFallbackLongitude);
            self->m_mapView->setCenterCoordinate(self->m_centerCoordinate);
            self->m_mapView->setZoomLevel(kZoomLevel);
        });
}

void RQHotelMapViewController::openBubble(int index)
{
    if (index < 0 || index >= m_mapView->pointAnnotations().size())
        return;
    const QVariant which = m_mapView->pointAnnotations().at(index).data;
    if (!which.isValid())
        return;
    const int hotel = which.toInt();
    if (hotel < 0 || hotel >= m_shown.size())
        return;
    const QVariantMap chosen = m_shown.at(hotel).hotel;
    emit hotelChosen(chosen);
    if (navigationController()) {
        QVariantMap arguments = m_passOn;
        arguments.insert(QStringLiteral("hotel"), chosen);
        RQScreenRegistry::pushScreen(navigationController(), kHotelDetailsScreen, arguments);
    }
}

void RQHotelMapViewController::loadMoreBtnClick()
{
    RQProgressHUB::showLoadingCannotGoBackWithText(QString());
    // Nobody to load the page: the HUD does not wait for a reply that never comes.
    if (!isSignalConnected(QMetaMethod::fromSignal(&RQHotelMapViewController::loadMoreRequested))) {
        RQProgressHUB::dismiss();
        return;
    }
    emit loadMoreRequested();
}

void RQHotelMapViewController::myLocationBtnClick()
{
    m_isShowAddress = true;
    if (!BaiduMapManager::isOpenUserDeviceLocation()) {
        BaiduMapManager::alertOpenMapSettingWithCompleteBlock({});
        return;
    }
    RQProgressHUB::showLoadingCannotGoBackWithText(QString());
    BaiduMapManager::replaceLocator(m_locator, this, this)->startLocationAndCheckLocationService();
}

void RQHotelMapViewController::startLocationWithResult(const RQReverseGeoCodeResult &result)
{
    RQProgressHUB::dismiss();
    if (result.addressDetail.city.isEmpty()) {
        // A position without a city is no search centre; the wait ends all the same.
        RQProgressHUB::showInfoWithText(QStringLiteral("位置信息获取失败"));
        return;
    }
    const auto city = hotelCityNamed(result.addressDetail.city);
    m_centerCoordinate = result.location;
    m_centerAddress = result.address;
    m_isShowAddress = true;
    setCityName(city ? city->name : QString());
    announceDestination(m_cityName, city ? city->key : QString(), true);
    redraw();
}

void RQHotelMapViewController::didFailedWithError(const RQError &)
{
    RQProgressHUB::dismiss();
    if (m_isShowAddress)
        RQProgressHUB::showInfoWithText(QStringLiteral("定位失败"));
    m_isShowAddress = false;
}

void RQHotelMapViewController::handleLongPress(const QGeoCoordinate &coordinate)
{
    if (m_isLongClick || !coordinate.isValid())
        return;
    m_isLongClick = true;
    QPointer<RQHotelMapViewController> self(this);
    QTimer::singleShot(kLongPressPauseMs, this, [self] {
        if (self)
            self->m_isLongClick = false;
    });
    if (m_topTip->isVisible())
        hideTopTipLater();
    m_isShowAddress = true;
    m_centerCoordinate = coordinate;
    emit destinationPressed({{QStringLiteral("latitude"), QString::asprintf("%f", coordinate.latitude())},
                             {QStringLiteral("longitude"), QString::asprintf("%f", coordinate.longitude())}});
    const quint64 request = ++m_geocodeRequest;
    BaiduMapManager::geocodeProvider()->reverseGeocode(
        coordinate, [self, request](const RQReverseGeoCodeResult &result, int errorCode) {
            if (!self || self->m_geocodeRequest != request)
                return;
            if (errorCode != 0 || result.addressDetail.city.isEmpty()) {
                self->m_centerAddress.clear();
                RQProgressHUB::showInfoWithText(QStringLiteral("位置信息获取失败"));
                self->redraw();
                return;
            }
            const auto city = hotelCityNamed(result.addressDetail.city);
            self->m_centerAddress = result.address;
            if (result.location.isValid())
                self->m_centerCoordinate = result.location;
            self->setCityName(city ? city->name : QString());
            self->announceDestination(self->m_cityName, city ? city->key : QString(), false);
            self->redraw();
        });
}

void RQHotelMapViewController::announceDestination(const QString &cityName, const QString &cityCode, bool ownPosition)
{
    QVariantMap destination{
        {QStringLiteral("latitude"), QString::asprintf("%f", m_centerCoordinate.latitude())},
        {QStringLiteral("longitude"), QString::asprintf("%f", m_centerCoordinate.longitude())},
        {QStringLiteral("address"), m_centerAddress},
        {QStringLiteral("cityName"), cityName},
        {QStringLiteral("ownPosition"), ownPosition},
    };
    if (!cityCode.isEmpty())
        destination.insert(QStringLiteral("cityCode"), cityCode);
    emit destinationChanged(destination);
}

void RQHotelMapViewController::hideTopTipLater()
{
    QPointer<QLabel> tip(m_topTip);
    QTimer::singleShot(2000, this, [tip] {
        if (tip)
            tip->hide();
    });
}

#include "moc_RQHotelMapViewController.cpp"
