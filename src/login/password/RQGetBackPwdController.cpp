#include "RQGetBackPwdController.h"

#include "RQGetBackPwdViewController.h"

RQGetBackPwdController::RQGetBackPwdController(QWidget *parent) : SegmentViewController(parent)
{
    setObjectName(QStringLiteral("getBackPassword"));
}

RQGetBackPwdController *RQGetBackPwdController::segmentGetBackPwdController()
{
    auto *container = new RQGetBackPwdController();
    container->setTitle(QStringLiteral("找回密码"));
    container->setViewControllers({new RQGetBackPwdViewController(RQGetBackPwdViewController::GetBackByEmail),
                                   new RQGetBackPwdViewController(RQGetBackPwdViewController::GetBackByPhone)});
    return container;
}

RQGetBackPwdViewController *RQGetBackPwdController::emailPage() const
{
    const QList<BaseViewController *> pages = viewControllers();
    return pages.isEmpty() ? nullptr : qobject_cast<RQGetBackPwdViewController *>(pages.first());
}

RQGetBackPwdViewController *RQGetBackPwdController::phonePage() const
{
    const QList<BaseViewController *> pages = viewControllers();
    return pages.size() < 2 ? nullptr : qobject_cast<RQGetBackPwdViewController *>(pages.at(1));
}

#include "moc_RQGetBackPwdController.cpp"
