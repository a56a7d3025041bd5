#include "YbCycleScroll.h"

#include "RQHorizontalScrollView.h"
#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQPageControl.h"
#include "RQScreen.h"
#include "YbCycleScrollDelegate.h"

#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace {
constexpr int kCycleStepMs = 5000;
constexpr int kCycleTagBase = 1000;

// A picture name as the banner lists write it ("广告_1.png") is the application's picture.
// Not kept in the shared pixmap cache: a banner out of sight lets its pixels go.
QPixmap cyclePictureNamed(QString name)
{
    if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        name.chop(4);
    return QPixmap::fromImage(RQImage::imageNamed(name));
}
} // namespace

YbCycleScroll::YbCycleScroll(QWidget *parent) : QWidget(parent)
{
    setupViews();
}

YbCycleScroll::YbCycleScroll(const QRect &frame, const QStringList &imageItems, bool isAutoPlay, QWidget *parent)
    : QWidget(parent), m_containerArray(imageItems), m_isAutoPlay(isAutoPlay)
{
    setGeometry(frame);
    setupViews();
}

double YbCycleScroll::screenWidth()
{
    return RQScreen::mainScreenBounds().width();
}

void YbCycleScroll::setupViews()
{
    setObjectName(QStringLiteral("cycleScroll"));
    m_step = new QTimer(this);
    m_step->setSingleShot(true);
    connect(m_step, &QTimer::timeout, this, &YbCycleScroll::switchFocusImageItems);

    m_scrollView = new RQHorizontalScrollView(this);
    m_scrollView->setGeometry(rect());
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setDelegate(this);
    m_pageControl = new RQPageControl(this);
    m_pageControl->setGeometry(0, height() - 26, int(screenWidth()), 10);
    const qsizetype count = m_containerArray.size();
    m_pageControl->setNumberOfPages(int(count > 1 ? count - 2 : count));
    m_pageControl->setCurrentPage(0);
    initData(true);
    ignoreScrollerSection();
}

void YbCycleScroll::ignoreScrollerSection()
{
    for (int x : {0, width() - 30}) {
        auto *strip = new QWidget(this);
        strip->setObjectName(QStringLiteral("ignoreScrollerSection"));
        // Touches there stop here: the carousel neither scrolls nor taps.
        strip->setAttribute(Qt::WA_NoMousePropagation);
        strip->setGeometry(x, 0, 30, height());
        strip->show();
        strip->raise();
    }
}

void YbCycleScroll::initData(bool local)
{
    const double w = m_scrollView->width();
    const double h = m_scrollView->height();
    const qsizetype count = m_containerArray.size();
    m_scrollView->setContentSize(QSizeF(w * double(count), h));
    m_localPictures.clear();
    // The page in sight first: the carousel opens on the second entry when it wraps.
    const qsizetype shownFirst = count > 1 ? 1 : 0;
    for (qsizetype i = 0; i < count; ++i) {
        auto *view = new QLabel(m_scrollView->contentView());
        view->setObjectName(QStringLiteral("cycleImage%1").arg(i));
        view->setProperty("tag", qint64(kCycleTagBase + i));
        view->setScaledContents(true);
        view->setGeometry(int(std::lround(w * double(i))), 0, int(std::lround(w)), int(std::lround(h)));
        // Drawing every picture before the first frame doubled the launch, and each picture
        // drawn holds its pixels (about 0.6 MB): only the one in sight is drawn now, the others
        // as they come into sight, and a picture that slides out of sight is let go.
        if (local) {
            if (i == shownFirst)
                view->setPixmap(cyclePictureNamed(m_containerArray.at(i)));
            m_localPictures.append({view, m_containerArray.at(i)});
        } else
            RQImageLoader::setImageURL(view, QUrl(m_containerArray.at(i)), m_placeholder);
        view->show();
    }
    if (count > 1) {
        m_scrollView->setContentOffset(screenWidth(), false);
        if (m_isAutoPlay)
            scheduleStep();
    }
}

