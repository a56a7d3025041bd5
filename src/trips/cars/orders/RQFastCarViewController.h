#pragma once

#include "RQDDCarViewController.h"

// The second version of "快车叫车": the same order and rows as the first form, in its own rows,
// with its own contact form; its "确定" opens the order information screen and sends nothing.
class RQFastCarViewController : public RQDDCarViewController
{
    Q_OBJECT
public:
    static inline const QString kFootCellName = QStringLiteral("RQFastCarFootCell");
    static inline const QString kCellName = QStringLiteral("RQFastCarCell");

    explicit RQFastCarViewController(QWidget *parent = nullptr);

    void confirmClick() override;

protected:
    void addBarItems() override {}
    BaseTableViewCell *makeRowCell(int row) override;
    RQDDCarFootCell *makeRemarkCell() override;
    RQDDContactController *makeContactForm() override;
};
