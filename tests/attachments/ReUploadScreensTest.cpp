#include "AlertViewController.h"
#include "RQAlertView.h"
#include "AttachUploadNotification.h"
#include "AttachmentUploadCell.h"
#include "AttachmentUploadViewController.h"
#include "BaseNavigationController.h"
#include "CoreDataManager.h"
#include "DataBaseManager.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoSession.h"
#include "RQAlertAnimation.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQUploadManager.h"
#include "RQWarningView.h"
#include "TestScreenshot.h"
#include "ReUploadBillsCell.h"
#include "ReUploadBillsViewController.h"
#include "TVXSingleEntity.h"
#include "TestReset.h"
#include "TestSupport.h"
#include "UploadManager.h"
#include "UserInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

using tvx::test::waitUntil;

namespace {

const tvx::test::ResetHookRegistration reUploadScreensTestReset([] {
    TVXSingleEntity::share().setStorageUrlString(QString());
});

QImage reUploadTestPicture(int shade)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(shade, 120, 60));
    return picture;
}

AttachUploadInformation reUploadTestJob(const QString &billNumber)
{
    AttachUploadInformation job = AttachUploadInformation::attachInfoWithBillNumber(
        billNumber, 1, QStringLiteral("12.50"), QStringLiteral("差旅"), 2);
    return job;
}

class ReUploadScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.isListening());
        // A store of this test's own: the shared one's file goes with the emptied profile.
        m_store = std::make_unique<CoreDataManager>(m_storeDir.filePath(QStringLiteral("store.sqlite")));
        CoreDataManager::setSharedInstance(m_store.get());
        m_session.signIn();
        TVXSingleEntity::share().setStorageUrlString(m_session.backend().storageUploadUrl(DemoSession::currentToken()));
        RQAlertAnimation::setDurationScale(0);
        BaseNavigationController::setTransitionDuration(0);
        // Each tap a fresh one: no two fall inside the repeated-tap window.
        BaseNavigationController::setClock([this] { return m_now += 1000; });
        AttachmentUploadViewController::setDelayScale(0);
        for (const char *name : {kUploadManagerHasUploadSuccessedNotification, kUploadManagerHasUploadFailedNotification,
                                 kUploadManagerHasUploadSuccessedWithResult2Notification}) {
            const QString key = QString::fromLatin1(name);
            RQNotificationCenter::addObserver(&m_observer, key, [this, key](const RQNotification &note) {
                m_notes.append({key, note.object.toMap()});
            });
        }
    }
    void TearDown() override
    {
        m_window.reset();
        RQProgressHUB::dismiss();
        for (const AttachUploadInformation &job : RQUploadManager::keptUploads())
            RQUploadManager::forgetKeptUpload(job.imageName);
        AttachmentUploadViewController::setDelayScale(1);
        BaseNavigationController::setClock({});
        RQAlertAnimation::setDurationScale(1);
        DemoSession::signOut();
        CoreDataManager::setSharedInstance(nullptr);
    }

    void show(BaseViewController *screen)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        m_navigation = new BaseNavigationController(new BaseViewController(), m_window.get());
        m_navigation->resize(375, 667);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
    }

    QStringList notesNamed(const char *name) const
    {
        QStringList values;
        for (const auto &note : m_notes) {
            if (note.first == QLatin1String(name))
                values << (note.second.contains(QStringLiteral("billnumber")) ? note.second.value(QStringLiteral("billnumber")).toString()
                                                                               : note.second.value(QStringLiteral("imageName")).toString());
        }
        return values;
    }

    void failNextStorageUpload(int times = 1)
    {
        m_session.backend().scriptReply(DemoBackend::StorageUploadAction,
                                        DemoEnvelope::storage(QStringLiteral("500"), QStringLiteral("存储服务繁忙")), times);
    }

    qint64 m_now = 0;
    QTemporaryDir m_storeDir;
    std::unique_ptr<CoreDataManager> m_store;
    DemoSession m_session;
    QObject m_observer;
    QList<QPair<QString, QVariantMap>> m_notes;
    std::unique_ptr<QWidget> m_window;
    BaseNavigationController *m_navigation = nullptr;
};

