#include "ZqSwipeMainView.h"

#include "GroupImageView.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"
#include "ZqSwipeLockView.h"
#include "ZqSwipeMainViewDelegate.h"

#include <QLabel>

namespace {

constexpr int kSwipeAvatarSide = 64;

} // namespace

ZqSwipeMainView::ZqSwipeMainView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("mainView"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(RQFont::UIFontSizeOften1());

    m_imageView = new GroupImageView(this);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_lockView = new ZqSwipeLockView(this);
    m_lockView->setDelegate(this);
    m_lockView->setNodeSelectedColor(RQColor::navigationBarColor());
    m_lockView->setNodeColor(RQColor::navigationBarLightColor());

    m_loginButton = new RQBaseButton(this);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setTitle(QStringLiteral("密码登录"));
    m_loginButton->setTitleColor(RQColor::importantBlueColor());
    m_loginButton->setTitleFont(RQFont::UIFontSizeOften1());
}

ZqSwipeMainView *ZqSwipeMainView::defaultMainViewWithNoNavigation(QWidget *parent)
{
    auto *view = new ZqSwipeMainView(parent);
    view->setHasNavigation(false);
    return view;
}

ZqSwipeMainView *ZqSwipeMainView::defaultMainViewWithNavigation(QWidget *parent)
{
    auto *view = new ZqSwipeMainView(parent);
    view->setHasNavigation(true);
    return view;
}

bool ZqSwipeMainView::showLine() const
{
    return m_lockView->showLine();
}

void ZqSwipeMainView::setShowLine(bool show)
{
    m_lockView->setShowLine(show);
}

void ZqSwipeMainView::setHasNavigation(bool hasNavigation)
{
    m_hasNavigation = hasNavigation;
    masLayoutSubviews();
}

void ZqSwipeMainView::setAvatar(const ImageEntity &entity)
{
    m_imageView->loadImageWithImageEntities({entity});
}

quint64 ZqSwipeMainView::swipeViewDidEndSwipeWithPassword(ZqSwipeLockView *, const QString &password)
{
    return m_delegate ? m_delegate->swipeViewDidEndSwipeWithPassword(this, password) : 0;
}

void ZqSwipeMainView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    masLayoutSubviews();
}

void ZqSwipeMainView::masLayoutSubviews()
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    const QSizeF screen = RQScreen::mainScreenBounds().size();
    const int side = int(0.7 * qMin(screen.width(), screen.height()));
    // Below the view's middle by a tenth of the grid; a view under a navigation bar is 64
    // points shorter, and its grid rises by the bar's 44.
    const int centreY = qRound(h / 2.0 + 0.1 * side - (m_hasNavigation ? 44 : 0));
    const int gridTop = qMax(0, centreY - side / 2);
    m_lockView->setGeometry((w - side) / 2, gridTop, side, side);
    const int small = h == 480 ? 5 : 20;
    const int titleTop = qMax(0, gridTop - small - 30);
    m_titleLabel->setGeometry(15, titleTop, qMax(0, w - 30), 30);
    m_imageView->setGeometry((w - kSwipeAvatarSide) / 2, qMax(0, titleTop - small - kSwipeAvatarSide),
                             kSwipeAvatarSide, kSwipeAvatarSide);
    m_imageView->setMask(QRegion(0, 0, kSwipeAvatarSide, kSwipeAvatarSide, QRegion::Ellipse));
    m_loginButton->setGeometry((w - 120) / 2, qMax(0, h - 60), 120, 40);
}

#include "moc_ZqSwipeMainView.cpp"
