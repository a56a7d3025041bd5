// Amounts typed into a bill's fields as a user types them: on the number keypad, over the
// "0.00" a field shows, without a minus sign where the bill takes none, never past the cap.
#include "BaseNavigationController.h"
#include "BillTestFixture.h"
#include "DemoSession.h"
#include "RQAlertAnimation.h"
#include "RQBillTailTextFieldCell.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "RQTableView.h"
#include "UserDefaultsFile.h"
#include "TestScreenshot.h"
#include "TestSupport.h"
#include "XKeyboardNumberView.h"
#include "_XKeyboardNumberViewButton.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QSettings>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>
#include <memory>
#include <string_view>

namespace {

class AmountTypingTest : public BillTest
{
protected:
    void SetUp() override
    {
        BillTest::SetUp();
        ASSERT_TRUE(m_session.isListening());
        m_session.signIn();
        RQAlertAnimation::setDurationScale(0);
        BaseNavigationController::setTransitionDuration(0);
    }

    void TearDown() override
    {
        m_window.reset();
        RQProgressHUB::dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DemoSession::signOut();
        BaseNavigationController::setTransitionDuration(300);
        RQAlertAnimation::setDurationScale(1);
        BillTest::TearDown();
    }

    void showBill(const RQReceiptEntity &receipt)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        m_bill = new RQReceiptViewController();
        m_bill->applyReceipt(receipt);
        m_navigation = new BaseNavigationController(m_bill, m_window.get());
        m_navigation->resize(375, 667);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        QCoreApplication::processEvents();
    }

    // A travel bill of one line whose amounts are all zero, its tax rate 6 %.
    void showTravelBill()
    {
        const QJsonObject line{{"detail_no", "1"}, {"detail_city", "上海"}, {"detail_taxRate", "0.06"},
                               {"detail_notaxmoney", "0.00"}, {"detail_taxmoney", "0.00"}, {"detail_originalCurrencySum", "0.00"}};
        showBill(billReceipt(QStringLiteral("travel-reimbursement"), QJsonObject{{"detail", QJsonArray{line}}}));
    }

    // The field of the column, scrolled into sight.
    RQBillTailTextFieldCell *field(const QString &code)
    {
        RQTableView *table = m_bill->tableView();
        for (int offset = 0; offset <= table->contentHeight(); offset += 200) {
            table->setContentOffsetY(offset);
            QCoreApplication::processEvents();
            for (auto *cell : table->findChildren<RQBillTailTextFieldCell *>(QStringLiteral("field_") + code)) {
                if (cell->isVisible()) {
                    table->ensureWidgetVisible(cell, 0, 40);
                    return cell;
                }
            }
        }
        return nullptr;
    }

    // A tap into the field, the text typed key by key, then Return.
    void tapAndType(const QString &code, const QString &text)
    {
        RQBillTailTextFieldCell *cell = field(code);
        ASSERT_TRUE(cell) << code.toStdString();
        ASSERT_TRUE(tvx::test::tapOnWindow(cell->tailTextFiled()));
        ASSERT_EQ(QApplication::focusWidget(), cell->tailTextFiled());
        ASSERT_TRUE(tvx::test::typeIntoFocus(text));
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    }

    QString shownText(const QString &code) { return field(code)->tailTextFiled()->text(); }
    QString detailLabel(const QString &code) const
    {
        return m_bill->receiptManager()->detailsEntity()->areas.first()->labelOf(code);
    }
    QString mainAmount() const
    {
        return m_bill->receiptManager()->mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum"));
    }
    static QString shownHudText()
    {
        RQHUDView *hud = RQProgressHUB::hudView();
        return hud && hud->isShowing() ? hud->text() : QString();
    }

    DemoSession m_session;
    std::unique_ptr<QWidget> m_window;
    QPointer<BaseNavigationController> m_navigation;
    QPointer<RQReceiptViewController> m_bill;
};

TEST_F(AmountTypingTest, TypedAmountsReplaceTheZeroAndTakeNoMinusSign)
{
    struct Case {
        const char *label;
        const char *code;
        const char *typed;
        const char *shown;
        const char *tax;  // the line's tax afterwards
        const char *main; // the bill's amount afterwards
    };
    const Case cases[] = {
        {"amount before tax", "detail_notaxmoney", "12.5", "12.50", "0.75", "13.25"},
        {"a minus sign is dropped", "detail_notaxmoney", "-1.5", "1.50", "0.09", "1.59"},
        {"the line's amount", "detail_originalCurrencySum", "-1.5", "1.50", "0.00", "1.50"},
        {"a third decimal is dropped", "detail_notaxmoney", "7.255", "7.25", "0.44", "7.69"},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.label);
        showTravelBill();
        tapAndType(QString::fromUtf8(item.code), QString::fromUtf8(item.typed));
        EXPECT_EQ(shownText(QString::fromUtf8(item.code)), QString::fromUtf8(item.shown));
        EXPECT_EQ(detailLabel(QString::fromUtf8(item.code)), QString::fromUtf8(item.shown));
        EXPECT_EQ(detailLabel(QStringLiteral("detail_taxmoney")), QString::fromUtf8(item.tax));
        EXPECT_EQ(mainAmount(), QString::fromUtf8(item.main));
    }
}

