#pragma once

#include "BaseTableViewController.h"
#include "RQButtonsCellDelegate.h"
#include "RQPersonSettingEntity.h"

#include <QImage>
#include <QList>
#include <QPointer>

class AlertViewController;
class QrnActionSheet;
class QrnSelectDatePicker;
class RQCameraPickerController;
class RQPersonSettingVCDelegate;

// "个人设置": the signed-in user's photo, mobile number, e-mail address, names, nationality,
// birthday, gender and ID-card number, and the user's other identity documents. Single items
// open the edit page; nationality, birthday and gender change here and are sent at once.
class RQPersonSettingViewController : public BaseTableViewController, public RQButtonsCellDelegate
{
    Q_OBJECT
public:
    enum RowKind : quint64 {
        HeadImage = 2201,
        Phone = 2202,
        Email = 2203,
        ChineseName = 2204,
        FirstName = 2205,
        SecondName = 2206,
        Nationality = 2207,
        Birthday = 2208,
        Gender = 2209,
        IdCard = 2210,
        CertificateType = 2211,
        CertificateNumber = 2212,
        CertificateValidity = 2213,
        CertificatePlace = 2214,
        CertificateButtons = 2215,
    };

    static inline const QString kScreenName = QStringLiteral("RQPersonSettingViewController");
    // At most this many documents may be added from here.
    static constexpr int kMaxCertificates = 6;

    explicit RQPersonSettingViewController(QWidget *parent = nullptr);

    // Held weakly: told nothing once the delegate (a QObject) is gone.
    void setDelegate(RQPersonSettingVCDelegate *delegate);
    const RQPersonSettingEntity &dataSouce() const { return m_dataSouce; }
    const QList<QList<quint64>> &dataArray() const { return m_dataArray; }
    QImage selectIamge() const { return m_selectIamge; }
    // The value a row shows.
    QString valueOfRow(quint64 kind, int section) const;

    void initData();
    void reloadUIData();
    void requestCertificateDatas();
    void deleteCertificateWithIndex(int index);
    void showActionSheet();
    void photoSheetDidSelectIndex(qint64 index);
    // A photo taken or chosen: kept as "image.png" in Documents, shown and uploaded.
    void photoPicked(const QImage &image);
    // The nationality chooser's answer: both texts present change the nationality and send it.
    void applyNationality(const QString &code, const QString &name);
    void applyBirthday(const QDate &date);
    void applyGender(const QString &gender);
    void requestUpdateUserInfo();
    // Shows the picture and uploads it as the new photo.
    void handleImageDatas(const QImage &image);

    void buttonsCellClickButtonIsDelete(RQButtonsCell *cell, bool isDelete) override;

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
    void uploadPersonDataSuccess();
    void notificationTickOffUser();
    void openEditPage(qint64 type, const QString &title);
    void openNationalityChooser();
    void openBirthdayPicker();
    void openGenderSheet();
    void openAddCertificate();
    void showPhotoAlert(const QString &message);
    void uploadHeadImage(const QImage &image, const QString &sizeText);
    void linkHeadImage(const QString &fileCode, const QString &fileUrl, const QString &sizeText);

    RQPersonSettingVCDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    RQPersonSettingEntity m_dataSouce;
    QList<QList<quint64>> m_dataArray;
    QImage m_selectIamge;
    QPointer<QrnActionSheet> m_sheet;
    QPointer<QrnSelectDatePicker> m_datePicker;
    QPointer<RQCameraPickerController> m_camera;
};
