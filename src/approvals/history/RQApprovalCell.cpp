#include "RQApprovalCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kApprovalTextLeft = 80;
constexpr int kApprovalTimeWidth = 118;
} // namespace

RQApprovalCell::RQApprovalCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_avatarLabel = RQRowLabel::make(this, QStringLiteral("approvalAvatar"), RQFont::UIFontOfSize(14), Qt::white);
    m_avatarLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel = RQRowLabel::make(this, QStringLiteral("approvalNameLabel"), RQFont::UIFontOfSize(14),
                                   RQColor::importantBlackColor());
    m_statusLabel = RQRowLabel::make(this, QStringLiteral("approvalStatusLabel"), RQFont::UIFontOfSize(11), Qt::white);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_middleLabel = RQRowLabel::make(this, QStringLiteral("approvalMiddleLabel"), RQFont::UIFontOfSize(12),
                                     RQColor::ordinaryDeepColor());
    m_bottomLabel = RQRowLabel::make(this, QStringLiteral("approvalCommentLabel"), RQFont::UIFontOfSize(12),
                                     RQColor::ordinaryDeepColor());
    m_bottomLabel->setWordWrap(true);
    m_bottomLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_timeLabel = RQRowLabel::make(this, QStringLiteral("approvalTimeLabel"), RQFont::UIFontOfSize(12),
                                   RQColor::ordinaryDeepColor());
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ownerLabel = RQRowLabel::make(this, QStringLiteral("approvalOwnerLabel"), RQFont::UIFontOfSize(12),
                                    RQColor::ordinaryMiddlingColor());
}

RQApprovalCell::StatusLook RQApprovalCell::statusLook(const QString &status)
{
    const QColor done(102, 166, 95);
    if (status == QLatin1String("active"))
        return {QStringLiteral("待审"), QStringLiteral("shenpi_ws"), QColor(100, 130, 237)};
    if (status == QLatin1String("complete"))
        return {QStringLiteral("已审"), QStringLiteral("shenpi_ys"), done};
    if (status.contains(QLatin1String("back"))) {
        if (status == QLatin1String("backzs"))
            return {QStringLiteral("退回[直送至我]"), QStringLiteral("shenpi_ys"), done};
        if (status == QLatin1String("backzj"))
            return {QStringLiteral("退回[逐级审批]"), QStringLiteral("shenpi_ys"), done};
        return {QStringLiteral("退回"), QStringLiteral("shenpi_ys"), done};
    }
    if (status == QLatin1String("turnDown"))
        return {QStringLiteral("驳回"), QStringLiteral("shenpi_ys"), done};
    if (status.contains(QLatin1String("bycancel")))
        return {QStringLiteral("被收回"), QStringLiteral("shenpi_ys"), done};
    if (status.contains(QLatin1String("cancel")))
        return {QStringLiteral("撤回"), QStringLiteral("shenpi_ys"), done};
    if (status.contains(QLatin1String("stop")))
        return {QStringLiteral("终止"), QStringLiteral("shenpi_ys"), done};
    if (status.contains(QLatin1String("endorse")))
        return {QStringLiteral("加签"), QStringLiteral("shenpi_ys"), done};
    if (status.contains(QLatin1String("restart")))
        return {QStringLiteral("唤醒流程"), QStringLiteral("shenpi_ys"), done};
    if (status.contains(QLatin1String("nothandle")))
        return {QStringLiteral("未处理"), QStringLiteral("splc_ws"), QColor(0, 0, 0, 0), true};
    return {QStringLiteral("已审"), QStringLiteral("shenpi_ys"), done};
}

double RQApprovalCell::heightForEntity(const RQApprovalEntity &entity, int screenWidth)
{
    const QFontMetrics metrics(RQFont::systemFontOfSize(12));
    double measured = entity.commenta.isEmpty()
                          ? 0
                          : metrics.boundingRect(QRect(0, 0, std::max(40, screenWidth - 175), 10000), Qt::TextWordWrap,
                                                 entity.commenta)
                                .height();
    if (measured > 20)
        measured += 15;
    return 90 + measured + (entity.owner.isEmpty() ? 0 : 20);
}

