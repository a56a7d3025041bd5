#include "TestScreenshot.h"
#include "AlertTestSupport.h"
#include "AlertViewController.h"
#include "RQAlertView.h"
#include "RQColor.h"
#include "RQLabelExtension.h"
#include "SeparatorLineView.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {
QAbstractButton *buttonAt(AlertViewController *alert, int i)
{
    return alert->findChild<QAbstractButton *>(QStringLiteral("alertButton%1").arg(i));
}
} // namespace

using AlertViewControllerTest = AlertWindowTest;

TEST_F(AlertViewControllerTest, PlainAlertShowsOneFullWidthOkThatCloses)
{
    QPointer<AlertViewController> alert = AlertViewController::alertWithTitle(QStringLiteral("提示"), QStringLiteral("保存成功"));
    alert->show();
    ASSERT_EQ(taggedOverlays().size(), 1);
    EXPECT_EQ(taggedOverlays().first()->property("tag").toLongLong(), RQAlertView::kTag);
    EXPECT_EQ(alert->width(), qRound(375 * 0.7));
    QAbstractButton *ok = buttonAt(alert, 0);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    EXPECT_EQ(ok->width(), alert->buttonBgView()->width());
    // Centred on the window.
    const QRect inWindow(alert->mapTo(window.get(), QPoint(0, 0)), alert->size());
    EXPECT_NEAR(inWindow.center().x(), 187, 1);
    EXPECT_NEAR(inWindow.center().y(), 333, 1);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(taggedOverlays().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());
}

TEST_F(AlertViewControllerTest, HeightStacksTitleMessageAndRow)
{
    auto *withTitle = AlertViewController::alertWithTitle(QStringLiteral("标题"), QStringLiteral("一行消息"));
    auto *noTitle = AlertViewController::alertWithTitle(QString(), QStringLiteral("一行消息"));
    auto *noMessage = AlertViewController::alertWithTitle(QStringLiteral("标题"), QString());
    std::unique_ptr<QWidget> a(withTitle), b(noTitle), c(noMessage);
    for (auto *alert : {withTitle, noTitle, noMessage})
        alert->layoutAllSubViews();

    EXPECT_EQ(noTitle->messageLabel()->y(), 8);
    EXPECT_EQ(noTitle->messageLabel()->height(), withTitle->messageLabel()->height() + 10);
    const int titleHeight = qRound(RQLabelExtension::textHeight(noMessage->titleLabel()) + 15);
    EXPECT_EQ(noMessage->titleLabel()->height(), titleHeight);
    EXPECT_NEAR(noMessage->height(), 5 + titleHeight + AlertViewController::kButtonRowHeight + 10, 1);
    // The row ends on the alert's bottom edge.
    EXPECT_EQ(noMessage->buttonBgView()->geometry().bottom(), noMessage->height() - 1);
}

// The height pass gives the message label its y and height only: its x and width stay what they
// were, whatever the text (one line, one that overruns a line by a character or two, several).
TEST_F(AlertViewControllerTest, TheMessageKeepsItsPlaceAcrossWhateverItsText)
{
    auto *probe = AlertViewController::alertWithTitle(QStringLiteral("提示"), QStringLiteral("字"));
    std::unique_ptr<QWidget> keep(probe);
    const QFontMetrics metrics(probe->messageLabel()->font());
    QString oneLine;
    while (metrics.horizontalAdvance(oneLine + QStringLiteral("提")) <= probe->messageLabel()->width())
        oneLine += QStringLiteral("提");
    const QString messages[] = {QStringLiteral("是否将此单据存为草稿？"), oneLine + QStringLiteral("交"),
                                oneLine + QStringLiteral("交了"), oneLine + oneLine + QStringLiteral("提交")};
    for (const QString &message : messages) {
        SCOPED_TRACE(message.toStdString());
        for (const QString &title : {QStringLiteral("提示"), QString()}) {
            auto *alert = AlertViewController::alertWithTitle(title, message);
            std::unique_ptr<QWidget> keepAlert(alert);
            QLabel *label = alert->messageLabel();
            const int x = label->x();
            const int width = label->width();
            alert->layoutAllSubViews();
            EXPECT_EQ(label->x(), x);
            EXPECT_EQ(label->width(), width);
            EXPECT_EQ(label->height(), qRound(RQLabelExtension::textHeight(label) + 10 + (title.isEmpty() ? 10 : 0)));
        }
    }
}

