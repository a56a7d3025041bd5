#include "YbIntroductView.h"

#include "RQAlertAnimation.h"
#include "RQBaseButton.h"
#include "RQButtonFactory.h"
#include "RQPagingScrollView.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQUserDefaults.h"
#include "RQViewTween.h"
#include "YbGuideItemView.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <cmath>
#include <utility>
#include <memory>

namespace {
// Keeps the object of the last owner presentation alive while its pager refers to it.
std::unique_ptr<YbIntroductView> g_current;

double screenWidth()
{
    return RQScreen::mainScreenBounds().width();
}

double screenHeight()
{
    return RQScreen::mainScreenBounds().height();
}

// A fully transparent button takes no touches, as on the phone.
void setButtonOpacity(QWidget *button, double opacity)
{
    if (!button)
        return;
    RQAlertAnimation::fade(button, opacity, opacity, 0);
    button->setAttribute(Qt::WA_TransparentForMouseEvents, opacity < 0.01);
}

void endTextEditing()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}
} // namespace

YbIntroductView::YbIntroductView() = default;

QString YbIntroductView::imageNameForPage(int page)
{
    return QStringLiteral("intro_%1_%2.png").arg(QStringLiteral("5")).arg(page);
}

QList<RQIntroPagerView::Page> YbIntroductView::pages(int count)
{
    QList<RQIntroPagerView::Page> list;
    for (int page = 1; page <= count; ++page) {
        QString name = imageNameForPage(page);
        name.chop(4); // our pictures are drawn as SVG under the same name
        list.append({QImage(), 0, name});
    }
    return list;
}

QWidget *YbIntroductView::keyWindow()
{
    // The application's own window first: another window may be the active one (a notice
    // shown before the window came), and the intro must cover the application.
    if (QWidget *main = RQProgressHUB::mainWindow(); main && main->isVisible())
        return main;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->isWindow() && !top->inherits("QMenu"))
            return top;
    }
    return nullptr;
}

RQIntroPagerView *YbIntroductView::showWithCompelteBlock(std::function<void()> block)
{
    endTextEditing();
    QWidget *window = keyWindow();
    const QRect frame = window ? window->rect() : QRect(QPoint(0, 0), QSize(375, 667));
    auto *pager = new RQIntroPagerView(frame, pages(3));
    pager->setCompletion(std::move(block));
    pager->showInView(window, 0);
    return pager;
}

RQIntroPagerView *YbIntroductView::showInView(QWidget *view, std::function<void()> block)
{
    endTextEditing();
    auto object = std::make_unique<YbIntroductView>();
    object->backgroundView = view;
    object->completeBlock = std::move(block);
    // The pager of a replaced object must not reach it once it is gone.
    if (g_current && g_current->backgroundView) {
        for (RQIntroPagerView *pager : g_current->backgroundView->findChildren<RQIntroPagerView *>()) {
            if (pager->delegate() == g_current.get())
                pager->setDelegate(nullptr, nullptr);
        }
    }
    g_current = std::move(object);
    return g_current->addIntroduceImage();
}

YbIntroductView *YbIntroductView::current()
{
    return g_current.get();
}

RQIntroPagerView *YbIntroductView::addIntroduceImage()
{
    // The main screen's bounds, whatever the owner's view measures.
    auto *pager = new RQIntroPagerView(RQScreen::mainScreenBounds().toRect(), pages(4));
    pager->setDelegate(this, this);
    pager->setCompletion(completeBlock);
    pager->showInView(backgroundView, 0);
    return pager;
}

void YbIntroductView::introDidFinish(RQIntroPagerView *pager)
{
    pager->setDelegate(nullptr, nullptr);
    RQUserDefaults::setIsFirstLaunched(false);
}