TEST_F(ReUploadScreensTest, AFailedBillPhotoIsKeptUnderANameOfOurOwnWithItsBill)
{
    std::unique_ptr<UploadManager> manager(UploadManager::creatUploadManager());
    ASSERT_TRUE(manager->addAnImage(reUploadTestPicture(10)));
    ASSERT_TRUE(manager->addAnImage(reUploadTestPicture(200)));
    failNextStorageUpload();
    manager->uploadImagesWithInformation(reUploadTestJob(QStringLiteral("BX2026001")));
    ASSERT_TRUE(waitUntil([&] { return !manager->isUploading(); }));

    QList<AttachUploadInformation> kept = RQUploadManager::keptUploadsWithBillNumber(QStringLiteral("BX2026001"));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(RQUploadManager::isKeptImageName(kept.first().imageName));
    EXPECT_EQ(kept.first().userAccount, UserInfo::signedInUserID());
    EXPECT_EQ(kept.first().memo, "差旅");
    EXPECT_EQ(kept.first().totalAmount, "12.50");
    EXPECT_FALSE(kept.first().image.isNull());
    // The bill lets the failed photo go; the kept copy stays for the re-upload screens.
    manager->deleteUploadFailImage();
    EXPECT_EQ(manager->currentImages().size(), 1);
    EXPECT_EQ(RQUploadManager::keptUploads().size(), 1);
    EXPECT_TRUE(QFile::exists(QDir(RQUploadManager::keptImagesPath()).filePath(kept.first().imageName)));
    // Another user sees none of it.
    EXPECT_TRUE(DataBaseManager::uploadInfo(QStringLiteral("someone-else")).isEmpty());
    manager->removeAllImages();
}

TEST_F(ReUploadScreensTest, OnlyNamesWeMadeReachTheFileSystem)
{
    const QString kept = RQUploadManager::keepFailedUpload(reUploadTestJob(QStringLiteral("BX1")), reUploadTestPicture(30));
    ASSERT_FALSE(kept.isEmpty());
    // A file beside the kept folder that a crafted row might point at.
    QFile outside(QDir(RQUploadManager::keptImagesPath()).filePath(QStringLiteral("../secret.jpg")));
    ASSERT_TRUE(reUploadTestPicture(90).save(outside.fileName(), "JPEG"));
    struct Case {
        QString name;
        bool readable;
    };
    const Case cases[] = {
        {kept, true},
        {QStringLiteral("../secret.jpg"), false},
        {QStringLiteral("kept-../../secret.jpg"), false},
        {QDir(RQUploadManager::keptImagesPath()).filePath(kept), false},
        {QStringLiteral("kept-0123456789abcdef.jpg"), false}, // ours in form, but no such file
        {QStringLiteral("KEPT-0123456789ABCDEF.jpg"), false},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!RQUploadManager::keptImageForName(c.name).isNull(), c.readable) << c.name.toStdString();
    // Forgetting a name not ours removes nothing.
    RQUploadManager::forgetKeptUpload(QStringLiteral("../secret.jpg"));
    EXPECT_TRUE(QFile::exists(outside.fileName()));
    EXPECT_EQ(RQUploadManager::keptUploads().size(), 1);
}

