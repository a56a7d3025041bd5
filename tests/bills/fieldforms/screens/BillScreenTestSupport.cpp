#include "BillScreenTestSupport.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "AttachmentCell.h"
#include "BaseNavigationController.h"
#include "RQAlertAnimation.h"
#include "RQBillAreaCell.h"
#include "RQBillReimbursementScreens.h"
#include "RQBillReimbursementViewController.h"
#include "RQHUDPrompt.h"
#include "RQHUDView.h"
#include "RQLookupScreens.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using tvx::test::waitUntil;

namespace billscreentest {

AlertViewController *shownAlert(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *alert = qobject_cast<AlertViewController *>(widget);
        if (alert && alert->objectName() == name && alert->isVisible())
            return alert;
    }
    return nullptr;
}

bool tapAlertButton(AlertViewController *alert, const QString &title)
{
    if (!alert)
        return false;
    for (QAbstractButton *button : alert->buttons()) {
        if (button->text() == title)
            return tvx::test::tapOnWindow(button);
    }
    return false;
}

QString shownHudText()
{
    RQHUDView *hud = RQProgressHUB::hudView();
    return hud && hud->isShowing() ? hud->text() : QString();
}

namespace {

RQTableView *tableAbove(QWidget *widget)
{
    for (QWidget *parent = widget; parent; parent = parent->parentWidget()) {
        if (auto *table = qobject_cast<RQTableView *>(parent))
            return table;
    }
    return nullptr;
}

QWidget *firstVisible(QWidget *root, const std::function<bool(QWidget *)> &matches)
{
    const auto look = [&]() -> QWidget * {
        for (QWidget *widget : root->findChildren<QWidget *>()) {
            if (widget->isVisible() && matches(widget))
                return widget;
        }
        return nullptr;
    };
    if (QWidget *found = look()) {
        if (RQTableView *table = tableAbove(found))
            table->ensureWidgetVisible(found, 0, 60);
        return found;
    }
    // Rows below the screen are made when the list scrolls to them.
    for (RQTableView *table : root->findChildren<RQTableView *>()) {
        if (!table->isVisible())
            continue;
        for (int offset = 0; offset <= table->contentHeight(); offset += 200) {
            table->setContentOffsetY(offset);
            QCoreApplication::processEvents();
            if (QWidget *found = look()) {
                table->ensureWidgetVisible(found, 0, 60);
                QCoreApplication::processEvents();
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

QWidget *visibleNamed(QWidget *root, const QString &name)
{
    return firstVisible(root, [&name](QWidget *widget) { return widget->objectName() == name; });
}

QWidget *visibleWithText(QWidget *root, const QString &text)
{
    return firstVisible(root, [&text](QWidget *widget) {
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text() == text;
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return button->text() == text;
        return false;
    });
}

QWidget *shownAnywhereWithText(const QString &text)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (QWidget *found = visibleWithText(top, text))
            return found;
    }
    return nullptr;
}

bool tapShownText(const QString &text)
{
    QWidget *found = nullptr;
    const bool settled = waitUntil([&] {
        found = shownAnywhereWithText(text);
        if (!found)
            return false;
        const QRect inWindow(found->mapTo(found->window(), QPoint(0, 0)), found->size());
        return found->window()->rect().contains(inWindow);
    });
    if (!settled) {
        ADD_FAILURE() << "no settled " << text.toStdString();
        return false;
    }
    QTest::qWait(50);
    return tvx::test::tapOnWindow(found);
}

void BillScreenTest::SetUp()
{
    ASSERT_TRUE(m_session.isListening());
    m_session.signIn();
    RQAlertAnimation::setDurationScale(0);
    BaseNavigationController::setTransitionDuration(0);
    // Each push a second after the last: taps of a test come faster than a person's.
    BaseNavigationController::setClock([this] { return m_navigationNow += 1; });
    RQBillReimbursementViewController::setDelayScale(0);
    RQBillReimbursementScreens::registerScreens();
    RQLookupScreens::registerScreens();
    // The layers below the screens speak through the HUD, as the application wires them.
    RQHUDPrompt::install({[](const QString &text) { RQProgressHUB::showWithText(text); },
                          [](const QString &text) { RQProgressHUB::showNoInteractionsLoadingWithText(text); },
                          [] { RQProgressHUB::dismiss(); }});
    m_window = std::make_unique<QWidget>();
    m_window->resize(375, 667);
    m_root = new BaseViewController();
    m_root->setObjectName(QStringLiteral("homeStandIn"));
    m_navigation = new BaseNavigationController(m_root, m_window.get());
    m_navigation->resize(375, 667);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
}

void BillScreenTest::TearDown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != m_window.get() && widget->isVisible())
            widget->deleteLater();
    }
    m_window.reset();
    RQProgressHUB::dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DemoSession::signOut();
    RQHUDPrompt::install({});
    RQScreenRegistry::clear();
    BaseNavigationController::setTransitionDuration(300);
    BaseNavigationController::setClock({});
    RQAlertAnimation::setDurationScale(1);
    RQBillReimbursementViewController::setDelayScale(1);
}

