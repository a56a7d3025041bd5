#pragma once

#include "DemoSession.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

class AlertViewController;
class BaseNavigationController;
class BaseViewController;
class QAbstractButton;
class QWidget;
class RQBillReimbursementViewController;
class RQBillAreaCell;

namespace billscreentest {

// The shown alert of that name, else null.
AlertViewController *shownAlert(const QString &name);
// Taps the alert's button with that title through the window.
bool tapAlertButton(AlertViewController *alert, const QString &title);
// What the progress HUD shows now ("" when hidden).
QString shownHudText();
// The first visible widget of that type and name under the root, scrolled into view in the
// bill's list when it lies in it.
QWidget *visibleNamed(QWidget *root, const QString &name);
// A visible button or label of the root with exactly that text.
QWidget *visibleWithText(QWidget *root, const QString &text);
// The same in any shown window (sheets and pickers over the screen).
QWidget *shownAnywhereWithText(const QString &text);
// Waits until a sheet's item of that text has slid in, then taps it.
bool tapShownText(const QString &text);

// A signed-in demo employee with the field-list bill screen opened by name over a root screen,
// in a phone-sized window.
class BillScreenTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the bill screen with the registry arguments and waits for its first load.
    void openBill(const QVariantMap &arguments = {});
    // A new "日常报销单": the grid's tile tapped and its form loaded.
    void openDailyReimbursement();
    // The bill's first detail row cell, scrolled into view.
    RQBillAreaCell *detailRowCell();
    // Picks a value of a detail row's pick field from the value list the field opens.
    void pickInDetailRow(const QString &column, const QString &choice) { pickInRow(QStringLiteral("areaCell_1_0"), column, choice); }
    void pickInRow(const QString &rowName, const QString &column, const QString &choice);
    // Opens the "其他" areas and picks the first row's payee; the payee's account comes with it.
    void fillPayee(const QString &payee = QStringLiteral("叶磊勇"));
    // The image row's add tile, then "从相册选择" on the sheet; the album hands over its pictures.
    void addPhotosFromAlbum(int expected);
    // Types into a detail row's text field and ends the editing.
    void typeInDetailRow(const QString &column, const QString &text);
    QString detailRowValue(const QString &column);
    BaseViewController *topScreen() const;

    DemoSession m_session;
    double m_navigationNow = 0;
    std::unique_ptr<QWidget> m_window;
    QPointer<BaseNavigationController> m_navigation;
    QPointer<BaseViewController> m_root;
    QPointer<RQBillReimbursementViewController> m_bill;
};

} // namespace billscreentest
