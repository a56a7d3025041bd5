#include "RQRequestTestVC.h"

#include "BaseNavigationController.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"

#include <QPushButton>
#include <QVariantMap>

namespace {
constexpr int kRequestTestButtonHeight = 44;
constexpr int kRequestTestMargin = 15;
} // namespace

void RQRequestTestVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setObjectName(QStringLiteral("RQRequestTestVC"));
    int y = kRequestTestMargin;
    QPushButton *button = addButton(QStringLiteral("changyongButton"), QStringLiteral("常用联系人"), y);
    connect(button, &QPushButton::clicked, this, [this, button] { changyong(button); });
    button = addButton(QStringLiteral("mohuchaxunButton"), QStringLiteral("模糊查询"), y += kRequestTestButtonHeight + kRequestTestMargin);
    connect(button, &QPushButton::clicked, this, [this, button] { mohuchaxun(button); });
    button = addButton(QStringLiteral("zuchechexingchaxunButton"), QStringLiteral("租车车型查询"),
                       y += kRequestTestButtonHeight + kRequestTestMargin);
    connect(button, &QPushButton::clicked, this, [this, button] { zuchechexingchaxun(button); });
    button = addButton(QStringLiteral("addchangyongrenButton"), QStringLiteral("添加常用人"),
                       y += kRequestTestButtonHeight + kRequestTestMargin);
    connect(button, &QPushButton::clicked, this, [this, button] { addchangyongren(button); });
}

QPushButton *RQRequestTestVC::addButton(const QString &name, const QString &title, int y)
{
    auto *button = new QPushButton(title, this);
    button->setObjectName(name);
    button->setFont(RQFont::systemFontOfSize(15));
    button->setGeometry(kRequestTestMargin, y, 375 - 2 * kRequestTestMargin, kRequestTestButtonHeight);
    button->show();
    return button;
}

QPushButton *RQRequestTestVC::buttonWithName(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void RQRequestTestVC::changyong(QObject *)
{
    // No "passengerArray": nobody is preselected.
    pushScreen(kChooseContact, {{QStringLiteral("maxSelectedCount"), 5}, {QStringLiteral("chooseType"), 0}});
}

void RQRequestTestVC::mohuchaxun(QObject *)
{
    pushScreen(kDimDepartment, {});
}

void RQRequestTestVC::zuchechexingchaxun(QObject *) {}

void RQRequestTestVC::addchangyongren(QObject *) {}

void RQRequestTestVC::pushScreen(const QString &name, const QVariantMap &arguments)
{
    // Screens of later parts of the application exist only once they register themselves.
    RQScreenRegistry::pushScreen(navigationController(), name, arguments);
}

#include "moc_RQRequestTestVC.cpp"