TEST_F(AlertViewControllerTest, ThreeActionsShareTheRowWithSeparators)
{
    auto *alert = AlertViewController::alertWithTitle(
        QStringLiteral("标题"), QStringLiteral("消息"),
        {AlertAction::actionWithTitle(QStringLiteral("一"), 0, {}), AlertAction::actionWithTitle(QStringLiteral("二"), 1, {}),
         AlertAction::actionWithTitle(QStringLiteral("三"), 2, {})});
    std::unique_ptr<QWidget> owner(alert);
    alert->setSeparatorColor(QColor(1, 2, 3));
    alert->layoutAllSubViews();
    const double third = alert->buttonBgView()->width() / 3.0;
    for (int i = 0; i < 3; ++i) {
        QAbstractButton *b = buttonAt(alert, i);
        ASSERT_TRUE(b);
        EXPECT_NEAR(b->x(), i * third, 1);
        EXPECT_NEAR(b->width(), third, 1);
    }
    // Light grey, as a disabled title.
    EXPECT_EQ(buttonAt(alert, 1)->palette().color(QPalette::Active, QPalette::ButtonText), RQColor::lightGrayColor());
    EXPECT_EQ(buttonAt(alert, 2)->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0xef, 0x03, 0x03));

    const auto lines = alert->buttonBgView()->findChildren<SeparatorLineView *>();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0]->geometry(), QRect(0, 1, alert->buttonBgView()->width(), 1));
    EXPECT_EQ(lines[0]->lineDirection(), 0);
    for (int i = 1; i < 3; ++i) {
        EXPECT_NEAR(lines[i]->x(), i * third, 1);
        EXPECT_EQ(lines[i]->lineDirection(), 1);
        EXPECT_EQ(lines[i]->lineColor(), QColor(1, 2, 3));
    }
}

TEST_F(AlertViewControllerTest, HandlersRunOnceBeforeClosingAndObeyEnabledAndDimiss)
{
    QList<QString> calls;
    bool openWhenHandled = false;
    QPointer<AlertViewController> alert;
    auto *stay = AlertAction::actionWithTitle(QStringLiteral("留下"), 0, [&](AlertAction *a) { calls << a->title(); });
    stay->setDimiss(false);
    auto *off = AlertAction::actionWithTitle(QStringLiteral("不可"), 0, [&](AlertAction *a) { calls << a->title(); });
    off->setEnabled(false);
    auto *ok = AlertAction::actionWithTitle(QStringLiteral("确定"), 0, [&](AlertAction *a) {
        calls << a->title();
        openWhenHandled = alert && alert->alertView() && !alert->alertView()->isClosed();
    });
    alert = AlertViewController::alertWithTitle(QStringLiteral("标题"), QStringLiteral("消息"), {stay, off, ok});
    alert->show();

    QTest::mouseClick(buttonAt(alert, 1), Qt::LeftButton);
    EXPECT_FALSE(buttonAt(alert, 1)->isEnabled());
    EXPECT_EQ(buttonAt(alert, 1)->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(170, 170, 170));
    QTest::mouseClick(buttonAt(alert, 0), Qt::LeftButton);
    EXPECT_EQ(taggedOverlays().size(), 1);
    QAbstractButton *okButton = buttonAt(alert, 2);
    QTest::mouseClick(okButton, Qt::LeftButton);
    // A second tap before the alert is freed reports nothing more.
    alert->pressButton(okButton);
    EXPECT_EQ(calls, (QList<QString>{QStringLiteral("留下"), QStringLiteral("确定")}));
    EXPECT_TRUE(openWhenHandled);
    EXPECT_TRUE(taggedOverlays().isEmpty());
}

