#include "RQApprovalCell.h"

#include "BaseImageView.h"
#include "GroupImageView.h"
#include "ImageEntity.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQRowLabel.h"
#include "RQScreen.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int kApprovalTextLeft = 80;
constexpr int kApprovalTimeWidth = 118;
constexpr int kConnectorX = 15;
constexpr int kStatusIconTop = 14;
constexpr int kStatusIconSize = 20;
const QColor kConnectorGrey(200, 200, 200);

// A connector of the timeline: its background (grey for a passed node) under a dashed grey line.
class ApprovalConnectorView : public QWidget
{
public:
    ApprovalConnectorView(const QSizeF &lineSize, int lineWidth, QWidget *parent)
        : QWidget(parent), m_lineSize(lineSize), m_lineWidth(lineWidth)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setBackground(const QColor &color)
    {
        m_background = color;
        update();
    }
    QColor background() const { return m_background; }
    // The lower line follows the row's height.
    void setLineHeight(double height)
    {
        if (m_lineSize.height() == height)
            return;
        m_lineSize.setHeight(height);
        m_line = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        if (m_line.isNull() && !m_lineSize.isEmpty())
            m_line = RQImage::drawLineImage(m_lineSize, kConnectorGrey, m_lineWidth, false);
        painter.drawImage(QPointF(0, 0), m_line);
    }

private:
    QSizeF m_lineSize;
    int m_lineWidth = 1;
    QColor m_background = Qt::transparent;
    QImage m_line;
};

ApprovalConnectorView *connector(QWidget *widget)
{
    return static_cast<ApprovalConnectorView *>(widget);
}
} // namespace