TEST_F(AmountTypingTest, ALoanAmountTypedOverItsZero)
{
    showBill(billReceipt(QStringLiteral("loan"), QJsonObject{{"lend", QJsonArray{QJsonObject{{"lend_no", "1"}, {"lend_originalCurrencySum", "0.00"}}}}}));
    tapAndType(QStringLiteral("lend_originalCurrencySum"), QStringLiteral("58.5"));
    EXPECT_EQ(shownText(QStringLiteral("lend_originalCurrencySum")), "58.50");
    EXPECT_EQ(mainAmount(), "58.50");
}

TEST_F(AmountTypingTest, AZeroTypedOverAnAmountEndsAsZeroAndTheTotalsFollow)
{
    showTravelBill();
    tapAndType(QStringLiteral("detail_notaxmoney"), QStringLiteral("12"));
    ASSERT_EQ(mainAmount(), "12.72");
    RQBillTailTextFieldCell *cell = field(QStringLiteral("detail_notaxmoney"));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tvx::test::tapOnWindow(cell->tailTextFiled()));
    ASSERT_EQ(QApplication::focusWidget(), cell->tailTextFiled());
    QTest::keyClick(cell->tailTextFiled(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(cell->tailTextFiled(), Qt::Key_Backspace);
    ASSERT_TRUE(tvx::test::typeIntoFocus(QStringLiteral("0")));
    EXPECT_EQ(cell->tailTextFiled()->text(), "0.");
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    EXPECT_EQ(shownText(QStringLiteral("detail_notaxmoney")), "0.00");
    EXPECT_EQ(detailLabel(QStringLiteral("detail_notaxmoney")), "0.00");
    EXPECT_EQ(detailLabel(QStringLiteral("detail_taxmoney")), "0.00");
    EXPECT_EQ(mainAmount(), "0.00");
}

TEST_F(AmountTypingTest, TheZeroComesBackWhenNothingIsTyped)
{
    showTravelBill();
    RQBillTailTextFieldCell *cell = field(QStringLiteral("detail_notaxmoney"));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tvx::test::tapOnWindow(cell->tailTextFiled()));
    EXPECT_EQ(cell->tailTextFiled()->text(), "");
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    EXPECT_EQ(cell->tailTextFiled()->text(), "0.00");
    EXPECT_EQ(detailLabel(QStringLiteral("detail_notaxmoney")), "0.00");
}

TEST_F(AmountTypingTest, AnAmountFieldTypesOnTheNumberKeypad)
{
    showTravelBill();
    RQBillTailTextFieldCell *cell = field(QStringLiteral("detail_notaxmoney"));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tvx::test::tapOnWindow(cell->tailTextFiled()));
    XKeyboardNumberView *keypad = nullptr;
    for (auto *shown : m_window->findChildren<XKeyboardNumberView *>()) {
        if (shown->isVisible())
            keypad = shown;
    }
    ASSERT_TRUE(keypad);
    EXPECT_EQ(keypad->keyboardType(), XKeyboardNumberView::KeyboardTypeDecimal);
    for (const quint64 key : {quint64(1), quint64(2), XKeyboardNumberView::kKeyOther, quint64(5)})
        ASSERT_TRUE(tvx::test::tapOnWindow(keypad->button(key)));
    EXPECT_EQ(cell->tailTextFiled()->text(), "12.5");
    m_bill->tableView()->ensureWidgetVisible(cell, 0, 40);
    tvx::test::saveScreenshot(m_window, QStringLiteral("bill-amount-keypad.png"));
    ASSERT_TRUE(tvx::test::tapOnWindow(keypad->button(XKeyboardNumberView::kKeyDone)));
    EXPECT_FALSE(keypad->isVisible());
    EXPECT_EQ(detailLabel(QStringLiteral("detail_notaxmoney")), "12.50");
    EXPECT_EQ(detailLabel(QStringLiteral("detail_taxmoney")), "0.75");

    // A text field keeps the plain keyboard.
    RQBillTailTextFieldCell *rate = field(QStringLiteral("detail_taxRate"));
    ASSERT_TRUE(rate);
    ASSERT_TRUE(tvx::test::tapOnWindow(rate->tailTextFiled()));
    for (auto *shown : m_window->findChildren<XKeyboardNumberView *>())
        EXPECT_FALSE(shown->isVisible());
}

