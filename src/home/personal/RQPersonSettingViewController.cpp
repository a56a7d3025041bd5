#include "RQPersonSettingViewController.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "GroupImageView.h"
#include "ImageEntity.h"
#include "QrnActionSheet.h"
#include "QrnSelectDatePicker.h"
#include "RQAccountRequest.h"
#include "RQAddCertificatesController.h"
#include "RQButtonsCell.h"
#include "RQCertificateEntityListRequest.h"
#include "RQColor.h"
#include "RQEditPersonDataController.h"
#include "RQHTTPManager.h"
#include "RQHTTPRequest.h"
#include "RQCameraFeed.h"
#include "RQCameraPickerController.h"
#include "RQHeadPhotoPicker.h"
#include "RQIndexPath.h"
#include "RQLinkOpener.h"
#include "RQNationalityController.h"
#include "RQScreenRegistry.h"
#include "RQNotificationCenter.h"
#include "RQPersonImgCell.h"
#include "RQPersonSettingCell.h"
#include "RQPersonSettingVCDelegate.h"
#include "RQProgressHUB.h"
#include "RQSectionView.h"
#include "RQTableView.h"
#include "TVXSingleEntity.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"

#include <QBuffer>
#include <QDir>
#include <QJsonValue>
#include <QLabel>
#include <QPointer>
#include <QTemporaryFile>
#include <memory>

namespace {

const QList<quint64> kPersonFirstSection = {
    RQPersonSettingViewController::HeadImage,   RQPersonSettingViewController::Phone,
    RQPersonSettingViewController::Email,       RQPersonSettingViewController::ChineseName,
    RQPersonSettingViewController::FirstName,   RQPersonSettingViewController::SecondName,
    RQPersonSettingViewController::Nationality, RQPersonSettingViewController::Birthday,
    RQPersonSettingViewController::Gender,      RQPersonSettingViewController::IdCard,
};

const QList<quint64> kPersonCertificateSection = {
    RQPersonSettingViewController::CertificateType, RQPersonSettingViewController::CertificateNumber,
    RQPersonSettingViewController::CertificateValidity, RQPersonSettingViewController::CertificatePlace,
    RQPersonSettingViewController::CertificateButtons,
};

QByteArray jpegBytesOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return bytes;
}

} // namespace

RQPersonSettingViewController::RQPersonSettingViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("personSetting"));
}

void RQPersonSettingViewController::setDelegate(RQPersonSettingVCDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

void RQPersonSettingViewController::viewDidLoad()
{
    setTableViewStyle(1);
    BaseTableViewController::viewDidLoad();
    initData();
    setTitle(QStringLiteral("个人设置"));
    setResignFirstResponderWhenTap(true);
    setNeedCellLastLineOnPlainTableView(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    auto *footer = new QWidget();
    footer->resize(width() > 0 ? width() : 375, 50);
    tableView()->setTableFooterView(footer);
    RQNotificationCenter::addObserver(this, &RQPersonSettingViewController::notificationTickOffUser,
                                      QStringLiteral("kNotificationKeyLoginOut"));
    RQNotificationCenter::addObserver(this, &RQPersonSettingViewController::uploadPersonDataSuccess,
                                      QString::fromLatin1(RQEditPersonDataController::kUploadDataSuccessNote));
    RQNotificationCenter::addObserver(this, &RQPersonSettingViewController::uploadPersonDataSuccess,
                                      QStringLiteral("kNotificationKeyLoginSuccess"));
    tableView()->reloadData();
}

void RQPersonSettingViewController::initData()
{
    m_dataSouce = RQPersonSettingEntity();
    m_dataArray = {kPersonFirstSection};
    const std::optional<UserInfo> user = UserInfo::userInfo();
    if (user && !user->certificates.isEmpty()) {
        m_dataSouce.certificateArray = user->certificates;
        reloadUIData();
    } else {
        reloadUIData();
        requestCertificateDatas();
    }
}

void RQPersonSettingViewController::reloadUIData()
{
    m_dataSouce.totalCount = m_dataSouce.certificateArray.size();
    m_dataArray = {kPersonFirstSection};
    if (m_dataSouce.certificateArray.isEmpty()) {
        m_dataArray.append(QList<quint64>{CertificateButtons});
    } else {
        for (qsizetype i = 0; i < m_dataSouce.certificateArray.size(); ++i)
            m_dataArray.append(kPersonCertificateSection);
    }
    tableView()->reloadData();
}

void RQPersonSettingViewController::requestCertificateDatas()
{
    QPointer<RQPersonSettingViewController> weakSelf(this);
    RQCertificateEntityListRequest::queryEmpOtherCert(
        this, [weakSelf](bool success, const RQCertificateEntityList &list, const RQError &) {
            if (!weakSelf)
                return;
            if (success)
                weakSelf->m_dataSouce.certificateArray = list.dataList;
            weakSelf->reloadUIData();
        });
}

void RQPersonSettingViewController::uploadPersonDataSuccess()
{
    initData();
}

void RQPersonSettingViewController::notificationTickOffUser()
{
    // Nothing the signed-out user chose may stay open over the next screen.
    if (m_sheet)
        m_sheet->dismiss();
    if (m_datePicker)
        m_datePicker->close();
    if (m_camera) {
        if (BaseNavigationController *navigation = m_camera->navigationController())
            navigation->popToViewController(this, false);
    }
}

QString RQPersonSettingViewController::valueOfRow(quint64 kind, int section) const
{
    const RQPersonSettingEntity &d = m_dataSouce;
    switch (kind) {
    case Phone:
        return d.phone;
    case Email:
        return d.email;
    case ChineseName:
        return d.userName;
    case FirstName:
        return d.firstName;
    case SecondName:
        return d.secondName;
    case Nationality:
        return d.nationality;
    case Birthday:
        return d.birthday;
    case Gender:
        return RQPersonSettingEntity::genderText(d.gender);
    case IdCard:
        return d.idCard;
    default:
        break;
    }
    const int index = section - 1;
    if (index < 0 || index >= d.certificateArray.size())
        return QString();
    const RQCertificateEntity &certificate = d.certificateArray.at(index);
    switch (kind) {
    case CertificateType:
        return certificate.typeName();
    case CertificateNumber:
        return certificate.idNumber;
    case CertificateValidity:
        return certificate.validityDate;
    case CertificatePlace:
        return certificate.nationalityValue();
    default:
        return QString();
    }
}

int RQPersonSettingViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_dataArray.size());
}

int RQPersonSettingViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    return int(m_dataArray.value(section).size());
}

double RQPersonSettingViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    return indexPath.section == 0 && indexPath.row == 0 ? 85 : 44;
}

double RQPersonSettingViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    return section == 0 ? 15 : 40;
}

QWidget *RQPersonSettingViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    const int w = width() > 0 ? width() : 375;
    if (section == 1) {
        auto *header = new RQSectionView();
        header->resize(w, 40);
        header->setAutoFillBackground(true);
        QPalette palette = header->palette();
        palette.setColor(QPalette::Window, RQColor::weakWeakColor());
        header->setPalette(palette);
        header->textLabel()->setText(QStringLiteral("其他证件"));
        return header;
    }
    return sectionGapView(w, section == 0 ? 15 : 40);
}

BaseTableViewCell *RQPersonSettingViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                                const RQIndexPath &indexPath)
{
    const quint64 kind = m_dataArray.value(indexPath.section).value(indexPath.row);
    if (kind == HeadImage) {
        auto *cell = qobject_cast<RQPersonImgCell *>(
            table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQPersonImgCell>()));
        if (!cell)
            cell = BaseTableViewCell::xibView<RQPersonImgCell>();
        cell->setPickedImage(m_selectIamge);
        if (m_selectIamge.isNull()) {
            const UserInfo user = UserInfo::userInfo().value_or(UserInfo());
            cell->headImgView()->loadImageWithImageEntities({ImageEntity(user.imgUrl, user.name)});
        }
        return cell;
    }
    if (kind == CertificateButtons) {
        auto *cell = qobject_cast<RQButtonsCell *>(
            table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQButtonsCell>()));
        if (!cell)
            cell = BaseTableViewCell::xibView<RQButtonsCell>();
        cell->setDelegate(this);
        cell->setTag(indexPath.section);
        const int count = int(m_dataSouce.certificateArray.size());
        if (count == 0)
            cell->setButtonType(RQButtonsCell::AddOnly);
        else if (indexPath.section == count && count < kMaxCertificates)
            cell->setButtonType(RQButtonsCell::BothButtons);
        else
            cell->setButtonType(RQButtonsCell::DeleteOnly);
        return cell;
    }
    auto *cell = qobject_cast<RQPersonSettingCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQPersonSettingCell>()));
    if (!cell)
        cell = BaseTableViewCell::xibView<RQPersonSettingCell>();
    cell->updateContent(valueOfRow(kind, indexPath.section), kind);
    cell->setSelectionStyle(kind >= CertificateType ? BaseTableViewCell::SelectionStyleNone
                                                    : BaseTableViewCell::SelectionStyleGray);
    return cell;
}

void RQPersonSettingViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (m_dataArray.value(indexPath.section).value(indexPath.row)) {
    case HeadImage:
        ThirdPartyManager::logEventID(QStringLiteral("operation_modify_head"), QStringLiteral("修改头像"));
        showActionSheet();
        break;
    case Phone:
        openEditPage(RQEditPersonDataController::EditPhone, QStringLiteral("修改手机号码"));
        break;
    case Email:
        openEditPage(RQEditPersonDataController::EditEmail, QStringLiteral("修改电子邮箱"));
        break;
    case FirstName:
        openEditPage(RQEditPersonDataController::EditFirstName, QStringLiteral("修改英文姓"));
        break;
    case SecondName:
        openEditPage(RQEditPersonDataController::EditSecondName, QStringLiteral("修改英文名"));
        break;
    case IdCard:
        openEditPage(RQEditPersonDataController::EditIdCard, QStringLiteral("修改证件号码"));
        break;
    case Nationality:
        openNationalityChooser();
        break;
    case Birthday:
        openBirthdayPicker();
        break;
    case Gender:
        openGenderSheet();
        break;
    default:
        break;
    }
}

void RQPersonSettingViewController::openEditPage(qint64 type, const QString &title)
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *page = new RQEditPersonDataController(type);
    page->setTitle(title);
    navigation->pushViewController(page, true);
}

void RQPersonSettingViewController::openNationalityChooser()
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    QPointer<RQPersonSettingViewController> weakSelf(this);
    RQScreenRegistry::pushScreen(navigation, RQNationalityController::kScreenName,
                                 {{QStringLiteral("title"), QStringLiteral("选择国籍")},
                                  {QStringLiteral("originalEntity"),
                                   QVariantMap{{QStringLiteral("code"), m_dataSouce.nationalityKey}, {QStringLiteral("name"), m_dataSouce.nationality}}}},
                                 [weakSelf](const QVariant &result) {
                                     const QVariantMap entry = result.toMap();
                                     if (weakSelf)
                                         weakSelf->applyNationality(entry.value(QStringLiteral("code")).toString(),
                                                                    entry.value(QStringLiteral("name")).toString());
                                 });
}

void RQPersonSettingViewController::applyNationality(const QString &code, const QString &name)
{
    if (code.isEmpty() || name.isEmpty())
        return;
    m_dataSouce.nationalityKey = code;
    m_dataSouce.nationality = name;
    requestUpdateUserInfo();
}

void RQPersonSettingViewController::openBirthdayPicker()
{
    auto *picker = new QrnSelectDatePicker();
    picker->setObjectName(QStringLiteral("birthdayPicker"));
    picker->setDatePickerMode(QrnSelectDatePicker::ModeDate);
    picker->setMinSelectDate(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    picker->setMaxSelectDate(QDateTime::currentDateTime());
    const QDate current = QDate::fromString(m_dataSouce.birthday, QStringLiteral("yyyy-MM-dd"));
    if (current.isValid())
        picker->setSelectDate(QDateTime(current, QTime(0, 0)));
    QPointer<RQPersonSettingViewController> weakSelf(this);
    picker->didFinishSelectedDate([weakSelf](const QDateTime &date) {
        if (weakSelf)
            weakSelf->applyBirthday(date.date());
    });
    m_datePicker = picker;
}

void RQPersonSettingViewController::applyBirthday(const QDate &date)
{
    if (!date.isValid())
        return;
    m_dataSouce.birthday = date.toString(QStringLiteral("yyyy-MM-dd"));
    requestUpdateUserInfo();
}

void RQPersonSettingViewController::openGenderSheet()
{
    QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), QrnActionSheet::StyleDefault,
                                                               {QStringLiteral("男"), QStringLiteral("女")});
    sheet->setObjectName(QStringLiteral("genderSheet"));
    QPointer<RQPersonSettingViewController> weakSelf(this);
    sheet->didFinishSelectIndex([weakSelf](qint64 index, const QString &title) {
        if (weakSelf && (index == 0 || index == 1))
            weakSelf->applyGender(title);
    });
    m_sheet = sheet;
    sheet->show();
}

void RQPersonSettingViewController::applyGender(const QString &gender)
{
    m_dataSouce.gender = gender;
    requestUpdateUserInfo();
}

