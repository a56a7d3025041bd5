#include "HomePageHeaderView.h"

#include "DeviceManager.h"
#include "RQAlertAnimation.h"
#include "RQImage.h"
#include "RQNoteView.h"
#include "RQNotificationCenter.h"
#include "RQScreen.h"
#include "UserMainPageData.h"
#include "YbCycleScroll.h"

#include <QLabel>
#include <QPointer>
#include <QVariantAnimation>
#include <cmath>

HomePageHeaderView::HomePageHeaderView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homePageHeaderView"));
    setGeometry(frame);
    addCommonView();
    loadNoteView();
    // Widgets clip their children: the part of the folded panel below the edge is not drawn.
    RQNotificationCenter::addObserver(this, &HomePageHeaderView::homeViewReloadNote,
                                      QString::fromLatin1(kHomeViewReloadNote));
}

QStringList HomePageHeaderView::bannerNamesForDeviceType(qint64 deviceType)
{
    // Banner 4 in front and banner 1 behind the real run: the copies the carousel wraps with.
    if (deviceType == 5)
        return {QStringLiteral("广告_4_X.png"), QStringLiteral("广告_1_X.png"), QStringLiteral("广告_2_X.png"),
                QStringLiteral("广告_3_X.png"), QStringLiteral("广告_4_X.png"), QStringLiteral("广告_1_X.png")};
    return {QStringLiteral("广告_4.png"), QStringLiteral("广告_1.png"), QStringLiteral("广告_2.png"),
            QStringLiteral("广告_3.png"), QStringLiteral("广告_4.png"), QStringLiteral("广告_1.png")};
}

void HomePageHeaderView::addCommonView()
{
    const int screenWidth = int(RQScreen::mainScreenBounds().width());
    m_cycleScroll = new YbCycleScroll(QRect(0, 0, screenWidth, height()),
                                      bannerNamesForDeviceType(DeviceManager::deviceType()), true, this);
    m_cycleScroll->scrollToIndex(0);
    m_cycleScroll->show();
    m_titleBar = new QLabel(this);
    m_titleBar->setObjectName(QStringLiteral("titleBarImageView"));
    m_titleBar->setGeometry(0, 0, screenWidth, 100);
    m_titleBar->setScaledContents(true);
    m_titleBar->setPixmap(RQImage::pixmapNamed(QStringLiteral("标题栏_bg")));
    m_titleBar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleBar->show();
}

QRect HomePageHeaderView::remindFrame() const
{
    return QRect(0, 56, width(), 50);
}

void HomePageHeaderView::homeViewReloadNote()
{
    loadNoteView();
}

void HomePageHeaderView::noteViewTopClick()
{
    loadNoteView();
}

RQNoteView *HomePageHeaderView::noteView()
{
    if (!m_noteView) {
        auto *panel = BaseView::xibView<RQNoteView>(this);
        panel->setDelegate(this);
        panel->setGeometry(0, height() + 45, int(RQScreen::mainScreenBounds().width()), panel->height());
        panel->hide();
        m_noteView = panel;
    }
    return m_noteView;
}

void HomePageHeaderView::loadNoteView()
{
    const int screenWidth = int(RQScreen::mainScreenBounds().width());
    QStringList texts;
    const QList<UserNoticeData> &notices = UserMainPageData::share()->noticeList;
    for (qsizetype i = 0; i < notices.size() && i < 2; ++i)
        texts << notices.at(i).info;
    // No notices and no panel yet: there is nothing to hide.
    if (texts.isEmpty() && !m_noteView)
        return;
    RQNoteView *panel = noteView();
    panel->setNoteList(texts);

    if (!texts.isEmpty()) {
        panel->show();
        const bool open = panel->isOpen();
        panel->setIsOpen(open);
        const QRect from = panel->geometry();
        const QRect to(0, open ? height() - panel->height() : height() - int(RQNoteView::kFoldedStrip), screenWidth,
                       panel->height());
        const int ms = RQAlertAnimation::durationMs(0.2);
        if (ms <= 0) {
            panel->setGeometry(to);
        } else {
            QPointer<RQNoteView> guard(panel);
            auto *animation = new QVariantAnimation(panel);
            animation->setStartValue(double(from.y()));
            animation->setEndValue(double(to.y()));
            animation->setDuration(ms);
            // Unfolding springs up; folding eases out.
            animation->setEasingCurve(open ? QEasingCurve::OutBack : QEasingCurve::OutQuad);
            connect(animation, &QVariantAnimation::valueChanged, panel, [guard, to](const QVariant &value) {
                if (guard)
                    guard->setGeometry(to.x(), int(std::lround(value.toDouble())), to.width(), to.height());
            });
            connect(animation, &QVariantAnimation::finished, panel, [guard, to] {
                if (guard)
                    guard->setGeometry(to);
            });
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        }
    } else {
        panel->hide();
        panel->setIsOpen(false);
    }
    panel->raise();
}

#include "moc_HomePageHeaderView.cpp"