void BillScreenTest::openBill(const QVariantMap &arguments)
{
    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQBillReimbursementViewController::kScreenName, arguments));
    m_bill = qobject_cast<RQBillReimbursementViewController *>(m_navigation->topViewController());
    ASSERT_TRUE(m_bill);
    ASSERT_TRUE(waitUntil([this] { return !m_bill->dataEntity().dataArray.isEmpty() && shownHudText().isEmpty(); }));
}

void BillScreenTest::openDailyReimbursement()
{
    openBill();
    ASSERT_TRUE(waitUntil([this] { return visibleWithText(m_bill, QStringLiteral("日常报销单")) != nullptr; }));
    ASSERT_TRUE(tvx::test::tapOnWindow(visibleWithText(m_bill, QStringLiteral("日常报销单"))));
    ASSERT_TRUE(waitUntil([this] { return m_bill->dataEntity().billFormEntity.has_value() && shownHudText().isEmpty(); }));
}

RQBillAreaCell *BillScreenTest::detailRowCell()
{
    return qobject_cast<RQBillAreaCell *>(visibleNamed(m_bill, QStringLiteral("areaCell_1_0")));
}

void BillScreenTest::addPhotosFromAlbum(int expected)
{
    auto *images = qobject_cast<AttachmentCell *>(visibleNamed(m_bill, QStringLiteral("billImagesCell")));
    ASSERT_TRUE(images);
    ASSERT_TRUE(tvx::test::tapOnWindow(images->addButton()));
    ASSERT_TRUE(tapShownText(QStringLiteral("从相册选择")));
    ASSERT_TRUE(waitUntil([this, expected] { return m_bill->dataEntity().uploadManager()->images().size() == expected; }));
}

void BillScreenTest::fillPayee(const QString &payee)
{
    QWidget *header = visibleWithText(m_bill, QStringLiteral("其他"));
    ASSERT_TRUE(header);
    ASSERT_TRUE(tvx::test::tapOnWindow(header));
    ASSERT_TRUE(waitUntil([this] { return visibleNamed(m_bill, QStringLiteral("areaCell_2_0")) != nullptr; }));
    pickInRow(QStringLiteral("areaCell_2_0"), QStringLiteral("payment_getName"), payee);
}

void BillScreenTest::pickInRow(const QString &rowName, const QString &column, const QString &choice)
{
    auto *row = qobject_cast<RQBillAreaCell *>(visibleNamed(m_bill, rowName));
    ASSERT_TRUE(row);
    QWidget *line = visibleNamed(row, QStringLiteral("field_") + column);
    ASSERT_TRUE(line) << column.toStdString();
    ASSERT_TRUE(tvx::test::tapOnWindow(line));
    ASSERT_TRUE(waitUntil([this] { return topScreen() != m_bill.data(); })) << column.toStdString();
    BaseViewController *lookup = topScreen();
    const auto shownTexts = [lookup] {
        QStringList texts;
        for (QLabel *label : lookup->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                texts.append(label->text() + (label->isVisible() ? QString() : QStringLiteral("(hidden)")));
        }
        return texts.join(QLatin1Char('|')).toStdString();
    };
    ASSERT_TRUE(waitUntil([&] { return visibleWithText(lookup, choice) != nullptr; }))
        << choice.toStdString() << " among " << shownTexts();
    ASSERT_TRUE(tvx::test::tapOnWindow(visibleWithText(lookup, choice)));
    ASSERT_TRUE(waitUntil([this] { return topScreen() == m_bill.data(); }));
}

void BillScreenTest::typeInDetailRow(const QString &column, const QString &text)
{
    RQBillAreaCell *row = detailRowCell();
    ASSERT_TRUE(row);
    QWidget *line = visibleNamed(row, QStringLiteral("field_") + column);
    ASSERT_TRUE(line) << column.toStdString();
    auto *field = line->findChild<QLineEdit *>(QStringLiteral("tailTextFiled"));
    ASSERT_TRUE(field);
    ASSERT_TRUE(tvx::test::tapAndType(field, text));
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    QCoreApplication::processEvents();
}

QString BillScreenTest::detailRowValue(const QString &column)
{
    RQBillAreaCell *row = detailRowCell();
    if (!row)
        return QStringLiteral("<no row>");
    QWidget *line = visibleNamed(row, QStringLiteral("field_") + column);
    if (!line)
        return QStringLiteral("<no line>");
    if (auto *field = line->findChild<QLineEdit *>(QStringLiteral("tailTextFiled")))
        return field->text();
    if (auto *tail = line->findChild<QLabel *>(QStringLiteral("tailLabel")))
        return tail->text();
    return QStringLiteral("<no value>");
}

BaseViewController *BillScreenTest::topScreen() const
{
    return m_navigation ? m_navigation->topViewController() : nullptr;
}

} // namespace billscreentest