void RQPersonSettingViewController::requestUpdateUserInfo()
{
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    const RQPersonSettingEntity sent = m_dataSouce;
    QPointer<RQPersonSettingViewController> weakSelf(this);
    // The names are not this page's to change: the request leaves them out.
    RQAccountRequest::requestUpdateUserInfo(
        QString(), QString(), sent.nationality, sent.nationalityKey, sent.birthday, sent.gender, this,
        [weakSelf, sent](bool success, const QJsonValue &, const RQError &error) {
            RQProgressHUB::showWithText(error.domain());
            if (!weakSelf)
                return;
            if (success) {
                if (std::optional<UserInfo> user = UserInfo::userInfo()) {
                    if (!sent.birthday.isEmpty())
                        user->birthday = sent.birthday;
                    if (!sent.gender.isEmpty())
                        user->gender = sent.gender == QStringLiteral("女") || sent.gender == QLatin1String("F")
                                           ? QStringLiteral("F")
                                           : QStringLiteral("M");
                    if (!sent.nationality.isEmpty() && !sent.nationalityKey.isEmpty()) {
                        user->nationality = sent.nationality;
                        user->nationalityKey = sent.nationalityKey;
                    }
                    user->save();
                }
            } else {
                // A refused change is not shown as if it were kept.
                weakSelf->m_dataSouce = RQPersonSettingEntity();
                weakSelf->m_dataSouce.certificateArray = sent.certificateArray;
            }
            weakSelf->reloadUIData();
        });
}

void RQPersonSettingViewController::buttonsCellClickButtonIsDelete(RQButtonsCell *cell, bool isDelete)
{
    if (!isDelete) {
        openAddCertificate();
        return;
    }
    const int index = int(cell->tag()) - 1;
    if (index < 0 || index >= m_dataSouce.certificateArray.size())
        return;
    deleteCertificateWithIndex(index);
}

void RQPersonSettingViewController::deleteCertificateWithIndex(int index)
{
    if (index < 0 || index >= m_dataSouce.certificateArray.size())
        return;
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    const QString id = m_dataSouce.certificateArray.at(index).ID;
    QPointer<RQPersonSettingViewController> weakSelf(this);
    RQCertificateEntityListRequest::deleteInternationalCertificateWithId(
        id, this, [weakSelf, id](bool success, const ResponseData &, const RQError &error) {
            RQProgressHUB::showWithText(error.domain());
            if (!weakSelf || !success)
                return;
            QList<RQCertificateEntity> &list = weakSelf->m_dataSouce.certificateArray;
            for (int i = 0; i < list.size(); ++i) {
                if (list.at(i).ID == id) {
                    list.removeAt(i);
                    break;
                }
            }
            weakSelf->reloadUIData();
            weakSelf->requestCertificateDatas();
        });
}

void RQPersonSettingViewController::openAddCertificate()
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    QPointer<RQPersonSettingViewController> weakSelf(this);
    const std::function<void()> added = [weakSelf] {
        if (weakSelf)
            weakSelf->requestCertificateDatas();
    };
    RQScreenRegistry::pushScreen(navigation, RQAddCertificatesController::kScreenName,
                                 {{QStringLiteral("isPersonCenter"), true}, {QStringLiteral("successBlock"), QVariant::fromValue(added)}});
}

void RQPersonSettingViewController::showActionSheet()
{
    QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(
        QString(), QrnActionSheet::StyleDefault, {QStringLiteral("拍照获取"), QStringLiteral("从相册选择")});
    sheet->setObjectName(QStringLiteral("photoSheet"));
    sheet->setCancleTitle(QStringLiteral("关闭"));
    sheet->setAnswersAfterClosing(true);
    QPointer<RQPersonSettingViewController> weakSelf(this);
    sheet->didFinishSelectIndex([weakSelf](qint64 index, const QString &) {
        if (weakSelf)
            weakSelf->photoSheetDidSelectIndex(index);
    });
    m_sheet = sheet;
    sheet->show();
}

void RQPersonSettingViewController::showPhotoAlert(const QString &message)
{
    AlertViewController *alert = AlertViewController::alertWithTitle(QStringLiteral("温馨提示"), message,
                                                                      QStringLiteral("确定"), nullptr);
    alert->setObjectName(QStringLiteral("photoAlert"));
    alert->show();
}

