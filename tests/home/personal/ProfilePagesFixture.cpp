/*
 * Prepares the registered screens for the profile page tests and supplies the steps they share:
 * opening a screen, finding and tapping a row, answering sheets and alerts, and scripting document
 * replies. Rows, sheet items and alert buttons are looked up as widgets and then pass through
 * tapProfile, which also controls the clock. Several helpers assert internally, and a failed
 * assertion ends only the helper, not the calling test. Hooks and registrations are static or
 * shared, so TearDown resets them between tests.
 */
#include "ProfilePagesFixture.h"

#include "AlertViewController.h"
#include "BaseTableViewController.h"
#include "DemoEnvelope.h"
#include "QrnActionSheet.h"
#include "RQAddCertificatesController.h"
#include "QrnSheetCell.h"
#include "RQAlertView.h"
#include "RQClock.h"
#include "RQCameraFeed.h"
#include "RQHeadPhotoPicker.h"
#include "RQIndexPath.h"
#include "RQLinkOpener.h"
#include "RQMyCenterViewController.h"
#include "RQNationalityController.h"
#include "RQPasswordScreens.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TVXSingleEntity.h"
#include "TestSupport.h"
#include "UserMainPageData.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>

void ProfilePagesTest::SetUp()
{
    LoginTest::SetUp();
    RQPasswordScreens::registerScreens();
    RQMyCenterViewController::registerScreen();
    // The travellers' choosers the personal settings open by name.
    RQNationalityController::registerScreen();
    RQAddCertificatesController::registerScreen();
    // The entity is shared by the whole process; the address is reset here and again in TearDown,
    // so no test depends on one set earlier.
    TVXSingleEntity::share().setStorageUrlString(QString());
}

void ProfilePagesTest::TearDown()
{
    RQScreenRegistry::clear();
    // A test may have installed its own chooser, camera factory or link handler; replacing them
    // with empty values keeps them from being called after that test's objects are gone.
    RQHeadPhotoPicker::setFileChooser({});
    RQHeadPhotoPicker::setPhotoLibraryAvailable(std::nullopt);
    RQCameraFeed::setFactory({});
    RQLinkOpener::setHandler({});
    TVXSingleEntity::share().setStorageUrlString(QString());
    LoginTest::TearDown();
}

// Returns false without flushing when the push is refused; after a successful push the flush lets
// the new screen handle its pending events.
bool ProfilePagesTest::RQScreenRegistryPush(const QString &name)
{
    if (!RQScreenRegistry::pushScreen(m_navigation, name))
        return false;
    flush();
    return true;
}

void ProfilePagesTest::tapProfile(QWidget *widget)
{
    // Counts over the whole process, not per test. The first tap is stamped 5 seconds ahead of the
    // real time, the second 10, so code comparing taps through RQClock sees them at least 5
    // seconds apart, however fast the test runs.
    static int taps = 0;
    RQClock::setFixedNow(QDateTime::currentDateTime().addSecs(5 * ++taps));
    tvx::test::tapOnWindow(widget);
    // The fixed time covers the tap alone; events handled by the flush below see the running clock
    // again.
    RQClock::reset();
    flush();
}

// Walks the sections and rows in order and returns the first cell whose "headLabel" has exactly
// this text, or null. The result is good only until the table reloads.
BaseTableViewCell *ProfilePagesTest::rowCaptioned(BaseTableViewController *screen, const QString &caption)
{
    RQTableView *table = screen->tableView();
    for (int section = 0; section < table->numberOfSections(); ++section) {
        for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
            BaseTableViewCell *cell = table->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section));
            auto *label = cell ? cell->findChild<QLabel *>(QStringLiteral("headLabel")) : nullptr;
            if (label && label->text() == caption)
                return cell;
        }
    }
    return nullptr;
}