void YbIntroductView::InitControl()
{
    if (!backgroundView || scrollView)
        return;
    const double W = screenWidth();
    const double H = screenHeight();
    const QStringList backgrounds = {QStringLiteral("Guide1"), QStringLiteral("Guide2"), QStringLiteral("Guide3")};

    const QRect bounds = backgroundView->rect();
    auto *view = new RQPagingScrollView(bounds, backgroundView);
    view->setContentSize(QSizeF(3.0 * bounds.width(), bounds.height()));
    view->setPagingEnabled(true);
    view->setShowsHorizontalScrollIndicator(false);
    view->setDelegate(this, this);
    scrollView = view;
    InitControlView(view, backgrounds);
    view->show();

    InitScrollViewChildView({QStringLiteral("GuideBg1"), QStringLiteral("GuideFlighs"), QStringLiteral("GuideTrains"),
                             QStringLiteral("GuideHotels"), QStringLiteral("GuideCar")},
                            {QRectF(0, 0.321 * W, 0, 0), QRectF(0.468 * W, 0.234 * W, 0, 150),
                             QRectF(0.75 * W, 0.562 * W, 200, 0), QRectF(0.187 * W, 0.75 * W, -300, 0),
                             QRectF(0.5 * W, 0.921 * W, 0, -200)},
                            QStringLiteral("0"));
    const QString check = QStringLiteral("GuideCheckmark");
    InitScrollViewChildView({check, check, check, check, QStringLiteral("GuideBg2")},
                            {QRectF(0.515 * W, 0.359 * W, 0, 0), QRectF(0.771 * W, 0.5 * W, 0, 0),
                             QRectF(0.575 * W, 0.64 * W, 0, 0), QRectF(0.825 * W, 0.812 * W, 0, 0),
                             QRectF(0, 0.321 * W, 0, 0)},
                            QStringLiteral("1"));
    InitScrollViewChildView({QStringLiteral("GuideBg3"), QStringLiteral("Guide3-2"), QStringLiteral("Guide3-1"),
                             QStringLiteral("Guide3-3")},
                            {QRectF(0, 0.321 * W, 0, 0), QRectF(0.562 * W, 0.375 * W, 0, 0),
                             QRectF(0.406 * W, 0.609 * W, 0, 0), QRectF(0.812 * W, 0.643 * W, 0, 0)},
                            QStringLiteral("2"));

    RQBaseButton *button = RQButtonFactory::buttonWithImageAndTitle(QStringLiteral("Guide3-Btn"), QStringLiteral("马上使用"));
    button->setObjectName(QStringLiteral("startUpBtn"));
    button->setParent(backgroundView);
    button->setGeometry(qRound((W - 150) / 2), qRound(H - 60), 150, 40);
    setButtonOpacity(button, 0);
    QObject::connect(button, &QAbstractButton::clicked, this, [this, button] { pressStartUpButton(button); });
    button->show();
    button->raise();
    startUpBtn = button;
}

void YbIntroductView::InitControlView(RQPagingScrollView *view, const QStringList &contentArray)
{
    if (!view)
        return;
    for (qsizetype i = 0; i < contentArray.size(); ++i) {
        auto *page = new BaseImageView(view->contentView());
        page->setObjectName(contentArray.at(i));
        page->setImageName(contentArray.at(i));
        page->setGeometry(int(i) * view->width(), 0, view->width(), view->height());
        page->show();
    }
}

void YbIntroductView::InitScrollViewChildView(const QStringList &imageNames, const QList<QRectF> &frames,
                                              const QString &guiedKey)
{
    if (!backgroundView)
        return;
    GuidePage page = guideDic.value(guiedKey);
    const qsizetype count = qMin(imageNames.size(), frames.size());
    const qsizetype centred = (guiedKey == QStringLiteral("0") || guiedKey == QStringLiteral("2")) ? 0 : count - 1;
    for (qsizetype i = 0; i < count; ++i) {
        const QRectF &frame = frames.at(i);
        auto *item = new YbGuideItemView(imageNames.at(i), backgroundView);
        const double x = i == centred ? (screenWidth() - item->width()) / 2 : frame.x();
        item->setFrameOrigin(QPoint(qRound(x), qRound(frame.y())));
        item->setOpacity(0);
        item->show();
        page.array.append(item);
        page.transForm.append(QSizeF(frame.width(), frame.height()));
    }
    page.frameArray = frames.mid(0, count);
    guideDic.insert(guiedKey, page);
}

