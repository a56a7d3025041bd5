#include "EnterpriseBusinessCardController.h"

#include "BusinessCardView.h"
#include "LayoutLeftRightLabelView.h"
#include "LoginManager.h"
#include "RQAccountRequest.h"
#include "RQColor.h"
#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQProgressHUB.h"
#include "SeparatorLineView.h"
#include "UserInfo.h"

#include <QFont>
#include <QJsonValue>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>

namespace {

struct BusinessCardRow
{
    const char *caption;
    const char *key;
};

const BusinessCardRow kBusinessCardRows[] = {
    {"纳税人类型", "taxpayerType"}, {"纳税人识别号", "taxpayerId"}, {"公司电话", "phone"},
    {"注册地址", "address"},        {"开户行", "bankName"},         {"银行账号", "bankAccount"},
};

QFont businessCardSystemFont(double size)
{
    QFont font;
    font.setPixelSize(int(size));
    return font;
}

// A text value of the card; anything else reads as empty.
QString businessCardText(const QJsonObject &data, const char *key)
{
    const QJsonValue value = data.value(QLatin1String(key));
    return value.isString() || value.isDouble() ? value.toVariant().toString() : QString();
}

} // namespace

EnterpriseBusinessCardController::EnterpriseBusinessCardController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("businessCard"));
}

QSizeF EnterpriseBusinessCardController::cardSizeForScreenWidth(double screenWidth)
{
    const double cw = qMin(screenWidth - 30, 345.0);
    return QSizeF(cw, 1.35 * cw);
}

QStringList EnterpriseBusinessCardController::rowCaptions()
{
    QStringList captions;
    for (const BusinessCardRow &row : kBusinessCardRows)
        captions << QString::fromUtf8(row.caption);
    return captions;
}

void EnterpriseBusinessCardController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("企业名片"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::colorFromHexCode(QStringLiteral("51BCFF")));
    setPalette(palette);
    setAutoFillBackground(true);

    m_cardView = new BusinessCardView(this);
    m_shadowView = new QLabel(this);
    m_shadowView->setObjectName(QStringLiteral("businessCardShadow"));
    m_shadowView->setScaledContents(true);
    m_shadowView->setPixmap(RQImage::pixmapNamed(QStringLiteral("businessCardShadow")));

    auto *dashed = new SeparatorLineView(m_cardView);
    dashed->setLineStyle(1);
    m_dashedLine = dashed;

    m_logoView = new QLabel(m_cardView);
    m_logoView->setObjectName(QStringLiteral("logoView"));
    m_logoView->setAlignment(Qt::AlignCenter);
    const QPixmap about = RQImage::pixmapNamed(QStringLiteral("about"));
    const std::optional<UserInfo> user = UserInfo::userInfo();
    if (LoginManager::isLogin() && user && !user->logoURL.isEmpty()) {
        QPointer<EnterpriseBusinessCardController> self(this);
        // The company's own logo or none: the bundled one stands only for a user without a logo address.
        RQImageLoader::setImageURL(m_logoView, QUrl(user->logoURL), QPixmap(), [self](const QPixmap &picture) {
            if (self)
                self->showLogo(picture);
        });
    } else {
        showLogo(about);
    }

    m_companyNameLabel = new QLabel(m_cardView);
    m_companyNameLabel->setObjectName(QStringLiteral("companyNameLabel"));
    m_companyNameLabel->setAlignment(Qt::AlignCenter);
    m_companyNameLabel->setFont(businessCardSystemFont(18));
    QPalette namePalette = m_companyNameLabel->palette();
    namePalette.setColor(QPalette::WindowText, RQColor::colorFromHexCode(QStringLiteral("202020")));
    m_companyNameLabel->setPalette(namePalette);

    layoutCard();
    requestData();
}

void EnterpriseBusinessCardController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    layoutCard();
}

