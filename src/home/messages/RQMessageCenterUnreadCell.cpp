#include "RQMessageCenterUnreadCell.h"

#include "BillFlowAppPress.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQHTTPManager.h"
#include "RQMessageCellBottomView.h"
#include "RQMessageCenterUnreadCellDelegate.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQRowLabel.h"
#include "RQScreenRegistry.h"
#include "RQStringSize.h"

#include <QFontMetricsF>
#include <QPointer>
#include <cmath>

namespace {

// The row's own layout: the red mark, then the lines from 26 points in.
constexpr double kMessageLeft = 26;
constexpr double kMessageRight = 12;
constexpr double kMessageTop = 10;
constexpr double kMessageTitleHeight = 20;

QFont messageTitleFont() { return RQFont::UIBoldFontOfSize(15); }
QFont messageTextFont() { return RQFont::UIFontOfSize(14); }
QFont messageMemoFont() { return RQFont::UIFontOfSize(13); }

QLabel *messageLabelWith(QWidget *parent, const QString &name, const QFont &font, const QColor &color)
{
    QLabel *label = RQRowLabel::make(parent, name, font, color);
    label->setTextFormat(Qt::PlainText);
    return label;
}

double messageTextHeight(const QString &text, const QFont &font, double width)
{
    return text.isEmpty() ? 0 : std::ceil(RQStringSize::heightWithFont(text, font, width));
}

} // namespace

RQMessageCenterUnreadCell::RQMessageCenterUnreadCell(RQTableView *tableView,
                                                     const QList<RQBaseButton *> &rightUtilityButtons, QWidget *parent)
    : NqTableViewCell(reuseIdentifierName(), tableView, {}, rightUtilityButtons, parent)
{
    setObjectName(QStringLiteral("messageCell"));
    setSelectionStyle(SelectionStyleNone);
    QWidget *content = scrollViewContentView();
    m_labStatus = new QWidget(content);
    m_labStatus->setObjectName(QStringLiteral("lab_status"));
    m_labStatus->setAutoFillBackground(true);
    QPalette dot = m_labStatus->palette();
    dot.setColor(QPalette::Window, RQColor::redTextColor());
    m_labStatus->setPalette(dot);
    m_titleLabel = messageLabelWith(content, QStringLiteral("titleLabel"), messageTitleFont(), RQColor::importantBlackColor());
    m_dateLabel = messageLabelWith(content, QStringLiteral("dateLabel"), RQFont::UIFontOfSize(12), RQColor::ordinaryMiddlingColor());
    m_dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_messageLabel = messageLabelWith(content, QStringLiteral("messageLabel"), messageTextFont(), RQColor::ordinaryDeepColor());
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_memoLabel = messageLabelWith(content, QStringLiteral("memoLabel"), messageMemoFont(), RQColor::ordinaryMiddlingColor());
    m_memoLabel->setWordWrap(true);
    m_memoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_unReadLabel = messageLabelWith(content, QStringLiteral("unReadLabel"), RQFont::UIFontOfSize(12), RQColor::redTextColor());
    m_unReadLabel->hide();

    m_bottomView = new QWidget(content);
    m_bottomView->setObjectName(QStringLiteral("bottomView"));
    m_view = new RQMessageCellBottomView(m_bottomView);
    m_view->tuihuiButton()->setProperty("tag", qint64(0));
    m_view->agreeButton()->setProperty("tag", qint64(1));
    connect(m_view->tuihuiButton(), &RQBaseButton::clicked, this, [this] { pressClickButton(m_view->tuihuiButton()); });
    connect(m_view->agreeButton(), &RQBaseButton::clicked, this, [this] { pressClickButton(m_view->agreeButton()); });
    m_bottomView->hide();
    layoutContent();
}

double RQMessageCenterUnreadCell::heightForEntity(const RQMessageEntity &entity, double width)
{
    const double textWidth = width - kMessageLeft - kMessageRight;
    double bottom = kMessageTop + kMessageTitleHeight + 6 + messageTextHeight(entity.info, messageTextFont(), textWidth);
    const QString memo = entity.stringMemo();
    if (!memo.isEmpty())
        bottom += 6 + messageTextHeight(memo, messageMemoFont(), textWidth);
    bottom += 12;
    if (entity.canShenPi())
        bottom += kBottomBarHeight;
    return std::ceil(bottom);
}

void RQMessageCenterUnreadCell::setDataSource(const RQMessageEntity &entity)
{
    m_dataSource = entity;
    m_titleLabel->setText(entity.title);
    m_messageLabel->setText(entity.info);
    m_dateLabel->setText(entity.createTime());
    m_memoLabel->setText(entity.stringMemo());
    m_memoLabel->setVisible(!entity.stringMemo().isEmpty());
    m_dataSource.billTaskInfo.billNo = entity.billnumber;
    m_labStatus->setVisible(entity.readFlag == QLatin1String("0"));
    // The bar shows exactly for a task this user may approve.
    updateBottomViewConstraintsAndSubViews();
}