TEST_F(ReUploadScreensTest, AReUploadLinksThePictureToItsBillThenDropsTheRow)
{
    const QString first = RQUploadManager::keepFailedUpload(reUploadTestJob(QStringLiteral("BX7")), reUploadTestPicture(40));
    const QString second = RQUploadManager::keepFailedUpload(reUploadTestJob(QStringLiteral("BX7")), reUploadTestPicture(80));
    QList<AttachUploadInformation> jobs = RQUploadManager::keptUploadsWithBillNumber(QStringLiteral("BX7"));
    ASSERT_EQ(jobs.size(), 2);
    RQUploadManager *uploader = RQUploadManager::shareManager();

    failNextStorageUpload();
    uploader->uploadAttachmentWithParameters(jobs.at(0).jsonDictionary().toVariantMap(), jobs.at(0).image, true, first,
                                             uploader, {});
    EXPECT_TRUE(uploader->hasUploadTaskForName(first));
    ASSERT_TRUE(waitUntil([&] { return !notesNamed(kUploadManagerHasUploadFailedNotification).isEmpty(); }));
    EXPECT_FALSE(uploader->hasUploadTaskForName(first));
    EXPECT_EQ(m_notes.last().second.value(QStringLiteral("error")).toString(), "存储服务繁忙");
    EXPECT_EQ(RQUploadManager::keptUploadsWithBillNumber(QStringLiteral("BX7")).size(), 2);

    for (const AttachUploadInformation &job : jobs)
        uploader->uploadAttachmentWithParameters(job.jsonDictionary().toVariantMap(), job.image, true, job.imageName, uploader, {});
    // A second start of a running one sends nothing more.
    uploader->uploadAttachmentWithParameters(jobs.at(0).jsonDictionary().toVariantMap(), jobs.at(0).image, true, first, uploader, {});
    ASSERT_TRUE(waitUntil([&] { return notesNamed(kUploadManagerHasUploadSuccessedWithResult2Notification).size() == 1; }));
    EXPECT_EQ(notesNamed(kUploadManagerHasUploadSuccessedNotification).size(), 2);
    EXPECT_EQ(notesNamed(kUploadManagerHasUploadSuccessedWithResult2Notification), QStringList({"BX7"}));
    EXPECT_EQ(m_session.backend().requestCount(DemoBackend::StorageUploadAction), 3);
    const QList<DemoRequestRecord> links = m_session.backend().requests(QStringLiteral("saveAttachmentInfoApp"));
    ASSERT_EQ(links.size(), 2);
    for (const DemoRequestRecord &link : links) {
        EXPECT_EQ(link.field(QStringLiteral("busId")), "BX7");
        EXPECT_EQ(link.field(QStringLiteral("busType")), "000");
    }
    EXPECT_TRUE(RQUploadManager::keptUploads().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(RQUploadManager::keptImagesPath()).filePath(first)));
    EXPECT_FALSE(QFile::exists(QDir(RQUploadManager::keptImagesPath()).filePath(second)));
}

TEST_F(ReUploadScreensTest, TheBillListGroupsKeptPicturesByBillAndSaysWhenThereAreNone)
{
    auto *empty = new ReUploadBillsViewController();
    show(empty);
    EXPECT_EQ(empty->title(), "附件管理");
    EXPECT_TRUE(empty->dataSource().isEmpty());
    ASSERT_TRUE(empty->warningView());
    EXPECT_EQ(empty->warningView()->currentLoadingState(), RQWarningView::NoData);

    for (int i = 0; i < 3; ++i)
        RQUploadManager::keepFailedUpload(reUploadTestJob(QStringLiteral("BXA")), reUploadTestPicture(10 * i));
    RQUploadManager::keepFailedUpload(reUploadTestJob(QStringLiteral("BXB")), reUploadTestPicture(99));
    auto *list = new ReUploadBillsViewController();
    show(list);
    ASSERT_EQ(list->dataSource().size(), 2);
    EXPECT_EQ(list->dataSource().at(0).billnumber, "BXA");
    EXPECT_EQ(list->dataSource().at(0).failNumber, 3);
    EXPECT_EQ(list->dataSource().at(1).failNumber, 1);
    auto *cell = qobject_cast<ReUploadBillsCell *>(list->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->billNumberLabel()->text(), "BXA");
    EXPECT_EQ(cell->countText(), "附件 2,  失败 3");
    // As shown: both spaces kept, the head dark grey and smaller, the count red.
    QTextDocument shown;
    shown.setHtml(cell->findChild<QLabel *>(QStringLiteral("reUploadCount"))->text());
    EXPECT_EQ(shown.toPlainText(), "附件 2,  失败 3");
    const QTextBlock block = shown.begin();
    ASSERT_TRUE(block.isValid());
    QList<QTextCharFormat> parts;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        parts.append(it.fragment().charFormat());
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts.at(0).foreground().color(), QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(parts.at(1).foreground().color(), RQColor::redTextColor());
    EXPECT_LT(parts.at(0).font().pointSizeF(), parts.at(1).font().pointSizeF());
    EXPECT_EQ(cell->memoLabel()->text(), "差旅");

    // A tap on the entry opens that bill's pictures.
    ASSERT_TRUE(tvx::test::tapOnWindow(cell));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<AttachmentUploadViewController *>(m_navigation->topViewController()); }));
    auto *jobs = qobject_cast<AttachmentUploadViewController *>(m_navigation->topViewController());
    EXPECT_EQ(jobs->title(), "附件重传");
    EXPECT_EQ(jobs->keyForDataBase(), "BXA");
    EXPECT_EQ(jobs->dataSource().size(), 3);
    EXPECT_EQ(jobs->reUploadButtonTitle(), "全部重传");
    // The rows draw their own lines; the list adds none.
    EXPECT_TRUE(jobs->tableView()->separatorRects().isEmpty());
}

