#pragma once

#include "SWTableViewCell.h"
#include "SideTableViewCellDelegate.h"

// A swipe row with right buttons that reports a pressed button twice: by index, as every swipe
// row does, and by the button itself to its side delegate, which reads the button's action code.
// The base of the trip-node rows and the my-invoices rows.
class SideTableViewCell : public SWTableViewCell
{
    Q_OBJECT
public:
    // A row of class T as its layout builds it (T's constructor passes LayoutResource on), given
    // its list and right buttons.
    template<class T>
    static T *xibWithReuseIdentifier(const QString &reuseIdentifier, RQTableView *tableView,
                                     const QList<RQBaseButton *> &rightUtilityButtons)
    {
        return SWTableViewCell::xibWithStyle<T>(reuseIdentifier, tableView, {}, rightUtilityButtons);
    }

    SideTableViewCellDelegate *sideDelegate() const { return m_sideDelegate; }
    // One call sets both: the row's delegate and the side delegate.
    void setSideDelegate(SideTableViewCellDelegate *delegate);

    void rightUtilityButtonHandler(RQBaseButton *button) override;

protected:
    explicit SideTableViewCell(LayoutResource resource, QWidget *parent = nullptr);

private:
    SideTableViewCellDelegate *m_sideDelegate = nullptr;
};
