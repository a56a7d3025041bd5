#pragma once

#include "BaseTableViewCell.h"
#include "RQAreaViewModel.h"

#include <QList>
#include <QPointer>
#include <memory>

class RQAreaTableViewCellDelegate;
class RQBillFieldHost;

// One row of a repeatable bill area (a detail, payment or sharing line): the row's fields one
// under the other, then its invoice toggle, its delete, add and share buttons and its
// over-standard mark. The cell is
// exactly as tall as its view model says and does not scroll.
class RQAreaTableViewCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQAreaTableViewCell(QWidget *parent = nullptr);

    void setDataSource(const std::shared_ptr<RQAreaViewModel> &model);
    std::shared_ptr<RQAreaViewModel> dataSource() const { return m_model; }
    void setDelegate(RQAreaTableViewCellDelegate *delegate) { m_delegate = delegate; }
    void setFieldHost(RQBillFieldHost *host) { m_fieldHost = host; }
    // The rows inside, fields first.
    QList<BaseTableViewCell *> innerCells() const;

    void deleteButton();
    void addButton();
    void shareButton();
    // The invoice toggle line: shows or hides the row's invoice fields.
    void toggleInvoice();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    // What decides which inner cells the row needs; values aside.
    QString makeUpKey() const;
    // Shows the model's row in the inner cells there are; false when they do not fit it.
    bool refill();
    void fillExtra(BaseTableViewCell *cell, const RQColumnViewModel &extra);
    void layoutInner();

    std::shared_ptr<RQAreaViewModel> m_model;
    RQAreaTableViewCellDelegate *m_delegate = nullptr;
    RQBillFieldHost *m_fieldHost = nullptr;
    QList<QPointer<BaseTableViewCell>> m_inner;
    QList<double> m_heights;
    QString m_makeUp;
};
