#include "RQLoginFootView.h"

#include "RQButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQPhoneStyle.h"

#include <QPainter>

namespace {

// The remember switch draws its box itself, as the application's round check mark.
QPixmap checkBox(bool ticked)
{
    QPixmap pixmap(36, 36);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    RQPhoneStyle::drawCheckMark(&painter, QRectF(0.5, 0.5, 17, 17), ticked);
    return pixmap;
}

} // namespace

RQLoginFootView::RQLoginFootView(QWidget *parent) : BaseView(parent)
{
    m_conserveButton = new RQBaseButton(this);
    m_conserveButton->setObjectName(QStringLiteral("conserveButton"));
    m_conserveButton->setTitle(QStringLiteral(" 记住密码"));
    m_conserveButton->setTitleFont(RQFont::UIFontSizeOften2());
    m_conserveButton->setTitleColor(RQColor::ordinaryMiddlingColor());
    m_conserveButton->setImage(checkBox(false));
    m_conserveButton->setImage(checkBox(true), RQBaseButton::Selected);
    m_conserveButton->setContentHorizontalAlignment(RQBaseButton::HorizontalAlignment::Left);

    m_getBackPwd = new RQBaseButton(this);
    m_getBackPwd->setObjectName(QStringLiteral("getBackPwd"));
    m_getBackPwd->setTitle(QStringLiteral("忘记密码?"));
    m_getBackPwd->setTitleFont(RQFont::UIFontSizeOften2());
    m_getBackPwd->setTitleColor(RQColor::importantBlueColor());

    m_confirmButton = new RQButton(this);
    m_confirmButton->setObjectName(QStringLiteral("confirmButton"));
    m_confirmButton->setTitle(QStringLiteral("登录"));
}

void RQLoginFootView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int w = width();
    m_conserveButton->setGeometry(15, 12, 110, 30);
    m_getBackPwd->setGeometry(w - 100, 12, 85, 30);
    m_confirmButton->setGeometry(15, 62, w - 30, 44);
}

#include "moc_RQLoginFootView.cpp"