RQApprovalCell::RQApprovalCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_upperConnector = new ApprovalConnectorView(QSizeF(5, 12), 20, this);
    m_upperConnector->setObjectName(QStringLiteral("approvalUpperConnector"));
    m_lowerConnector = new ApprovalConnectorView(QSizeF(5, 50), 10, this);
    m_lowerConnector->setObjectName(QStringLiteral("approvalLowerConnector"));
    m_statusImageView = new BaseImageView(this);
    m_statusImageView->setObjectName(QStringLiteral("approvalStatusIcon"));
    m_statusImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_photoView = new GroupImageView(this);
    m_photoView->setObjectName(QStringLiteral("approvalPhoto"));
    m_photoView->setAttribute(Qt::WA_TransparentForMouseEvents);

    const bool narrow = RQScreen::mainScreenBounds().width() <= 320;
    m_nameLabel = RQRowLabel::make(this, QStringLiteral("approvalNameLabel"), RQFont::systemFontOfSize(narrow ? 13 : 14),
                                   RQColor::importantBlackColor());
    m_statusLabel = RQRowLabel::make(this, QStringLiteral("approvalStatusLabel"), RQFont::systemFontOfSize(11), Qt::white);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_topLabel = RQRowLabel::make(this, QStringLiteral("approvalTopLabel"), RQFont::systemFontOfSize(12),
                                  RQColor::ordinaryDeepColor());
    m_middleLabel = RQRowLabel::make(this, QStringLiteral("approvalMiddleLabel"), RQFont::systemFontOfSize(12),
                                     RQColor::ordinaryDeepColor());
    m_bottomLabel = RQRowLabel::make(this, QStringLiteral("approvalCommentLabel"), RQFont::systemFontOfSize(12),
                                     RQColor::ordinaryDeepColor());
    m_bottomLabel->setWordWrap(true);
    m_bottomLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_timeLabel = RQRowLabel::make(this, QStringLiteral("approvalTimeLabel"), RQFont::systemFontOfSize(12),
                                   RQColor::ordinaryDeepColor());
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ownerLabel = RQRowLabel::make(this, QStringLiteral("approvalOwnerLabel"), RQFont::systemFontOfSize(12),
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

std::optional<QColor> RQApprovalCell::connectorBackground(const QString &status)
{
    if (status == QLatin1String("active"))
        return std::nullopt;
    if (status.contains(QLatin1String("nothandle")))
        return QColor(Qt::transparent);
    return kConnectorGrey;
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
    m_topLabel->setText(QString());
    m_photoView->loadImageWithImageEntities({ImageEntity(entity.imgUrl, entity.name)});
    m_nameLabel->setText(entity.name);
    m_ownerLabel->setText(entity.owner.isEmpty() ? QString() : QStringLiteral("委托人：") + entity.ownername);
    m_ownerLabel->setVisible(!entity.owner.isEmpty());
    m_look = statusLook(entity.status);
    m_statusLabel->setText(m_look.text);
    m_statusLabel->setHidden(m_look.labelHidden);
    m_statusLabel->setStyleSheet(
        QStringLiteral("background:%1; color:white; border-radius:2.5px;").arg(m_look.color.name(QColor::HexArgb)));
    m_statusImageView->setImageName(m_look.iconName);
    if (const std::optional<QColor> background = connectorBackground(entity.status)) {
        connector(m_upperConnector)->setBackground(*background);
        connector(m_lowerConnector)->setBackground(*background);
    }
    layoutSubviews();
    update();
}

void RQApprovalCell::setConnectorsHidden(bool upperHidden, bool lowerHidden)
{
    m_upperConnector->setHidden(upperHidden);
    m_lowerConnector->setHidden(lowerHidden);
}

bool RQApprovalCell::upperConnectorHidden() const
{
    return m_upperConnector->isHidden();
}

bool RQApprovalCell::lowerConnectorHidden() const
{
    return m_lowerConnector->isHidden();
}

void RQApprovalCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_ownerLabel)
        return;
    const int w = width();
    const int h = height();
    m_upperConnector->setGeometry(kConnectorX, 0, 1, 12);
    m_statusImageView->setGeometry(kConnectorX - kStatusIconSize / 2, kStatusIconTop, kStatusIconSize, kStatusIconSize);
    m_lowerConnector->setGeometry(kConnectorX, 40, 1, std::max(0, h - 40));
    connector(m_lowerConnector)->setLineHeight(std::max(0, h - 40));
    m_photoView->setGeometry(30, 14, 40, 40);
    m_photoView->setMask(QRegion(0, 0, 40, 40, QRegion::Ellipse));
    const int nameWidth = std::min(w / 3, QFontMetrics(m_nameLabel->font()).horizontalAdvance(m_nameLabel->text()) + 4);
    m_nameLabel->setGeometry(kApprovalTextLeft, 12, nameWidth, 20);
    const int statusWidth = QFontMetrics(m_statusLabel->font()).horizontalAdvance(m_statusLabel->text()) + 15;
    m_statusLabel->setGeometry(kApprovalTextLeft + nameWidth + 6, 14, statusWidth, 16);
    // 118 points, or what a full date and time needs where the font is wider; none without a time.
    const int timeWidth = m_timeLabel->property("collapsed").toBool()
                              ? 0
                              : std::max(kApprovalTimeWidth,
                                         QFontMetrics(m_timeLabel->font()).horizontalAdvance(m_timeLabel->text()) + 2);
    m_timeLabel->setGeometry(w - 15 - timeWidth, 12, timeWidth, 20);
    m_topLabel->setGeometry(kApprovalTextLeft, 36, w - kApprovalTextLeft - 15, 0);
    m_middleLabel->setGeometry(kApprovalTextLeft, 36, w - kApprovalTextLeft - 15, 18);
    const int commentTop = 62;
    const int ownerHeight = m_ownerLabel->isHidden() ? 0 : 20;
    m_bottomLabel->setGeometry(kApprovalTextLeft + 15, commentTop + 6, w - kApprovalTextLeft - 38,
                               std::max(0, h - commentTop - 16 - ownerHeight));
    m_ownerLabel->setGeometry(kApprovalTextLeft, h - 10 - ownerHeight, w - kApprovalTextLeft - 15, ownerHeight);
}

void RQApprovalCell::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), RQColor::weakWeakColor());
    // The comment sits in the stretchable bubble "text_bg", its tail towards the photo.
    if (!m_bottomLabel->text().isEmpty()) {
        static const RQStretchableImage bubble = RQImage::resizableImage(QStringLiteral("text_bg"));
        bubble.draw(&painter, QRectF(m_bottomLabel->geometry().adjusted(-15, -6, 8, 6)));
    }
    Q_UNUSED(event);
}

#include "moc_RQApprovalCell.cpp"
