#include "RQReceiptBottomView.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "RQAlertPopMainView.h"
#include "BaseViewController.h"
#include "RQAlertPopViewController.h"
#include "RQAlertPopViewData.h"
#include "RQButton.h"
#include "RQButtonRow.h"
#include "RQHTTPTask.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomViewDelegate.h"
#include "RQReceiptManager.h"

#include <QPalette>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>

namespace {

// The actions a button may name, with the code reported to the host (-1: the bar acts itself).
struct ReceiptBarAction {
    const char *name;
    int code;
};

const ReceiptBarAction kReceiptBarActions[] = {
    {"backOutFlow", 0}, {"flowReminders", 1}, {"addEndorse", 2}, {"billRed", 3},     {"billSave", 4},
    {"billSubmit", 5},  {"wfAgree", 5},       {"sendInfo", 6},   {"oneKeyExpense", 7}, {"click01", 8},
    {"click02", 9},     {"backFlow", -1},     {"billFinish", -1}, {"billDelete", -1},
};

// Submitting a bill and agreeing to it: the step's main action.
constexpr int kMainActionCode = 5;

const ReceiptBarAction *receiptBarActionNamed(const QString &name)
{
    for (const ReceiptBarAction &action : kReceiptBarActions) {
        if (name == QLatin1String(action.name))
            return &action;
    }
    return nullptr;
}

} // namespace

RQReceiptBottomView::RQReceiptBottomView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("receiptBottomView"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    const char *names[] = {"receiptLeftButton", "receiptMiddleButton", "receiptRightButton"};
    QPointer<RQButton> *buttonSlots[] = {&m_leftButton, &m_middleButton, &m_rightButton};
    for (int i = 0; i < 3; ++i) {
        *buttonSlots[i] = RQButton::buttonWithStyle(1, this);
        (*buttonSlots[i])->setObjectName(QString::fromLatin1(names[i]));
        (*buttonSlots[i])->hide();
    }
    resize(375, kRowHeight);
}

bool RQReceiptBottomView::isKnownAction(const QString &name)
{
    return receiptBarActionNamed(name) != nullptr;
}

void RQReceiptBottomView::layoutBottomView()
{
    updateThirdViewStatusNormalMode(m_manager ? m_manager->receiptEntity().BUTTON : QList<RQDefaultEntity>());
    layoutAllSubviews();
}

void RQReceiptBottomView::setButtons(const QList<RQDefaultEntity> &buttons)
{
    updateThirdViewStatusNormalMode(buttons);
    layoutAllSubviews();
}

void RQReceiptBottomView::updateThirdViewStatusNormalMode(const QList<RQDefaultEntity> &buttons)
{
    m_buttons = buttons;
    for (RQButton *button : {m_leftButton.data(), m_middleButton.data(), m_rightButton.data()})
        button->hide();
    const qsizetype n = buttons.size();
    if (n >= 1)
        bindButton(m_leftButton, buttons.at(0));
    if (n >= 2)
        bindButton(m_middleButton, buttons.at(1));
    if (n == 3)
        bindButton(m_rightButton, buttons.at(2));
    if (n >= 4) {
        m_rightButton->show();
        m_rightButton->setTitle(QStringLiteral("更多"));
        m_rightButton->addTarget(this, [this] { pressPopMore(); });
    }
    // The step's main action (提交, 同意) is the one filled button; without one, the first is.
    QList<RQButton *> shown;
    for (RQButton *button : {m_leftButton.data(), m_middleButton.data(), m_rightButton.data()}) {
        if (!button->isHidden())
            shown << button;
    }
    RQButton *main = shown.isEmpty() ? nullptr : shown.first();
    for (qsizetype i = 0; i < std::min<qsizetype>(n, 3) && i < shown.size(); ++i) {
        const ReceiptBarAction *action = receiptBarActionNamed(buttons.at(i).VALUE);
        if (action && action->code == kMainActionCode && !(n >= 4 && i == 2)) {
            main = shown.at(i);
            break;
        }
    }
    for (RQButton *button : std::as_const(shown))
        button->setStyle(button == main ? 0 : 1);
}

