#include "LoadLogoView.h"

#include "BaseImageView.h"
#include "LoadView.h"
#include "RQColor.h"

LoadLogoView::LoadLogoView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoadLogoView"));
    setAttribute(Qt::WA_TranslucentBackground);
}

LoadLogoView::LoadLogoView(const QRect &frame, QWidget *parent) : LoadLogoView(parent)
{
    setGeometry(frame);
}

LoadLogoView *LoadLogoView::initWithLogo(const QString &imageName, const QRect &frame, QWidget *parent)
{
    auto *view = new LoadLogoView(frame, parent);
    auto *ring = new LoadView(frame, view);
    ring->setMode(LoadView::ModeStroke);
    ring->startAnimation();
    view->m_loadViews = ring;
    auto *logo = new BaseImageView(view);
    logo->setObjectName(QStringLiteral("logoView"));
    logo->setImageName(imageName);
    logo->setGeometry(0, 0, frame.width(), frame.height());
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    logo->raise();
    view->m_logoView = logo;
    return view;
}

LoadLogoView *LoadLogoView::initWithLoading(const QRect &frame, QWidget *parent)
{
    auto *view = new LoadLogoView(frame, parent);
    auto *ring = new LoadView(frame, view);
    ring->setMode(LoadView::ModeStroke);
    ring->setLineColor(RQColor::lightGrayColor());
    view->m_loadViews = ring;
    return view;
}

void LoadLogoView::startAnimating()
{
    if (m_loadViews)
        m_loadViews->startAnimation();
}

void LoadLogoView::stopAnimating()
{
    if (m_loadViews)
        m_loadViews->stopAnimation();
}

#include "moc_LoadLogoView.cpp"
