#pragma once

#include "BaseTableViewCell.h"
#include "BaseTableViewController.h"
#include "RQDDCarFootCell.h"
#include "RQDDContactController.h"
#include "RQDDEntity.h"

#include <QPointer>

class MapPoi;
class PlaceholderTextView;

// "快车叫车": a form for calling a fast car at once, filled with the signed-in user as applicant
// and passenger and "即刻出发" as the time. The passenger comes from the contact form, the time
// from the bottom date picker, the two places from the car address picker. Its "确定" sends
// nothing. The bar button "新版" opens the second version of the form.
class RQDDCarViewController : public BaseTableViewController, public RQDDContactVCDelegate, public RQDDCarFootCellDelegate
{
    Q_OBJECT
public:
    enum Row { Proposer = 0, Passenger = 1, Time = 2, From = 3, To = 4, Price = 5, Remark = 6 };
    static constexpr int kRowCount = 7;
    static constexpr int kRemarkRow = Remark;
    static inline const QString kNewVersionTitle = QStringLiteral("新版");

    explicit RQDDCarViewController(QWidget *parent = nullptr);

    const RQDDEntity &entity() const { return m_entity; }
    void setEntity(const RQDDEntity &entity);
    // The row's title and content as the form shows them.
    static QString rowTitle(int row);
    QString rowContent(int row) const;
    // The remark's text view while its row shows.
    PlaceholderTextView *remarkView() const;
    RQDDCarFootCell *remarkCell() const { return m_remarkCell; }

    // Calling a car is not offered: the first form's button does nothing.
    virtual void confirmClick() {}

    void ddContactConfirmContactName(const QString &name, const QString &telNumber) override;
    void ddCarFootTextViewDidChange(RQDDCarFootCell *cell) override;
    // A place the car address picker handed back: pickup (0) or drop-off, in the city then in force.
    void mapViewDidSelectedWithMapPoi(quint64 selectedtype, const QString &selectedCity, const MapPoi &poi);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

public slots:
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;
    // The bar items of the form; the second version has none.
    virtual void addBarItems();
    virtual BaseTableViewCell *makeRowCell(int row);
    // A row of either version of the form, named and filled from the entity.
    template<class Cell>
    Cell *filledRowCell(int row) const;
    virtual RQDDCarFootCell *makeRemarkCell();
    virtual RQDDContactController *makeContactForm();
    static bool isRowInteractive(int row);

private:
    void openContactForm();
    void openTimePicker();
    void openAddressPicker(quint64 selectedtype);

    RQDDEntity m_entity;
    bool m_hasEntity = false;
    QPointer<RQDDCarFootCell> m_remarkCell;
};

template<class Cell>
Cell *RQDDCarViewController::filledRowCell(int row) const
{
    auto *cell = new Cell();
    cell->setObjectName(QStringLiteral("fastCarRow_%1").arg(row));
    cell->headTitleLabel()->setText(rowTitle(row));
    cell->contentLabel()->setText(rowContent(row));
    cell->rightImageView()->setVisible(isRowInteractive(row));
    if (!isRowInteractive(row))
        cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
    return cell;
}
