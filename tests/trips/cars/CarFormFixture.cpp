/*
 * Prepares the car form's tests so that they do not depend on a real map service or position.
 * SetUp runs the base fixture's, signs in, installs a geocoder with one fixed answer and points
 * the location at a position file; the helpers then read what the screens show.
 */
#include "CarFormFixture.h"

#include "BaiduMapManager.h"
#include "BaseNavigationController.h"
#include "PlaceholderTextView.h"
#include "RQButton.h"
#include "RQCarTripOrderViewController.h"
#include "RQLocationSetting.h"
#include "RQReasonTextViewCell.h"
#include "TestReset.h"
#include "BookingTestScreens.h"

#include <QLabel>
#include <QTimer>

namespace tvx::test {

namespace {

const ResetHookRegistration carFormReset([] { BaiduMapManager::resetShare(); });

// Every point is on 建国路 in Beijing.
class BeijingGeocoder : public RQGeocodeProvider
{
public:
    void reverseGeocode(const RQGeoCoordinate &, Completion completion) override
    {
        RQReverseGeoCodeResult answer;
        answer.location = RQGeoCoordinate(39.9088, 116.4590);
        answer.addressDetail.city = QStringLiteral("北京市");
        answer.address = QStringLiteral("北京市朝阳区建国路");
        // Answers from the event loop, after this call has returned. The lambda holds copies,
        // since the locals are gone by then.
        QTimer::singleShot(0, [completion, answer] { completion(answer, 0); });
    }
};

} // namespace

void CarFormFixture::SetUp()
{
    TripScreenTest::SetUp();
    tvx::test::registerBookingChoosers();
    ASSERT_FALSE(m_session.signIn().isEmpty());
    BaiduMapManager::setGeocodeProvider(std::make_shared<BeijingGeocoder>());
    RQLocationSetting::setNmeaFile(QStringLiteral(":/places/demo-position.nmea"));
    RQLocationSetting::setPermission(RQLocationSetting::Undecided);
    // Comes last, once the file and the permission are set.
    RQLocationSetting::apply();
}

BaseViewController *CarFormFixture::top() const
{
    const auto screens = m_navigation->viewControllers();
    return screens.isEmpty() ? nullptr : screens.last();
}

QStringList CarFormFixture::shownTexts(QWidget *screen)
{
    QStringList texts;
    // isVisibleTo asks whether the text would show if the screen did, so a covered screen can be
    // read too. Labels come before buttons, whatever their place.
    for (QLabel *label : screen->findChildren<QLabel *>())
        if (label->isVisibleTo(screen))
            texts << label->text();
    for (RQButton *button : screen->findChildren<RQButton *>())
        if (button->isVisibleTo(screen))
            texts << button->title();
    return texts;
}

RQReasonTextViewCell *CarFormFixture::shownReasonCell(RQCarTripOrderViewController *trip)
{
    RQReasonTextViewCell *reason = nullptr;
    // Unlike isVisibleTo, isVisible also needs the window to be shown. If several rows qualify,
    // the last one found is returned.
    for (RQReasonTextViewCell *cell : trip->findChildren<RQReasonTextViewCell *>(QStringLiteral("carTripReason")))
        if (cell->textView()->isVisible())
            reason = cell;
    return reason;
}

} // namespace tvx::test