TEST_F(AmountTypingTest, AnAdjustmentBillTakesNegativeAmounts)
{
    showTravelBill();
    // What the bill screen keeps while an adjustment bill is open.
    const auto setAdjustment = [](bool open) {
        auto settings = UserDefaultsFile::open();
        if (open)
            settings->setValue(XKeyboardNumberView::kReceiptTypeTiaoZhengKey, true);
        else
            settings->remove(XKeyboardNumberView::kReceiptTypeTiaoZhengKey);
        settings->sync();
    };
    setAdjustment(true);
    tapAndType(QStringLiteral("detail_notaxmoney"), QStringLiteral("-1.5"));
    setAdjustment(false);
    EXPECT_EQ(detailLabel(QStringLiteral("detail_notaxmoney")), "-1.50");
    EXPECT_EQ(detailLabel(QStringLiteral("detail_taxmoney")), "-0.09");
}

TEST_F(AmountTypingTest, AnAmountWhoseTotalWouldPassTheCapIsRefused)
{
    showTravelBill();
    // 10^15 yuan is the cap itself; its tax takes the line's total past it.
    tapAndType(QStringLiteral("detail_notaxmoney"), QStringLiteral("1000000000000000"));
    EXPECT_EQ(shownHudText(), "金额超出上限");
    EXPECT_EQ(detailLabel(QStringLiteral("detail_notaxmoney")), "0.00");
    EXPECT_EQ(shownText(QStringLiteral("detail_notaxmoney")), "0.00");
    EXPECT_EQ(mainAmount(), "0.00");
    EXPECT_FALSE(m_bill->receiptManager()->amountLimitError());

    // Just under it all is well.
    tapAndType(QStringLiteral("detail_notaxmoney"), QStringLiteral("1000"));
    EXPECT_EQ(detailLabel(QStringLiteral("detail_taxmoney")), "60.00");
    EXPECT_EQ(mainAmount(), "1060.00");
}

// An empty field being edited shows its hint and its cursor where a typed value ends, inside the
// field's margins, the hint clear of the cursor: amounts (the zero cleared) and plain text alike.
TEST_F(AmountTypingTest, AnEditedEmptyFieldsHintKeepsClearOfTheCursor)
{
    // The cursor stays drawn while the field is looked at.
    QStyleHints *hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
    const auto restore = qScopeGuard([hints, flashTime] { hints->setCursorFlashTime(flashTime); });
    const struct
    {
        const char *code;
        const char *hint;
    } cases[] = {{"detail_notaxmoney", "请填写不含税金额"}, {"detail_invoicenum", "请填写发票号码"}, {"detail_invoicecode", "请填写发票代码"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // A new everyday bill, its invoice fields on the line.
        showBill(billReceipt(QStringLiteral("daily-reimbursement")));
        RQBillTailTextFieldCell *cell = field(QString::fromLatin1(c.code));
        ASSERT_TRUE(cell);
        QLineEdit *line = cell->tailTextFiled();
        ASSERT_TRUE(tvx::test::tapOnWindow(line));
        ASSERT_EQ(QApplication::focusWidget(), line);
        ASSERT_TRUE(line->text().isEmpty());
        EXPECT_EQ(line->placeholderText(), QString::fromUtf8(c.hint));
        QCoreApplication::processEvents();
        if (c.code == std::string_view("detail_notaxmoney"))
            tvx::test::saveScreenshot(m_window, QStringLiteral("bill-empty-amount-hint.png"));

        // What the field shows: the cursor a column of black (inverted where it crosses other
        // drawing), the hint grey.
        const QImage shown = line->grab().toImage();
        const QColor base = shown.pixelColor(1, 1);
        int cursor = -1;
        for (int x = shown.width() - 1; x >= 0 && cursor < 0; --x) {
            int black = 0;
            for (int y = 0; y < shown.height(); ++y)
                black += shown.pixelColor(x, y).lightness() < 40 ? 1 : 0;
            if (black >= 3)
                cursor = x;
        }
        ASSERT_GE(cursor, 0);
        int hintLeft = shown.width();
        int hintRight = -1;
        for (int x = 0; x < shown.width(); ++x) {
            if (x >= cursor - 1 && x <= cursor + 1)
                continue;
            for (int y = 0; y < shown.height(); ++y) {
                const QColor pixel = shown.pixelColor(x, y);
                if (qAbs(pixel.lightness() - base.lightness()) > 24 && pixel.lightness() >= 40) {
                    hintLeft = qMin(hintLeft, x);
                    hintRight = qMax(hintRight, x);
                }
            }
        }
        ASSERT_GE(hintRight, 0) << "no hint shown";
        // The cursor stands inside the field's margin; the hint ends before it, with room between.
        EXPECT_LE(cursor, line->width() - 3);
        EXPECT_LT(hintRight, cursor - 2);
        EXPECT_GE(hintLeft, 2);
        // The cell tells where it draws the hint: the same place, clear of the cursor.
        const QRect hintRect = cell->placeholderRect();
        EXPECT_TRUE(line->rect().adjusted(2, 0, -2, 0).contains(hintRect));
        EXPECT_LT(hintRect.right(), cursor - 2);
        EXPECT_GE(hintRect.right(), hintRight - 1);
        ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
        EXPECT_NE(QApplication::focusWidget(), line);
        m_window.reset();
    }
}

} // namespace