void RQMessageCenterUnreadCell::updateBottomViewConstraintsAndSubViews()
{
    if (!m_dataSource.canShenPi()) {
        m_bottomHeight = 0;
        m_bottomView->hide();
        layoutContent();
        return;
    }
    m_bottomHeight = kBottomBarHeight;
    m_bottomView->show();
    RQBaseButton *back = m_view->tuihuiButton();
    if (m_dataSource.isBoHui()) {
        back->setTitle(QStringLiteral("驳回"));
        back->setProperty("tag", qint64(2));
    } else if (m_dataSource.isHuiQian()) {
        back->setTitle(QStringLiteral("拒绝"));
        back->setProperty("tag", qint64(2));
    } else {
        back->setTitle(QStringLiteral("退回"));
        back->setProperty("tag", qint64(0));
    }
    layoutContent();
}

void RQMessageCenterUnreadCell::layoutSubviews()
{
    NqTableViewCell::layoutSubviews();
    layoutContent();
}

void RQMessageCenterUnreadCell::layoutContent()
{
    if (!m_titleLabel)
        return;
    const double w = width();
    const double textWidth = w - kMessageLeft - kMessageRight;
    const double available = height() - m_bottomHeight;
    m_labStatus->setGeometry(12, int(kMessageTop + 6), 8, 8);
    m_titleLabel->setGeometry(int(kMessageLeft), int(kMessageTop), int(std::max(0.0, textWidth - 130)), int(kMessageTitleHeight));
    m_dateLabel->setGeometry(int(w - kMessageRight - 130), int(kMessageTop), 130, int(kMessageTitleHeight));
    // A row of fixed height may hold fewer lines than a text needs: the last line it holds ends in
    // "…" rather than being cut off at the edge.
    const QFontMetricsF titleMetrics(m_titleLabel->font());
    m_titleLabel->setText(titleMetrics.elidedText(m_dataSource.title, Qt::ElideRight, m_titleLabel->width()));
    double y = kMessageTop + kMessageTitleHeight + 6;
    y += fitText(m_messageLabel, m_dataSource.info, y, available, textWidth);
    if (m_memoLabel->isVisibleTo(scrollViewContentView())) {
        y += 6;
        fitText(m_memoLabel, m_dataSource.stringMemo(), y, available, textWidth);
    }
    m_bottomView->setGeometry(0, int(std::lround(height() - m_bottomHeight)), int(w), int(m_bottomHeight));
    m_view->setGeometry(0, 0, int(w), int(m_bottomHeight));
}

double RQMessageCenterUnreadCell::fitText(QLabel *label, const QString &text, double top, double bottom, double width)
{
    // The room left above the bar (or the row's foot); one line still goes where the margin
    // below it is all that lacks; where not even a line fits, nothing shows.
    const double line = std::ceil(QFontMetricsF(label->font()).lineSpacing());
    double room = std::max(0.0, bottom - top - 12);
    if (room < line)
        room = bottom - top >= line ? line : 0;
    const QString shown = room > 0 ? RQStringSize::truncatedToSize(text, label->font(), width, room) : QString();
    const double height = std::min(messageTextHeight(shown, label->font(), width), room);
    label->setText(shown);
    label->setGeometry(int(kMessageLeft), int(top), int(width), int(std::ceil(height)));
    return height;
}

void RQMessageCenterUnreadCell::pressClickButton(RQBaseButton *button)
{
    if (!button)
        return;
    const quint64 type = quint64(button->property("tag").toLongLong());
    const InvoiceEntity task = m_dataSource.billTaskInfo;
    QPointer<RQMessageCenterUnreadCell> self(this);
    if (type == 2) {
        RQProgressHUB::showLoadingWithText(QStringLiteral("驳回中..."));
        BillFlowApp::requestBoHuiBill(task, std::nullopt, this,
                                      [self](bool success, const ResponseData &, const RQError &error) {
                                          RQProgressHUB::showWithText(error.domain());
                                          if (success && self)
                                              self->addDelegateWithType(2);
                                      });
        return;
    }
    if (type == 1) {
        QStringList ids;
        if (!task.ID.isEmpty())
            ids << task.ID;
        RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("处理中..."));
        const QString billNo = task.billNo;
        BillFlowApp::requestAgreeBillWithBussinessKeys(
            ids, task.taskId, QString(), this, [self, billNo](bool success, const ResponseData &, const RQError &error) {
                RQProgressHUB::showWithText(error.domain());
                if (!success)
                    return;
                RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationTripPlanChanged), billNo);
                if (self)
                    self->addDelegateWithType(1);
            });
        return;
    }
    // Refused with its reason, or asked for the mode and a comment and sent back.
    // The delegate hears the pressed button's tag, as after the other two actions.
    BillFlowAppPress::pressTuihuiBillButtonWithBillFlow(task, this, [self, type](bool success, const ResponseData &, const RQError &) {
        if (success && self)
            self->addDelegateWithType(type);
    });
}

void RQMessageCenterUnreadCell::addDelegateWithType(quint64 type)
{
    if (m_messageDelegate)
        m_messageDelegate->messageCenterUnreadCellDidSelectType(this, type);
}

#include "moc_RQMessageCenterUnreadCell.cpp"