TEST_F(ReUploadScreensTest, BillTypeNamesByTheirLetter)
{
    const QList<QPair<QString, QString>> cases = {
        {"A", "出差申请单"}, {"B", "资产申请单"}, {"G", "出差报销单"}, {"H", "日常报销单"},
        {"I", "采购报销单"}, {"J", "资产申请单"}, {"K", "资产报销单"}, {"Z", "未知类型单据"}, {"", "未知类型单据"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReUploadBillsCell::typeNameWithKey(c.first), c.second) << c.first.toStdString();
}

TEST_F(ReUploadScreensTest, ReUploadAllSendsWhatIsLeftAndTheButtonFollows)
{
    RQUploadManager::keepFailedUpload(reUploadTestJob(QStringLiteral("BXC")), reUploadTestPicture(10));
    RQUploadManager::keepFailedUpload(reUploadTestJob(QStringLiteral("BXC")), reUploadTestPicture(20));
    auto *screen = new AttachmentUploadViewController(QStringLiteral("BXC"));
    show(screen);
    ASSERT_EQ(screen->dataSource().size(), 2);
    auto *row = qobject_cast<AttachmentUploadCell *>(screen->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->contentLabel()->text(), "待上传");

    // The first one fails when sent alone from its row.
    failNextStorageUpload();
    ASSERT_TRUE(tvx::test::tapOnWindow(row->reUploadButton()));
    ASSERT_TRUE(waitUntil([&] { return screen->dataSource().at(0).errorInfo == QStringLiteral("存储服务繁忙"); }));
    EXPECT_FALSE(screen->dataSource().at(0).uploadCompelete);
    EXPECT_EQ(screen->reUploadButtonTitle(), "全部重传");
    EXPECT_TRUE(screen->reUploadButtonEnabled());

    // Notes for a picture or a bill that is not on this screen change nothing.
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kUploadManagerHasUploadFailedNotification),
                                               QVariantMap{{QStringLiteral("imageName"), QStringLiteral("kept-ffffffffffffffff.jpg")},
                                                           {QStringLiteral("error"), QStringLiteral("x")}});
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kUploadManagerHasUploadSuccessedWithResult2Notification),
                                               QVariantMap{{QStringLiteral("billnumber"), QStringLiteral("OTHER")}});
    EXPECT_EQ(screen->dataSource().at(1).errorInfo, QString());
    EXPECT_FALSE(screen->dataSource().at(1).uploadCompelete);
    EXPECT_EQ(screen->reUploadButtonTitle(), "全部重传");

    ASSERT_TRUE(tvx::test::tapOnWindow(screen->rightBarButton()));
    EXPECT_EQ(screen->reUploadButtonTitle(), "正在上传");
    EXPECT_FALSE(screen->reUploadButtonEnabled());
    ASSERT_TRUE(waitUntil([&] { return screen->reUploadButtonTitle() == QStringLiteral("上传完毕"); }));
    EXPECT_FALSE(screen->reUploadButtonEnabled());
    for (const AttachUploadInformation &job : screen->dataSource()) {
        EXPECT_TRUE(job.uploadCompelete);
        EXPECT_EQ(job.errorInfo, "上传完成");
    }
    EXPECT_EQ(m_session.backend().requestCount(DemoBackend::StorageUploadAction), 3);

    // Done rows are not sent again.
    screen->reUploadButtonPressed(nullptr);
    EXPECT_EQ(m_session.backend().requestCount(DemoBackend::StorageUploadAction), 3);
    EXPECT_EQ(screen->reUploadButtonTitle(), "上传完毕");
}

