#pragma once

#include "BaseTableViewController.h"
#include "RQPersonHeadView.h"
#include "RQPersonSettingVCDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>

// "我的": the user's header, the rows that open the user's own pages and "退出账号". It also works
// signed out: the header then says "未登录" and the rows that need a user ask for the login first.
class RQMyCenterViewController : public BaseTableViewController, public RQPersonSettingVCDelegate
{
    Q_OBJECT
public:
    // Row kinds; 107 is the header.
    enum CellType : qint64 {
        PasswordManager = 100,
        ChangeDepartment = 101,
        BusinessCard = 102,
        ModuleManagement = 103,
        AppSetting = 104,
        NoticeCentre = 105,
        More = 106,
        PersonSetting = 107,
    };

    // Names in the screen registry of the pages the rows open.
    static inline const QString kChangeDepartScreen = QStringLiteral("RQChangeDepartViewController");
    static inline const QString kBusinessCardScreen = QStringLiteral("EnterpriseBusinessCardController");
    static inline const QString kModuleManagementScreen = QStringLiteral("ModuleManagementController");
    static inline const QString kAppSettingScreen = QStringLiteral("RQAppSettingViewController");
    static inline const QString kPersonSettingScreen = QStringLiteral("RQPersonSettingViewController");

    explicit RQMyCenterViewController(QWidget *parent = nullptr);
    ~RQMyCenterViewController() override;

    // Registers the personal centre and every page it leads to with the screen registry.
    static void registerScreen();

    static QString titleOfCellType(qint64 type);
    // Kinds that a signed-out user must sign in for.
    static bool cellTypeNeedsLogin(qint64 type);

    RQPersonHeadView *headView() const { return m_headView; }
    // The list, built when first read after each appearance.
    const QList<QList<qint64>> &sectionArray();
    qint64 cellTypeWithIndexPath(const RQIndexPath &indexPath);
    BaseViewController *viewControllerWithCellType(qint64 type);
    void openLoginViewControllerWithCellType(qint64 type);
    void headViewActionBtnClick();
    void footBtnClick();
    void reloadUI();
    // Sent by the personal settings page after a new photo was stored.
    void upLoadHeadImageSuccess() override;

    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void setupTableHeaderView();
    void setupTableFooterView();

    QPointer<RQPersonHeadView> m_headView;
    QList<QList<qint64>> m_sectionArray;
    bool m_sectionArrayBuilt = false;
};