void YbCycleScroll::drawPicturesInSight()
{
    const double left = m_scrollView->contentOffsetX();
    const double right = left + m_scrollView->width();
    for (const auto &[view, name] : std::as_const(m_localPictures)) {
        if (!view)
            continue;
        const bool inSight = view->x() < right && view->x() + view->width() > left;
        if (inSight && view->pixmap().isNull())
            view->setPixmap(cyclePictureNamed(name));
        else if (!inSight && !view->pixmap().isNull())
            view->clear();
    }
}

void YbCycleScroll::setUrlImages(const QStringList &urls)
{
    m_containerArray = urls;
    for (QWidget *child : m_scrollView->contentView()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    // The dots follow the new entries.
    const qsizetype count = urls.size();
    m_pageControl->setNumberOfPages(int(count > 1 ? count - 2 : count));
    initData(false);
}

QWidget *YbCycleScroll::imageViewAt(int position) const
{
    for (QWidget *child : m_scrollView->contentView()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->property("tag").toLongLong() == kCycleTagBase + position)
            return child;
    }
    return nullptr;
}

bool YbCycleScroll::isAutoPlayPending() const
{
    return m_step->isActive();
}

int YbCycleScroll::autoPlayIntervalMs() const
{
    return m_step->interval();
}

void YbCycleScroll::scheduleStep()
{
    // One pending step at a time, re-armed after each.
    m_step->start(kCycleStepMs);
}

void YbCycleScroll::switchFocusImageItems()
{
    m_step->stop();
    const double sw = screenWidth();
    const double target = std::trunc((m_scrollView->contentOffsetX() + m_scrollView->width()) / sw) * sw;
    moveToTargetPosition(target);
    if (m_containerArray.size() >= 2 && m_isAutoPlay)
        scheduleStep();
}

void YbCycleScroll::moveToTargetPosition(double x)
{
    m_scrollView->setContentOffset(x, true);
}

void YbCycleScroll::scrollViewDidScroll(RQHorizontalScrollView *scrollView)
{
    // A page coming into sight has its picture, also before the carousel's first frame (under
    // a lock screen, say): no page slides in empty.
    if (!m_localPictures.isEmpty())
        drawPicturesInSight();
    const double sw = screenWidth();
    const qsizetype count = m_containerArray.size();
    if (count > 2) {
        const double x = scrollView->contentOffsetX();
        if (x >= sw * double(count - 1))
            scrollView->setContentOffset(sw, false);
        else if (x <= 0)
            scrollView->setContentOffset(sw * double(count - 2), false);
    }
    const int page = int(std::trunc((scrollView->contentOffsetX() + sw / 2) / sw));
    int dot = page;
    if (count > 1) {
        const int dots = m_pageControl->numberOfPages();
        dot = page - 1;
        if (dot >= dots)
            dot = 0;
        if (page <= 0)
            dot = dots - 1;
    }
    m_pageControl->setCurrentPage(dot);
}

void YbCycleScroll::scrollViewWillEndDragging(RQHorizontalScrollView *scrollView, double velocity, double *targetOffsetX)
{
    if (velocity == 0 && targetOffsetX)
        *targetOffsetX = scrollView->contentOffsetX();
}

void YbCycleScroll::scrollViewDidEndDragging(RQHorizontalScrollView *scrollView, bool willDecelerate)
{
    if (willDecelerate)
        return;
    const double sw = screenWidth();
    moveToTargetPosition(std::trunc((scrollView->contentOffsetX() + scrollView->width()) / sw) * sw);
}

void YbCycleScroll::scrollViewDidTap(RQHorizontalScrollView *scrollView, const QPointF &)
{
    const qint64 position = qint64(std::trunc(scrollView->contentOffsetX() / std::max(1, scrollView->width())));
    if (position < 0 || position >= m_containerArray.size() || !m_delegate)
        return;
    m_delegate->didScrollSelect(position);
    m_delegate->didScrollSelectSelectView(position, imageViewAt(int(position)));
}

void YbCycleScroll::scrollToIndex(int index)
{
    const qsizetype count = m_containerArray.size();
    if (count >= 2) {
        if (index >= count - 2 || index < 0)
            index = int(count - 3);
        m_scrollView->setContentOffset(screenWidth() * double(index + 1), true);
    } else {
        m_scrollView->setContentOffset(0, true);
    }
    scrollViewDidScroll(m_scrollView);
}

#include "moc_YbCycleScroll.cpp"