TEST_F(ReUploadScreensTest, LeavingWithoutARunningUploadGoesBackAtOnce)
{
    RQUploadManager::keepFailedUpload(reUploadTestJob(QStringLiteral("BXD")), reUploadTestPicture(10));
    auto *screen = new AttachmentUploadViewController(QStringLiteral("BXD"));
    show(screen);
    // Rows gone elsewhere: the button says all is done.
    for (const AttachUploadInformation &job : RQUploadManager::keptUploads())
        RQUploadManager::forgetKeptUpload(job.imageName);
    screen->checkUpload();
    EXPECT_EQ(screen->reUploadButtonTitle(), "上传完毕");
    EXPECT_FALSE(screen->reUploadButtonEnabled());
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->leftBarButton()));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() != screen; }));
}

TEST_F(ReUploadScreensTest, LeavingDuringAnUploadAsksAndYesCancelsIt)
{
    RQUploadManager::keepFailedUpload(reUploadTestJob(QStringLiteral("BXE")), reUploadTestPicture(10));
    // The storage service answers late, so the upload is still running when the user leaves.
    m_session.backend().injectFault(DemoBackend::StorageUploadAction, DemoFault::delay(3000), 1);
    auto *screen = new AttachmentUploadViewController(QStringLiteral("BXE"));
    show(screen);
    screen->reUploadButtonPressed(nullptr);
    ASSERT_TRUE(screen->hasUpLoadTask());
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->leftBarButton()));
    QAbstractButton *yes = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *alert = qobject_cast<AlertViewController *>(widget);
            if (!alert || alert->objectName() != QLatin1String("cancelReUploadAlert") || !alert->isVisible())
                continue;
            for (QAbstractButton *button : alert->buttons()) {
                if (button->text() == QStringLiteral("是"))
                    yes = button;
            }
        }
        return yes != nullptr;
    }));
    EXPECT_EQ(m_navigation->topViewController(), screen);
    ASSERT_TRUE(tvx::test::tapOnWindow(yes));
    ASSERT_TRUE(waitUntil([&] { return m_navigation->topViewController() != screen; }));
    EXPECT_FALSE(RQUploadManager::shareManager()->hasUploadTaskForName(RQUploadManager::keptUploads().value(0).imageName));
    // Cancelled, not lost: the picture is still kept.
    EXPECT_EQ(RQUploadManager::keptUploads().size(), 1);
}

