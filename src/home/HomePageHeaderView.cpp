#include "HomePageHeaderView.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQNotificationCenter.h"
#include "UserMainPageData.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

HomePageHeaderView::HomePageHeaderView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homePageHeaderView"));
    m_noticeButton = new QPushButton(this);
    m_noticeButton->setObjectName(QStringLiteral("homeNoticeButton"));
    m_noticeButton->setFlat(true);
    m_noticeButton->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none; border-radius: 6px; }"));
    m_noticeCaption = new QLabel(QStringLiteral("公告"), m_noticeButton);
    m_noticeCaption->setFont(RQFont::UIBoldFontOfSize(13));
    m_noticeCaption->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlueColor().name()));
    m_noticeCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_noticeTitle = new QLabel(m_noticeButton);
    m_noticeTitle->setObjectName(QStringLiteral("homeNoticeTitle"));
    m_noticeTitle->setFont(RQFont::UIFontOfSize(13));
    m_noticeTitle->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
    m_noticeTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_noticeButton, &QPushButton::clicked, this,
            [] { RQNotificationCenter::postNotificationName(QString::fromLatin1(kHomeNoteBtnClickNote)); });
    RQNotificationCenter::addObserver(this, &HomePageHeaderView::reloadNotices, QString::fromLatin1(kHomeViewReloadNote));
    reloadNotices();
}

void HomePageHeaderView::reloadNotices()
{
    const QList<UserNoticeData> &notices = UserMainPageData::share()->noticeList;
    const QString title = notices.isEmpty() ? QStringLiteral("暂无新公告") : notices.first().title;
    m_noticeTitle->setText(m_noticeTitle->fontMetrics().elidedText(title, Qt::ElideRight, qMax(0, m_noticeTitle->width())));
    m_noticeTitle->setToolTip(title);
}

QRect HomePageHeaderView::remindFrame() const
{
    return QRect(12, height() - 92, width() - 24, 30);
}

void HomePageHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_noticeButton->setGeometry(12, height() - 52, width() - 24, 40);
    m_noticeCaption->setGeometry(12, 0, 36, 40);
    m_noticeTitle->setGeometry(52, 0, m_noticeButton->width() - 64, 40);
    reloadNotices();
}

void HomePageHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, RQColor::navigationBarColor());
    band.setColorAt(1, RQColor::navigationBarLightColor());
    painter.fillRect(rect(), band);
}
