#pragma once

#include "BaseTableViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <functional>

class RQSearchHeadView;

// The data chooser of the template bill and the invoice fields: rows from an action the opener
// names, as a flat list, a tree walked level by level or multi-field rows, filtered as the user
// types; one row goes back to the opener, or a chosen set is sent by a confirm operation. Rows are
// the server's dictionaries as sent.
class RQBillDataChooseController : public BaseTableViewController
{
    Q_OBJECT
public:
    // Posted with the chosen row when a tree choice has no block (deeper levels).
    static inline const QString kMultiLevelvSelectNotification = QStringLiteral("kMultiLevelvSelectNotification");

    RQBillDataChooseController(QWidget *parent = nullptr);

    // The action the opener names; a server-named action outside the plain form is refused.
    void setRequestUrl(const QString &requestUrl) { m_requestUrl = requestUrl; }
    QVariantMap &infoDict() { return m_infoDict; }
    void setInfoDict(const QVariantMap &info) { m_infoDict = info; m_infoDictSet = true; }
    QVariantMap &postPara() { return m_postPara; }
    void setBlock(std::function<void(const QJsonObject &row)> block) { m_block = std::move(block); }
    void setMultiSelect(bool multi) { m_multiSelect = multi; }
    bool isMultiSelect() const { return m_multiSelect; }
    void setConfirmMethodString(const QString &method) { m_confirmMethodString = method; }
    void setCOL_CODE(const QString &code) { m_COL_CODE = code; }
    QString COL_CODE() const { return m_COL_CODE; }
    void setInvoiceId(const QString &id) { m_invoiceId = id; }
    void setAuthorizedPersonList(const QList<QPair<QString, QString>> &persons) { m_authorizedPersonList = persons; }
    // How a chosen person's id is written in "authorized_person" ("%1" bare; the invoice pool
    // writes "@(%1)"); the persons authorised before are keyed the same way.
    void setAuthorizedIdFormat(const QString &format) { m_authorizedIdFormat = format; }
    void setIsMultilevelMenu(bool tree) { m_isMultilevelMenu = tree; }
    bool isMultilevelMenu() const { return m_isMultilevelMenu; }
    void setShowLocalSearchView(bool show) { m_showLocalSearchView = show; }
    // A deeper level: the whole tree and the node whose children it lists.
    void setLocalLevel(const QJsonArray &tree, const QString &parentId, const QString &title);

    const QJsonArray &dataSource() const { return m_dataSource; }
    const QJsonArray &tempDataArray() const { return m_tempDataArray; }
    const QJsonArray &head() const { return m_head; }
    const QList<QJsonObject> &selectedArray() const { return m_selectedArray; }
    qint64 pageNum() const { return m_pageNum; }
    QString authorized_person() const { return m_authorizedPerson; }
    QString authorized_person_name() const { return m_authorizedPersonName; }
    RQSearchHeadView *searchHeadView() const { return m_searchHead; }

    void requestData();
    void makeSubjectLevelParentId(const QString &parentId, const QJsonArray &rows);
    bool hasLowerLevelIsORNotParentId(const QString &key) const;
    void searchTextDidChange(const QString &text);
    void searchDidEndEditing();
    void filterSearchText();
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void pressClickButton();
    void getAuthorizedPerson();
    void invoiceAuthorizationRequest();
    void sendInfoRequest();
    void selectRow(int row);
    // Timing of the pause before the chooser closes after "queryBillSend" (tests run it at 0).
    static void setDelayScale(double scale);
    // The clock of the once-a-second filter, in seconds (tests pin it); empty for the real one.
    static void setClock(std::function<double()> clock);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    bool isSelected(const QJsonObject &row) const;
    void toggle(const QJsonObject &row);
    void closeAllLevels();

    QString m_requestUrl;
    QVariantMap m_infoDict;
    bool m_infoDictSet = false;
    QVariantMap m_postPara;
    std::function<void(const QJsonObject &row)> m_block;
    bool m_multiSelect = false;
    QString m_confirmMethodString;
    QString m_COL_CODE;
    QString m_invoiceId;
    QList<QPair<QString, QString>> m_authorizedPersonList;   // id key (in m_authorizedIdFormat) and name, in order
    QString m_authorizedIdFormat = QStringLiteral("%1");
    bool m_isMultilevelMenu = true;
    bool m_showLocalSearchView = true;
    bool m_notRequestData = false;
    QString m_parentId;
    QString m_parentIdTitle;
    QJsonArray m_dataSource;
    QJsonArray m_tempDataArray;
    QJsonArray m_head;
    QList<QJsonObject> m_selectedArray;
    qint64 m_pageNum = 1;
    qint64 m_pageSize = 15;
    QString m_searchText;
    QString m_authorizedPerson;
    QString m_authorizedPersonName;
    RQSearchHeadView *m_searchHead = nullptr;
    quint64 m_requestSequence = 0;
};