void RQReceiptBottomView::bindButton(RQButton *button, const RQDefaultEntity &entry)
{
    button->show();
    button->setTitle(entry.LABEL);
    button->setValue(entry.VALUE);
    if (!isKnownAction(entry.VALUE)) {
        // A name the bar does not know binds nothing: the button keeps the action it had (none
        // on a fresh bar).
        qWarning("bill action bar: unknown action %s skipped", qPrintable(entry.VALUE));
        return;
    }
    const QString name = entry.VALUE;
    button->addTarget(this, [this, name] { performAction(name); });
}

bool RQReceiptBottomView::performAction(const QString &name)
{
    const ReceiptBarAction *action = receiptBarActionNamed(name);
    if (!action) {
        qWarning("bill action bar: unknown action %s skipped", qPrintable(name));
        return false;
    }
    if (name == QLatin1String("billSubmit") || name == QLatin1String("wfAgree")) {
        BaseViewController::resignViewFirstResponder();
        report(5, QStringLiteral("billSubmit"));
    } else if (name == QLatin1String("backFlow")) {
        if (m_mode == 0 && m_actionCallBack)
            m_actionCallBack(name);
    } else if (name == QLatin1String("billFinish")) {
        billFinish();
    } else if (name == QLatin1String("billDelete")) {
        billDelete();
    } else {
        report(action->code, name);
    }
    return true;
}

void RQReceiptBottomView::report(qint64 code, const QString &name)
{
    if (m_delegate)
        m_delegate->bottomViewAction(code, name);
}

void RQReceiptBottomView::pressPopMore()
{
    BaseViewController::resignViewFirstResponder();
    const QList<RQDefaultEntity> list = m_manager ? m_manager->receiptEntity().BUTTON : m_buttons;
    RQAlertPopViewController *menu = RQAlertPopViewController::popView();
    menu->setObjectName(QStringLiteral("receiptMoreMenu"));
    for (qsizetype i = 2; i < list.size(); ++i)
        menu->addTitle(list.at(i).LABEL, QImage(), quint64(i));
    QPointer<RQReceiptBottomView> self(this);
    menu->setResponseBlock([self, list](RQAlertPopViewController *, qint64, quint64 tag) {
        if (self && tag < quint64(list.size()))
            self->performAction(list.at(qsizetype(tag)).VALUE);
    });
    const QWidget *window = RQProgressHUB::keyWindow();
    const QSize area = window ? window->size() : QSize(375, 667);
    menu->showAtPoint(QPointF(area.width() - 60, area.height() - 55));
}

QString RQReceiptBottomView::mainId() const
{
    if (!m_manager)
        return QString();
    const BaseAreaRef main = m_manager->mainEntity();
    return main ? main->labelOf(QStringLiteral("main_id")) : QString();
}

void RQReceiptBottomView::billFinish()
{
    BaseViewController::resignViewFirstResponder();
    RQProgressHUB::showLoadingWithText(QString());
    QPointer<RQReceiptBottomView> self(this);
    RQReceiptManager::requestBillFinishOfReceiptWithMain_id(
        mainId(), this, [self](bool success, const QJsonValue &, const RQError &error) {
            if (success && self && self->m_actionCallBack)
                self->m_actionCallBack(QStringLiteral("billFinish"));
            RQProgressHUB::showWithText(error.domain());
        });
}

void RQReceiptBottomView::billDelete()
{
    BaseViewController::resignViewFirstResponder();
    QPointer<RQReceiptBottomView> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("请确认删除"), QStringLiteral("取消"), QStringLiteral("确认"),
        [self](AlertAction *) {
            if (!self)
                return;
            RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("正在删除..."));
            RQReceiptManager::requestDeleteReceiptWithMain_id(
                self->mainId(), self, [self](bool success, const QJsonValue &, const RQError &error) {
                    if (success && self && self->m_actionCallBack)
                        self->m_actionCallBack(QStringLiteral("billDelete"));
                    RQProgressHUB::showWithText(error.domain());
                });
        });
    alert->setObjectName(QStringLiteral("billDeleteAlert"));
    alert->messageLabel()->setAlignment(Qt::AlignCenter);
    alert->show();
}

void RQReceiptBottomView::layoutAllSubviews()
{
    QList<QWidget *> visible;
    for (RQButton *button : {m_leftButton.data(), m_middleButton.data(), m_rightButton.data()}) {
        if (!button->isHidden())
            visible.append(button);
    }
    RQButtonRow::layout(visible, width(), 5, kRowHeight - 10);
}

void RQReceiptBottomView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    layoutAllSubviews();
}

#include "moc_RQReceiptBottomView.cpp"
