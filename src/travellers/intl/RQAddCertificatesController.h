#pragma once

#include "BaseTableViewController.h"
#include "RQCertificateEntity.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class RQAddCertificatesControllerDelegate;

// "添加证件": type, number, expiry date and issuing place of one document, for an international
// contact or (with isPersonCenter) for the signed-in user.
class RQAddCertificatesController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQAddCertificatesController");

    // The owner contact's id; empty for a document of the signed-in user.
    explicit RQAddCertificatesController(const QString &interContactId, QWidget *parent = nullptr);
    // Other features open it by name with "interContactId", "isPersonCenter", "type" and a
    // std::function<void()> under "successBlock", called after a document was saved.
    static void registerScreen();
    void setSuccessBlock(std::function<void()> block) { m_successBlock = std::move(block); }

    void setAddType(qint64 addType) { m_addType = addType; }
    void setIsPersonCenter(bool personCenter) { m_isPersonCenter = personCenter; }
    void setType(qint64 type) { m_type = type; }
    void setDelegate(RQAddCertificatesControllerDelegate *delegate, QObject *guard);
    // Where a document saved right after a new traveller returns to (the contacts list).
    void setReturnScreen(BaseViewController *screen) { m_returnScreen = screen; }

    const RQCertificateEntity &dataEntity() const { return m_dataEntity; }
    int rowCount() const { return m_type == 2 ? 2 : 4; }
    QLineEdit *fieldOfRow(int row) const;

    // The type sheet's items for the form type, and the code of item i.
    static QStringList typeItems(qint64 formType);
    static QString typeCodeOfItem(qint64 formType, qint64 index);
    // The first failing check (train forms skip the expiry date and place), else empty.
    static QString checkMessage(const RQCertificateEntity &document, qint64 formType);

    void chooseTypeItem(qint64 index);
    void chooseValidityDate(const QDate &date);
    void saveCertificate();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void storeNumber();

    RQCertificateEntity m_dataEntity;
    qint64 m_addType = 0;
    bool m_isPersonCenter = false;
    qint64 m_type = 0;
    bool m_saving = false;
    RQAddCertificatesControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
    QPointer<BaseViewController> m_returnScreen;
    std::function<void()> m_successBlock;
};
