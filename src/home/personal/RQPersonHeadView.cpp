#include "RQPersonHeadView.h"

#include "GroupImageView.h"
#include "ImageEntity.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "UserInfo.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegion>

namespace {

QLabel *makePersonHeadLabel(QWidget *parent, const QString &name, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, RQColor::whiteColor());
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

RQPersonHeadView::RQPersonHeadView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("personHeadView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::navigationBarColor());
    setPalette(palette);

    m_imageView = new QLabel(this);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_headImageView = new GroupImageView(this);
    m_headImageView->setObjectName(QStringLiteral("headImageView"));
    m_headImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_loginOutLabel = makePersonHeadLabel(this, QStringLiteral("loginOutLabel"), RQFont::UIFontSizeBig1());
    m_nameLabel = makePersonHeadLabel(this, QStringLiteral("nameLabel"), RQFont::UIFontSizeBig1());
    m_deptLabel = makePersonHeadLabel(this, QStringLiteral("deptLabel"), RQFont::UIFontSizeOften2());
    m_companyLabel = makePersonHeadLabel(this, QStringLiteral("companyLabel"), RQFont::UIFontSizeOften2());

    m_actionBtn = new QPushButton(this);
    m_actionBtn->setObjectName(QStringLiteral("actionBtn"));
    m_actionBtn->setFlat(true);
    m_actionBtn->setFocusPolicy(Qt::NoFocus);
    m_actionBtn->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    showLoginOutUI();
}

QPixmap RQPersonHeadView::defaultHeadImage(int side)
{
    return RQImage::pixmapNamed(QStringLiteral("requisition_default_head_image"))
        .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void RQPersonHeadView::showLoginOutUI()
{
    m_headImageView->hide();
    m_imageView->setPixmap(defaultHeadImage(90));
    m_imageView->show();
    m_loginOutLabel->setText(QStringLiteral("未登录"));
    m_loginOutLabel->show();
    m_nameLabel->hide();
    m_deptLabel->hide();
    m_companyLabel->hide();
}

void RQPersonHeadView::reloadData()
{
    const UserInfo user = UserInfo::userInfo().value_or(UserInfo());
    m_loginOutLabel->hide();
    m_nameLabel->setText(user.name);
    m_deptLabel->setText(user.depatementName);
    m_companyLabel->setText(user.corpname);
    m_nameLabel->show();
    m_deptLabel->show();
    m_companyLabel->show();
    reloadPhotoImageView();
}

void RQPersonHeadView::reloadPhotoImageView()
{
    const UserInfo user = UserInfo::userInfo().value_or(UserInfo());
    m_imageView->hide();
    m_headImageView->show();
    // The one loader behind the avatar view fetches the photo; without one the name's initials show.
    m_headImageView->loadImageWithImageEntities({ImageEntity(user.imgUrl, user.name)});
}

void RQPersonHeadView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int photoTop = photoFrame().top();
    m_imageView->setGeometry(photoFrame());
    m_headImageView->setGeometry(photoFrame());
    // Clipped round inside a white border of one point, which the head view paints behind.
    const QRegion inner(kBorderWidth, kBorderWidth, 90 - 2 * kBorderWidth, 90 - 2 * kBorderWidth, QRegion::Ellipse);
    m_imageView->setMask(inner);
    m_headImageView->setMask(inner);
    const int textLeft = 125;
    const int textWidth = qMax(0, width() - textLeft - 15);
    m_loginOutLabel->setGeometry(textLeft, (height() - 24) / 2, textWidth, 24);
    m_nameLabel->setGeometry(textLeft, photoTop + 6, textWidth, 24);
    m_deptLabel->setGeometry(textLeft, photoTop + 36, textWidth, 20);
    m_companyLabel->setGeometry(textLeft, photoTop + 60, textWidth, 20);
    m_actionBtn->setGeometry(rect());
    m_actionBtn->raise();
}

void RQPersonHeadView::paintEvent(QPaintEvent *event)
{
    BaseView::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(RQColor::whiteColor());
    painter.drawEllipse(photoFrame());
}

QRect RQPersonHeadView::photoFrame() const
{
    return QRect(20, (height() - 90) / 2, 90, 90);
}

#include "moc_RQPersonHeadView.cpp"
