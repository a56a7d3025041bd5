#pragma once

#include "TripScreenTest.h"

#include <QStringList>

class BaseViewController;
class RQCarTripOrderViewController;
class RQReasonTextViewCell;
class QWidget;

namespace tvx::test {

// The car form in the demo window, signed in, with the demo's replayed position as the phone's
// and every located point on 建国路 in Beijing.
class CarFormFixture : public TripScreenTest
{
protected:
    void SetUp() override;

    BaseViewController *top() const;
    // The texts a screen shows in its labels and buttons.
    static QStringList shownTexts(QWidget *screen);
    // The trip information screen's reason row while its text shows, else none.
    static RQReasonTextViewCell *shownReasonCell(RQCarTripOrderViewController *trip);
};

} // namespace tvx::test
