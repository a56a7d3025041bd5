#pragma once

#include "BaseTableViewController.h"
#include "RQBillFieldHost.h"
#include "RQTemplateEntity.h"

#include <QVariantMap>
#include <functional>

// The small server-defined form of a tax-out or sale column: the fields the server lists with
// their values, typed by the user and saved to the action the form names. Each field is seeded
// once from the form's values; what the user typed stays through redraws.
class RQTemplateEntityViewController : public BaseTableViewController, public RQBillFieldHost
{
    Q_OBJECT
public:
    explicit RQTemplateEntityViewController(QWidget *parent = nullptr);

    void setRequestUrl(const QString &requestUrl) { m_requestUrl = requestUrl; }
    void setInfoDict(const QVariantMap &info) { m_infoDict = info; }
    void setCallBack(std::function<void()> callBack) { m_callBack = std::move(callBack); }
    const RQTemplateEntity &templateEntity() const { return m_templateEntity; }
    // The form as the server sent it, fields seeded from its values.
    void setTemplateEntity(const RQTemplateEntity &entity);

    void requestTemplateEntityData();
    void saveTaxOutOrSellData();
    // The save request: the action and its parameters (query pairs, then every field's value);
    // none when the form names no acceptable action.
    std::optional<RQTemplateEntity::SaveAction> parsingAjaxAndParam() const;

    void billFieldDidChange(const BaseAreaRef &row, const QString &columnCode, QWidget *editedCell) override;
    void billFieldDidSelect(const BaseAreaRef &, const QString &) override {}

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    // A field's row: its name wrapped at 90 points in the 15-point font, with 20 to spare; 44 at least.
    static double rowHeightForFieldName(const QString &name);

protected:
    void viewDidLoad() override;

private:
    QString m_requestUrl;
    QVariantMap m_infoDict;
    std::function<void()> m_callBack;
    RQTemplateEntity m_templateEntity;
    // The fields as one row, so the field cells write into it.
    BaseAreaRef m_row;
    bool m_hasButton = false;
};