void YbIntroductView::InitAnimation()
{
    const GuidePage page = guideDic.value(QStringLiteral("0"));
    Animation(page.array, page.transForm);
}

void YbIntroductView::Animation(const QList<QPointer<YbGuideItemView>> &items, const QList<QSizeF> &transFormAry)
{
    const qsizetype count = qMin(items.size(), transFormAry.size());
    QList<QPointer<YbGuideItemView>> moving;
    QList<QPointF> starts;
    for (qsizetype i = 0; i < count; ++i) {
        if (!items.at(i))
            continue;
        const QPointF start(transFormAry.at(i).width(), -transFormAry.at(i).height());
        items.at(i)->setOpacity(0);
        items.at(i)->setTranslation(start);
        moving.append(items.at(i));
        starts.append(start);
    }
    track(RQViewTween::animate(this, 0.7, [moving, starts](double t) {
        for (qsizetype i = 0; i < moving.size(); ++i) {
            if (!moving.at(i))
                continue;
            moving.at(i)->setOpacity(t);
            moving.at(i)->setTranslation(starts.at(i) * (1 - t));
        }
    }));
}

void YbIntroductView::scrollViewDidScroll(RQPagingScrollView *view)
{
    if (!view || m_guideEnded)
        return;
    // What a scroll sets wins over any picture still on its way.
    stopGuideAnimations();
    const double W = screenWidth();
    const double x = view->contentOffsetX();
    const int page = int(std::trunc(x / W));
    if (page == 0) {
        const double p = x / W;
        const GuidePage first = guideDic.value(QStringLiteral("0"));
        const qsizetype count = qMin(first.array.size(), first.transForm.size());
        for (qsizetype i = 0; i < count; ++i) {
            YbGuideItemView *item = first.array.at(i);
            if (!item)
                continue;
            const QSizeF exit = first.transForm.at(i);
            item->setOpacity(1 - p);
            item->setTranslation(QPointF(exit.width() != 0 ? x * exit.width() / W : 0,
                                         exit.height() != 0 ? -x * exit.height() / W : 0));
        }
    }
    for (YbGuideItemView *item : guideDic.value(QStringLiteral("1")).array) {
        if (item)
            item->setOpacity(0);
    }
    const GuidePage third = guideDic.value(QStringLiteral("2"));
    for (qsizetype i = 0; i < third.array.size(); ++i) {
        YbGuideItemView *item = third.array.at(i);
        if (!item)
            continue;
        item->setOpacity(0);
        if (i > 0 && i < third.frameArray.size())
            item->setFrameOrigin(third.frameArray.at(i).topLeft().toPoint());
    }
}