void RQPersonSettingViewController::photoSheetDidSelectIndex(qint64 index)
{
    if (index == 0) {
        if (!RQCameraFeed::isAvailable()) {
            showPhotoAlert(QStringLiteral("设备不支持拍照功能"));
            return;
        }
        BaseNavigationController *navigation = navigationController();
        if (!navigation)
            return;
        auto *camera = new RQCameraPickerController();
        camera->setKeepsSquare(true);
        QPointer<RQPersonSettingViewController> self(this);
        camera->setPickedBlock([self](const QImage &photo) {
            if (self)
                self->photoPicked(photo);
        });
        m_camera = camera;
        navigation->pushViewController(camera, true);
        return;
    }
    if (index != 1)
        return;
    if (!RQHeadPhotoPicker::isPhotoLibraryAvailable()) {
        showPhotoAlert(QStringLiteral("相册不可用!"));
        return;
    }
    QPointer<RQPersonSettingViewController> self(this);
    const QString path = RQHeadPhotoPicker::chooseImageFile(window());
    if (!self || path.isEmpty())
        return; // cancelled, or signed out and gone meanwhile: the photo stays
    const QImage image = RQHeadPhotoPicker::squarePhotoFromFile(path);
    if (image.isNull()) {
        RQProgressHUB::showWithText(QStringLiteral("无法读取该图片"));
        return;
    }
    photoPicked(image);
}

void RQPersonSettingViewController::photoPicked(const QImage &image)
{
    RQHeadPhotoPicker::savePickedImage(image);
    handleImageDatas(image);
}

void RQPersonSettingViewController::handleImageDatas(const QImage &image)
{
    if (image.isNull())
        return;
    m_selectIamge = image;
    tableView()->reloadData();
    const QByteArray jpeg = jpegBytesOf(image);
    const QString sizeText = RQHeadPhotoPicker::fileSizeText(jpeg.size());
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("上传头像中..."));
    if (!TVXSingleEntity::share().storageUrlString().isEmpty()) {
        uploadHeadImage(image, sizeText);
        return;
    }
    // The storage address is asked for once per run, as the bill screens do.
    QPointer<RQPersonSettingViewController> weakSelf(this);
    RQHTTPManager::postURL(QStringLiteral("getUploadStorageURLApp"), QVariantMap(), this,
                           [weakSelf, image, sizeText](bool success, const ResponseData &response, const RQError &error) {
                               const QUrl address = RQLinkOpener::openableURL(response.rspData.toString());
                               if (!success || !address.isValid()) {
                                   RQProgressHUB::showWithText(success ? QStringLiteral("头像上传失败") : error.domain());
                                   return;
                               }
                               TVXSingleEntity::share().setStorageUrlString(address.toString());
                               if (weakSelf)
                                   weakSelf->uploadHeadImage(image, sizeText);
                           });
}

void RQPersonSettingViewController::uploadHeadImage(const QImage &image, const QString &sizeText)
{
    // The picture waits in a private temporary file, gone once the upload has ended either way.
    auto file = std::make_shared<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tvx-head-XXXXXX.jpg"));
    if (file->open()) {
        file->write(jpegBytesOf(image));
        file->flush();
    }
    QPointer<RQPersonSettingViewController> weakSelf(this);
    RQHTTPRequest::requestUpLoadImage(
        image, this, [weakSelf, file, sizeText](bool success, const UploadImageResponseData &data, const RQError &error) {
            file->remove();
            if (!success || data.fileCode.isEmpty()) {
                RQProgressHUB::showWithText(error.domain().isEmpty() ? QStringLiteral("头像上传失败") : error.domain());
                return;
            }
            if (weakSelf)
                weakSelf->linkHeadImage(data.fileCode, data.fileUrl, sizeText);
            else
                RQProgressHUB::dismiss();
        });
}

void RQPersonSettingViewController::linkHeadImage(const QString &fileCode, const QString &fileUrl, const QString &sizeText)
{
    QPointer<RQPersonSettingViewController> weakSelf(this);
    RQAccountRequest::requestUpLoadHeadImageFileCode(
        fileCode, sizeText, this, [weakSelf, fileUrl](bool success, const ResponseData &, const RQError &error) {
            RQProgressHUB::showWithText(error.domain());
            if (!success)
                return;
            if (std::optional<UserInfo> user = UserInfo::userInfo()) {
                user->imgUrl = fileUrl;
                user->save();
            }
            if (!weakSelf)
                return;
            weakSelf->m_dataSouce.photoUrl = fileUrl;
            weakSelf->tableView()->reloadData();
            if (weakSelf->m_delegate && weakSelf->m_delegateObject)
                weakSelf->m_delegate->upLoadHeadImageSuccess();
        });
}

#include "moc_RQPersonSettingViewController.cpp"