TEST_F(ReUploadScreensTest, PicturesOfABillNotSavedYetAreListedAndSayWhyTheyCannotBeSent)
{
    // A new bill's photo failed before the bill had a number.
    RQUploadManager::keepFailedUpload(reUploadTestJob(QString()), reUploadTestPicture(10));
    RQUploadManager::keepFailedUpload(reUploadTestJob(QString()), reUploadTestPicture(20));
    auto *list = new ReUploadBillsViewController();
    show(list);
    ASSERT_EQ(list->dataSource().size(), 1);
    EXPECT_EQ(list->dataSource().at(0).failNumber, 2);
    auto *cell = qobject_cast<ReUploadBillsCell *>(list->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    // The captions stand also where their text is empty.
    EXPECT_TRUE(cell->findChild<QLabel *>(QStringLiteral("reUploadBillNumberCaption"))->isVisible());
    EXPECT_TRUE(cell->findChild<QLabel *>(QStringLiteral("reUploadMemoCaption"))->isVisible());

    ASSERT_TRUE(tvx::test::tapOnWindow(cell));
    AttachmentUploadViewController *jobs = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (jobs = qobject_cast<AttachmentUploadViewController *>(m_navigation->topViewController())); }));
    ASSERT_EQ(jobs->dataSource().size(), 2);
    EXPECT_FALSE(jobs->dataSource().at(0).image.isNull());
    ASSERT_TRUE(tvx::test::tapOnWindow(jobs->rightBarButton()));
    QCoreApplication::processEvents();
    // Nothing can link them to a bill: nothing is sent, each row says why.
    EXPECT_EQ(m_session.backend().requestCount(DemoBackend::StorageUploadAction), 0);
    for (const AttachUploadInformation &job : jobs->dataSource()) {
        EXPECT_FALSE(job.uploadCompelete);
        EXPECT_EQ(job.errorInfo, "单据未保存，无法重传，请在单据中重新添加");
    }
    // The row shows the whole advice, wrapped inside its state text.
    auto *row = qobject_cast<AttachmentUploadCell *>(jobs->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    QLabel *state = row->contentLabel();
    EXPECT_TRUE(state->isVisible());
    EXPECT_EQ(state->text(), "单据未保存，无法重传，请在单据中重新添加");
    EXPECT_TRUE(state->wordWrap());
    const QRect needed = state->fontMetrics().boundingRect(state->contentsRect(), Qt::TextWordWrap, state->text());
    EXPECT_LE(needed.width(), state->contentsRect().width());
    EXPECT_LE(needed.height(), state->contentsRect().height());
    EXPECT_TRUE(row->rect().contains(state->geometry()));
    EXPECT_FALSE(state->geometry().intersects(row->reUploadButton()->geometry()));
    tvx::test::saveScreenshot(m_window, QStringLiteral("attachments-reupload-unsaved-bill.png"));
    EXPECT_EQ(RQUploadManager::keptUploads().size(), 2);
}

TEST_F(ReUploadScreensTest, PhotosKeptBeforeTheBillsFirstSaveTakeItsNumberAndAreLinkedToIt)
{
    // Another new bill's kept picture, not this manager's.
    RQUploadManager::keepFailedUpload(reUploadTestJob(QString()), reUploadTestPicture(5));
    std::unique_ptr<UploadManager> manager(UploadManager::creatUploadManager());
    ASSERT_TRUE(manager->addAnImage(reUploadTestPicture(10)));
    failNextStorageUpload();
    manager->uploadImagesWithInformation(reUploadTestJob(QString()));
    ASSERT_TRUE(waitUntil([&] { return !manager->isUploading(); }));
    ASSERT_EQ(RQUploadManager::keptUploadsWithBillNumber(QString()).size(), 2);

    // No number yet changes nothing; the bill's number reaches only this manager's picture.
    manager->numberKeptUploads(QString());
    EXPECT_EQ(RQUploadManager::keptUploadsWithBillNumber(QString()).size(), 2);
    manager->numberKeptUploads(QStringLiteral("BX2026009"));
    const QList<AttachUploadInformation> numbered = RQUploadManager::keptUploadsWithBillNumber(QStringLiteral("BX2026009"));
    ASSERT_EQ(numbered.size(), 1);
    EXPECT_FALSE(numbered.first().image.isNull());
    EXPECT_EQ(numbered.first().memo, "差旅");
    EXPECT_EQ(RQUploadManager::keptUploadsWithBillNumber(QString()).size(), 1);
    EXPECT_EQ(RQUploadManager::keptUploads().size(), 2);

    auto *screen = new AttachmentUploadViewController(QStringLiteral("BX2026009"));
    show(screen);
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->rightBarButton()));
    ASSERT_TRUE(waitUntil([&] { return screen->reUploadButtonTitle() == QStringLiteral("上传完毕"); }));
    EXPECT_EQ(m_session.backend().lastRequest(QStringLiteral("saveAttachmentInfoApp")).field(QStringLiteral("busId")), "BX2026009");
    manager->removeAllImages();
}

} // namespace