void YbIntroductView::scrollViewDidEndDecelerating(RQPagingScrollView *view)
{
    if (!view || m_guideEnded)
        return;
    const double W = screenWidth();
    const int page = int(std::trunc(std::trunc(view->contentOffsetX()) / W));
    if (page == 1) {
        // The check marks fade in one after another, the page's picture comes last.
        const QList<QPointer<YbGuideItemView>> items = guideDic.value(QStringLiteral("1")).array;
        if (items.isEmpty())
            return;
        auto chain = std::make_shared<std::function<void(qsizetype)>>();
        std::weak_ptr<std::function<void(qsizetype)>> weakChain = chain;
        QPointer<YbIntroductView> guard(this);
        // Each running step holds the chain; nothing holds it once the chain ends or stops.
        *chain = [guard, items, weakChain](qsizetype i) {
            const auto next = weakChain.lock();
            if (!guard || !next)
                return;
            if (i == items.size() - 1) {
                if (items.at(i))
                    items.at(i)->setOpacity(1);
                return;
            }
            QPointer<YbGuideItemView> item = items.at(i);
            const double from = item ? item->opacity() : 0;
            guard->track(RQViewTween::animate(
                guard, 0.1, [item, from](double t) { if (item) item->setOpacity(RQViewTween::mix(from, 1, t)); },
                [next, i] { (*next)(i + 1); }));
        };
        (*chain)(0);
    } else if (page == 2) {
        const GuidePage third = guideDic.value(QStringLiteral("2"));
        if (third.array.size() < 4)
            return;
        const QPointF targets[] = {{0.406 * W, 0.218 * W}, {0.218 * W, 0.453 * W}, {0.656 * W, 0.487 * W}};
        const double seconds[] = {1.0, 1.5, 1.5};
        QPointer<YbIntroductView> guard(this);
        for (int k = 0; k < 3; ++k) {
            QPointer<YbGuideItemView> item = third.array.at(k + 1);
            if (!item)
                continue;
            const QPointF from = item->frameOrigin();
            const double fromOpacity = item->opacity();
            const QPointF to = targets[k];
            std::function<void()> done;
            if (k == 2) {
                QPointer<YbGuideItemView> background = third.array.at(0);
                done = [guard, background] {
                    if (background)
                        background->setOpacity(1);
                    if (guard)
                        setButtonOpacity(guard->startUpBtn, 1);
                };
            }
            track(RQViewTween::animate(
                this, seconds[k],
                [item, from, to, fromOpacity](double t) {
                    if (!item)
                        return;
                    item->setOpacity(RQViewTween::mix(fromOpacity, 1, t));
                    item->setFrameOrigin(QPointF(RQViewTween::mix(from.x(), to.x(), t),
                                                 RQViewTween::mix(from.y(), to.y(), t))
                                             .toPoint());
                },
                done));
        }
    }
}

void YbIntroductView::pressStartUpButton(QObject *)
{
    if (m_guideEnded)
        return;
    m_guideEnded = true;
    RQUserDefaults::setIsFirstLaunched(false);
    stopGuideAnimations();
    for (YbGuideItemView *item : guideDic.value(QStringLiteral("2")).array) {
        if (item)
            item->setOpacity(0);
    }
    if (startUpBtn) {
        startUpBtn->hide();
        startUpBtn->deleteLater();
    }
    for (const GuidePage &page : std::as_const(guideDic)) {
        for (YbGuideItemView *item : page.array) {
            if (!item)
                continue;
            item->hide();
            item->deleteLater();
        }
    }
    QPointer<RQPagingScrollView> view = scrollView;
    if (!view)
        return;
    auto *effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(1);
    view->setGraphicsEffect(effect);
    QPointer<QGraphicsOpacityEffect> fade(effect);
    RQViewTween::animate(
        view, 1.0,
        [view, fade](double t) {
            if (view)
                view->setZoom(RQViewTween::mix(1, 1.5, t));
            if (fade)
                fade->setOpacity(1 - t);
        },
        [view] {
            if (!view)
                return;
            view->hide();
            view->deleteLater();
        });
}

double YbIntroductView::startUpButtonOpacity() const
{
    if (!startUpBtn)
        return 0;
    return RQAlertAnimation::opacity(startUpBtn);
}

void YbIntroductView::track(QVariantAnimation *animation)
{
    if (!animation)
        return;
    m_guideAnimations.removeAll(nullptr);
    m_guideAnimations.append(animation);
}

void YbIntroductView::stopGuideAnimations()
{
    // A picture on its way is put where it was going, and what its animation does when it ends
    // runs all the same (the check marks' chain, the start button after the fly-in); what the
    // scroll then sets wins. A completion may start the next animation of a chain: it ends too.
    while (!m_guideAnimations.isEmpty()) {
        const QList<QPointer<QVariantAnimation>> running = std::exchange(m_guideAnimations, {});
        for (QVariantAnimation *animation : running) {
            if (!animation)
                continue;
            if (animation->state() != QAbstractAnimation::Stopped)
                animation->setCurrentTime(animation->totalDuration());
            animation->stop();
            animation->deleteLater();
        }
    }
}

#include "moc_YbIntroductView.cpp"
