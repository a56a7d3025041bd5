#include "YbIntroductView.h"

#include "RQImage.h"
#include "RQUserDefaults.h"

#include <QApplication>
#include <memory>

namespace {
// Keeps the object of the last owner presentation alive while its pager refers to it.
std::unique_ptr<YbIntroductView> g_current;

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
        list.append({RQImage::imageNamed(name), 0});
    }
    return list;
}

QWidget *YbIntroductView::keyWindow()
{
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
    const QRect frame = backgroundView ? backgroundView->rect() : QRect(QPoint(0, 0), QSize(375, 667));
    auto *pager = new RQIntroPagerView(frame, pages(4));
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
