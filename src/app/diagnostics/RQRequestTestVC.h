#pragma once

#include "BaseViewController.h"

#include <QPointer>

class QPushButton;

// A developers' screen that opens screens of other parts of the application to try them: the
// contact chooser and the budget-department picker. A screen that is not part of this build
// opens nothing and says so.
class RQRequestTestVC : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString kChooseContact = QStringLiteral("RQChooseContactViewController");
    static inline const QString kDimDepartment = QStringLiteral("RQDimDepartmentViewController");

    using BaseViewController::BaseViewController;

    // The contact chooser: no preselected travellers, at most 5, chooser type 0.
    void changyong(QObject *sender);
    // A new budget-department picker.
    void mohuchaxun(QObject *sender);
    void zuchechexingchaxun(QObject *sender);
    void addchangyongren(QObject *sender);

    QPushButton *buttonWithName(const QString &objectName) const;

protected:
    void viewDidLoad() override;

private:
    void pushScreen(const QString &name, const QVariantMap &arguments);
    QPushButton *addButton(const QString &name, const QString &title, int y);
};