void RQApprovalCell::setEntity(const RQApprovalEntity &entity)
{
    m_middleLabel->setText(entity.showType);
    m_bottomLabel->setText(entity.commenta);
    m_timeLabel->setText(entity.completetime);
    m_timeLabel->setProperty("collapsed", entity.completetime.isEmpty());
    m_nameLabel->setText(entity.name);
    m_avatarLabel->setText(entity.name.isEmpty() ? QString() : entity.name.right(2));
    m_ownerLabel->setText(entity.owner.isEmpty() ? QString() : QStringLiteral("委托人：") + entity.ownername);
    m_ownerLabel->setVisible(!entity.owner.isEmpty());
    m_look = statusLook(entity.status);
    m_statusLabel->setText(m_look.text);
    m_statusLabel->setHidden(m_look.labelHidden);
    m_statusLabel->setStyleSheet(QStringLiteral("background:%1; color:white; border-radius:2px;").arg(m_look.color.name()));
    layoutSubviews();
    update();
}

void RQApprovalCell::setConnectorsHidden(bool upperHidden, bool lowerHidden)
{
    m_upperHidden = upperHidden;
    m_lowerHidden = lowerHidden;
    update();
}

void RQApprovalCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_nameLabel)
        return;
    const int w = width();
    m_avatarLabel->setGeometry(30, 14, 40, 40);
    const int nameWidth = std::min(w / 3, QFontMetrics(m_nameLabel->font()).horizontalAdvance(m_nameLabel->text()) + 4);
    m_nameLabel->setGeometry(kApprovalTextLeft, 12, nameWidth, 20);
    const int statusWidth = QFontMetrics(m_statusLabel->font()).horizontalAdvance(m_statusLabel->text()) + 15;
    m_statusLabel->setGeometry(kApprovalTextLeft + nameWidth + 6, 14, statusWidth, 16);
    // 118 points, or what a full date and time needs on screens whose font is wider.
    const int timeWidth = m_timeLabel->property("collapsed").toBool()
                              ? 0
                              : std::max(kApprovalTimeWidth,
                                         QFontMetrics(m_timeLabel->font()).horizontalAdvance(m_timeLabel->text()) + 2);
    m_timeLabel->setGeometry(w - 15 - timeWidth, 12, timeWidth, 20);
    m_middleLabel->setGeometry(kApprovalTextLeft, 36, w - kApprovalTextLeft - 15, 18);
    const int commentTop = 62;
    const int ownerHeight = m_ownerLabel->isVisible() ? 20 : 0;
    m_bottomLabel->setGeometry(kApprovalTextLeft + 8, commentTop + 4, w - kApprovalTextLeft - 30,
                               std::max(0, height() - commentTop - 14 - ownerHeight));
    m_ownerLabel->setGeometry(kApprovalTextLeft, height() - 10 - ownerHeight, w - kApprovalTextLeft - 15, ownerHeight);
}

void RQApprovalCell::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), RQColor::weakWeakColor());
    painter.setRenderHint(QPainter::Antialiasing);
    // The dashed timeline above and below the node's dot.
    QPen dashed(QColor(200, 200, 200), 1, Qt::DashLine);
    painter.setPen(dashed);
    if (!m_upperHidden)
        painter.drawLine(15, 0, 15, 22);
    if (!m_lowerHidden)
        painter.drawLine(15, 34, 15, height());
    painter.setPen(Qt::NoPen);
    const QColor dot = m_look.iconName == QLatin1String("shenpi_ws") ? QColor(100, 130, 237)
                       : m_look.iconName == QLatin1String("splc_ws") ? QColor(200, 200, 200)
                                                                    : QColor(102, 166, 95);
    painter.setBrush(dot);
    painter.drawEllipse(QPointF(15, 28), 6, 6);
    painter.setBrush(QColor(155, 178, 230));
    painter.drawEllipse(QRectF(30, 14, 40, 40));
    if (!m_bottomLabel->text().isEmpty()) {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(m_bottomLabel->geometry().adjusted(-8, -4, 8, 4)), 4, 4);
        painter.fillPath(bubble, Qt::white);
    }
    Q_UNUSED(event);
}

#include "moc_RQApprovalCell.cpp"