void ProfilePagesTest::tapRow(BaseTableViewController *screen, const QString &caption)
{
    // A reply (the documents) may reload the list while the row is brought into view and give
    // the row's widget to another row: tap the row that still carries the caption afterwards.
    BaseTableViewCell *cell = nullptr;
    // The row is searched afresh at each poll, so a row that appears late is found too. On a
    // timeout the assertion returns before the tap, so tapProfile never gets a null cell.
    ASSERT_TRUE(tvx::test::waitUntil([&] {
        cell = rowCaptioned(screen, caption);
        if (!cell)
            return false;
        screen->tableView()->ensureWidgetVisible(cell);
        flush();
        return rowCaptioned(screen, caption) == cell && cell->isVisible();
    })) << caption.toStdString();
    tapProfile(cell);
}

// Gives null both when the table has no footer and when the footer holds no button, so callers
// must check the result.
QWidget *ProfilePagesTest::footerButton(BaseTableViewController *screen)
{
    QWidget *footer = screen->tableView()->tableFooterView();
    return footer ? footer->findChild<QAbstractButton *>() : nullptr;
}

void ProfilePagesTest::chooseSheetItem(int item)
{
    // The sheet may come a few events after the tap on a loaded machine.
    QrnActionSheet *sheet = nullptr;
    ASSERT_TRUE(tvx::test::waitUntil([this, &sheet] { return (sheet = m_window->findChild<QrnActionSheet *>()) != nullptr; }));
    // Cells are found by object name: item 2 looks for "QrnSheetCell_2".
    auto *cell = sheet->findChild<QrnSheetCell *>(QStringLiteral("QrnSheetCell_%1").arg(item));
    ASSERT_TRUE(cell);
    // Waits until the cell's bottom right corner lies inside the window, since a tap on a cell
    // still outside it would miss.
    ASSERT_TRUE(tvx::test::waitUntil([this, cell] {
        return m_window->rect().contains(cell->mapTo(m_window.get(), cell->rect().bottomRight()));
    }));
    tapProfile(cell);
    // Waiting for the sheet to go keeps a following call from finding this one again.
    ASSERT_TRUE(tvx::test::waitUntil([this] { return !m_window->findChild<QrnActionSheet *>(); }));
}

void ProfilePagesTest::tapAlertButton(const QString &title, const QString &button)
{
    AlertViewController *alert = shownAlert(title);
    ASSERT_TRUE(alert) << title.toStdString();
    for (QAbstractButton *candidate : alert->buttons()) {
        if (candidate->text() == button) {
            // Returns straight after the tap, because the tap may close the alert and with it the
            // buttons being looped over.
            tapProfile(candidate);
            return;
        }
    }
    FAIL() << "no button " << button.toStdString();
}

QJsonArray ProfilePagesTest::threeDocuments()
{
    QJsonArray documents;
    const char *numbers[] = {"E12345678", "H09876543", "T55667788"};
    for (int i = 0; i < 3; ++i) {
        // The index drives the fields: i = 1 gives id "CERT-2", type "3" and number "H09876543".
        documents.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("CERT-%1").arg(i + 1)},
                                     {QStringLiteral("type"), QString::number(i + 2)},
                                     {QStringLiteral("idNumber"), QString::fromLatin1(numbers[i])},
                                     {QStringLiteral("validityDate"), QStringLiteral("2030-06-3%1").arg(i)},
                                     {QStringLiteral("nationality"), QStringLiteral("中国")},
                                     {QStringLiteral("nationalityKey"), QStringLiteral("CN")}});
    }
    return documents;
}

void ProfilePagesTest::scriptDocuments(const QJsonArray &documents)
{
    // Earlier replies for this request are dropped first, so the next answer carries these
    // documents. The total follows the array: 3 for threeDocuments, 0 for an empty list.
    m_session->backend().clearScriptedReplies(QStringLiteral("queryEmpOtherCertApp"));
    m_session->backend().scriptReply(QStringLiteral("queryEmpOtherCertApp"),
                                     DemoEnvelope::success(QJsonObject{{QStringLiteral("data"), documents},
                                                                       {QStringLiteral("total"), documents.size()}}));
}