TEST_F(AlertViewControllerTest, WithoutActionsNoRowAndOnlyDismissCloses)
{
    QPointer<AlertViewController> alert =
        AlertViewController::alertWithTitle(QStringLiteral("标题"), QStringLiteral("消息"), QList<AlertAction *>{});
    alert->show();
    EXPECT_FALSE(alert->buttonBgView()->isVisible());
    EXPECT_TRUE(alert->buttons().isEmpty());
    // A second show makes no second container.
    alert->show();
    EXPECT_EQ(taggedOverlays().size(), 1);
    alert->dismiss();
    EXPECT_TRUE(taggedOverlays().isEmpty());
}

TEST_F(AlertViewControllerTest, ShowingSendsTheKeyboardAway)
{
    auto *field = new QLineEdit(window.get());
    field->show();
    window->activateWindow();
    field->setFocus();
    ASSERT_TRUE(window->focusWidget() == field);
    AlertViewController::alertWithTitle(QStringLiteral("标题"), QStringLiteral("消息"))->show();
    EXPECT_FALSE(field->hasFocus());
    EXPECT_NE(window->focusWidget(), field);
}

TEST_F(AlertViewControllerTest, SavesAScreenshot)
{
    AlertViewController::alertWithTitle(QStringLiteral("提示"), QStringLiteral("确定要删除这张单据吗?"), QStringLiteral("取消"),
                                        QStringLiteral("确定"), {})
        ->show();
    const QImage image = window->grab().toImage();
    ASSERT_EQ(image.size(), QSize(375, 667));
    tvx::test::saveScreenshot(window.get(), image, QStringLiteral("alert.png"));
    // Dimmed corner, white alert in the middle.
    EXPECT_LT(image.pixelColor(5, 5).lightness(), 200);
    EXPECT_EQ(image.pixelColor(187, 300).rgb(), QColor(Qt::white).rgb());
}

namespace {
// The window as drawn and the card's rectangle in it.
struct DrawnCard
{
    QImage image;
    QRect card;
};

DrawnCard drawnCard(QWidget *window, QWidget *card)
{
    QCoreApplication::processEvents();
    return {window->grab().toImage(), QRect(card->mapTo(window, QPoint(0, 0)), card->size())};
}
} // namespace

// Every card the container shows has round corners, the alert's too; a content that asks for
// square ones keeps them.
TEST_F(AlertViewControllerTest, TheContainerRoundsTheCornersOfWhatItShows)
{
    struct Row
    {
        const char *name;
        double radius; // negative: the container's own
        bool rounded;
    } rows[] = {{"alert", -1, true}, {"plain card", -1, true}, {"square asked for", 0, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QWidget *content = nullptr;
        QPointer<RQAlertView> container;
        if (QLatin1String(row.name) == QLatin1String("alert")) {
            auto *alert = AlertViewController::alertWithTitle(QStringLiteral("提示"), QStringLiteral("确定要删除这张单据吗?"),
                                                              QStringLiteral("取消"), QStringLiteral("确定"), {});
            alert->show();
            content = alert;
            container = qobject_cast<RQAlertView *>(alert->parentWidget());
        } else {
            auto *card = new QWidget;
            card->resize(260, 160);
            card->setAutoFillBackground(true);
            QPalette white = card->palette();
            white.setColor(QPalette::Window, Qt::white);
            card->setPalette(white);
            container = new RQAlertView();
            if (row.radius >= 0)
                container->setCornerRadius(row.radius);
            container->setContainerView(card);
            container->showInView(nullptr);
            content = card;
        }
        ASSERT_TRUE(container);
        const DrawnCard drawn = drawnCard(window.get(), content);
        const QRect card = drawn.card;
        // Inside the corner and along the edges the card is white.
        EXPECT_EQ(drawn.image.pixelColor(card.left() + 8, card.top() + 8), QColor(Qt::white));
        EXPECT_EQ(drawn.image.pixelColor(card.center().x(), card.top()), QColor(Qt::white));
        // The corner pixel itself shows the dimmed window, or the card where it stays square.
        const QColor corner = drawn.image.pixelColor(card.topLeft());
        const QColor lowerRight = drawn.image.pixelColor(card.bottomRight());
        if (row.rounded) {
            EXPECT_LT(corner.lightness(), 200);
            EXPECT_LT(lowerRight.lightness(), 200);
        } else {
            EXPECT_EQ(corner, QColor(Qt::white));
        }
        container->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