void EnterpriseBusinessCardController::layoutCard()
{
    if (!m_cardView)
        return;
    const double screenWidth = width() > 0 ? width() : 375;
    const double viewHeight = height() > 0 ? height() : 603;
    const QSizeF card = cardSizeForScreenWidth(screenWidth);
    const double cw = card.width();
    const double ch = card.height();
    const double top = qMax(0.0, (viewHeight - ch) / 3);
    m_cardView->setGeometry(QRectF((screenWidth - cw) / 2, top, cw, ch).toRect());
    m_shadowView->setGeometry(QRectF(30, top + ch, screenWidth - 60, 30).toRect());
    m_dashedLine->setGeometry(QRectF(15, 112, cw - 30, 1).toRect());
    m_logoView->setGeometry(QRectF(0, 21, cw, 50).toRect());
    fitLogo();
    m_companyNameLabel->setGeometry(QRectF(0, 79, cw, 18).toRect());
    if (m_scrollView) {
        m_scrollView->setGeometry(QRectF(0, 127, cw, ch - 112 - 20).toRect());
        if (m_rowsView)
            m_rowsView->resize(int(cw), m_rowsView->height());
    }
}

void EnterpriseBusinessCardController::showLogo(const QPixmap &picture)
{
    m_logoPicture = picture;
    fitLogo();
}

void EnterpriseBusinessCardController::fitLogo()
{
    if (!m_logoView || m_logoPicture.isNull() || m_logoView->size().isEmpty())
        return;
    const qreal ratio = m_logoView->devicePixelRatioF();
    QPixmap fitted = m_logoPicture.scaled(QSizeF(m_logoView->size() * ratio).toSize(), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    m_logoView->setPixmap(fitted);
}

void EnterpriseBusinessCardController::requestData()
{
    QPointer<EnterpriseBusinessCardController> weakSelf(this);
    RQAccountRequest::requestEnterpriseBusinessCard(this, [weakSelf](bool success, const QJsonValue &rspData,
                                                                     const RQError &error) {
        if (!success) {
            RQProgressHUB::showWithText(error.domain());
            return;
        }
        // Only a keyed card can be shown; anything else is a failed load.
        if (!rspData.isObject()) {
            RQProgressHUB::showWithText(QStringLiteral("企业名片数据有误,请稍后重试"));
            return;
        }
        if (weakSelf)
            weakSelf->updateViewsWithData(rspData.toObject());
    });
}

void EnterpriseBusinessCardController::updateViewsWithData(const QJsonObject &data)
{
    if (!m_cardView)
        return;
    if (!m_scrollView) {
        m_scrollView = new QScrollArea(m_cardView);
        m_scrollView->setObjectName(QStringLiteral("businessCardRows"));
        m_scrollView->setFrameShape(QFrame::NoFrame);
        m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scrollView->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
        m_scrollView->setWidgetResizable(false);
        m_scrollView->show();
    }
    const QSizeF card = m_cardView->size();
    auto *rows = new LayoutLeftRightLabelView();
    rows->setObjectName(QStringLiteral("businessCardRowsView"));
    rows->verticalSpacing = 15;
    rows->leftDispersionAlign = false;
    rows->leftViewOriginX = 15;
    rows->leftViewWidth = 100;
    rows->rightViewOriginX = 125;
    rows->leftTextFont = businessCardSystemFont(15);
    rows->rightTextFont = businessCardSystemFont(15);
    rows->leftTextColor = RQColor::colorFromHexCode(QStringLiteral("999999"));
    rows->rightTextColor = RQColor::colorFromHexCode(QStringLiteral("202020"));
    rows->isHiddenCurrentViewWhenRightViewNoText = false;
    rows->resize(int(card.width()), int(card.height() - 112 - 20));
    m_companyNameLabel->setText(businessCardText(data, "name"));
    for (const BusinessCardRow &row : kBusinessCardRows)
        rows->addLeftLabelText(QString::fromUtf8(row.caption), businessCardText(data, row.key));
    rows->setNeedsLayoutUI(true);
    m_scrollView->setWidget(rows);
    m_rowsView = rows;
    layoutCard();
}

#include "moc_EnterpriseBusinessCardController.cpp"
