#include "BaseNavigationController.h"
#include "OtherAttachmentController.h"
#include "RQHUDView.h"
#include "RQOtherAttachmentCell.h"
#include "RQOtherAttachmentView.h"
#include "RQProgressHUB.h"
#include "RQUserDefaults.h"
#include "RequestIPPortData.h"
#include "TestSupport.h"
#include "UserDefaultsFile.h"
#include "XWebViewController.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

RQAttachment fileAttachmentNamed(const QString &name, const QString &code,
                                 const QString &url = QStringLiteral("http://files.example/doc/1"))
{
    return RQAttachment::fromDictionary(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("code"), code},
                                                    {QStringLiteral("url"), url}});
}

QList<RQAttachment> fileAttachmentList(int count)
{
    QList<RQAttachment> files;
    for (int i = 0; i < count; ++i)
        files << fileAttachmentNamed(QStringLiteral("报告%1.docx").arg(i), QStringLiteral("docx"));
    return files;
}

class FileAttachmentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BaseNavigationController::setTransitionDuration(0);
        BaseNavigationController::setClock([this] { return m_now += 1000; });
        // Loopback: a preview page the browser may start to load goes nowhere.
        RQUserDefaults::setGatewayIPAddress(QStringLiteral("http://127.0.0.1"));
    }
    void TearDown() override
    {
        m_window.reset();
        RQProgressHUB::dismiss();
        BaseNavigationController::setClock({});
    }

    // The files row on a bill page of a window of its own.
    RQOtherAttachmentCell *showCell(const QList<RQAttachment> &files)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(375, 667);
        m_navigation = new BaseNavigationController(new BaseViewController(), m_window.get());
        m_navigation->resize(375, 667);
        auto *cell = new RQOtherAttachmentCell(m_navigation->topViewController());
        cell->setNavigationCtrl(m_navigation);
        cell->setDataSource(files);
        cell->setGeometry(0, 80, 375, int(RQOtherAttachmentCell::heightForAttachmentCellWithTotalFiles(int(files.size()))));
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        cell->show();
        QCoreApplication::processEvents();
        return cell;
    }

    static QString shownHudText()
    {
        RQHUDView *hud = RQProgressHUB::hudView();
        return hud && hud->isShowing() ? hud->text() : QString();
    }

    double m_now = 0;
    std::unique_ptr<QWidget> m_window;
    BaseNavigationController *m_navigation = nullptr;
};

TEST_F(FileAttachmentsTest, HeightsByTheNumberOfFiles)
{
    const QList<QPair<int, double>> cases = {{0, 0}, {1, 114}, {2, 158}, {3, 202}, {5, 202}};
    for (const auto &c : cases)
        EXPECT_EQ(RQOtherAttachmentCell::heightForAttachmentCellWithTotalFiles(c.first), c.second) << c.first;
}

TEST_F(FileAttachmentsTest, TheRowShowsTheFirstThreeFilesWithSeparatorsBetween)
{
    struct Case {
        int files;
        QList<bool> separators;
        bool moreShown;
    };
    const Case cases[] = {
        {5, {true, true, true}, true},
        {3, {true, true, false}, false},
        {1, {false}, false},
    };
    for (const Case &c : cases) {
        RQOtherAttachmentCell cell;
        cell.resize(375, 202);
        cell.setDataSource(fileAttachmentList(c.files));
        const QList<RQOtherAttachmentView *> rows = cell.fileRows();
        ASSERT_EQ(rows.size(), c.separators.size()) << c.files;
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows.at(i)->label()->text(), QStringLiteral("报告%1.docx").arg(i));
            EXPECT_EQ(!rows.at(i)->lineImageView()->isHidden(), c.separators.at(i)) << c.files << " row " << i;
            EXPECT_EQ(rows.at(i)->geometry(), QRect(0, 30 + 44 * i, 375, 44));
        }
        EXPECT_EQ(cell.button()->text(), QStringLiteral("一共%1个文件，点击查看更多...").arg(c.files));
        EXPECT_EQ(!cell.button()->isHidden(), c.moreShown);
        // The same files again keep the rows.
        cell.setDataSource(fileAttachmentList(c.files));
        EXPECT_EQ(cell.fileRows(), rows);
    }
}

TEST_F(FileAttachmentsTest, ThePreviewAddressCarriesTheWholeFileAddressAsOneValue)
{
    struct Case {
        QString configured;
        QString url;
        QString expected;
    };
    const Case cases[] = {
        // By default the preview service is plain HTTP on port 8088 of the gateway's host.
        {QString(), QStringLiteral("http://files.example/a.pdf"),
         QStringLiteral("http://127.0.0.1:8088/?furl=http%3A%2F%2Ffiles.example%2Fa.pdf")},
        // The address's own query and fragment stay inside the value.
        {QString(), QStringLiteral("http://files.example/get?id=7&x=1#top"),
         QStringLiteral("http://127.0.0.1:8088/?furl=http%3A%2F%2Ffiles.example%2Fget%3Fid%3D7%26x%3D1%23top")},
        {QString(), QStringLiteral("http://files.example/报告 1.docx"),
         QStringLiteral("http://127.0.0.1:8088/?furl=http%3A%2F%2Ffiles.example%2F%E6%8A%A5%E5%91%8A%201.docx")},
        {QStringLiteral("https://127.0.0.2:9000/"), QStringLiteral("http://files.example/a.pdf"),
         QStringLiteral("https://127.0.0.2:9000/?furl=http%3A%2F%2Ffiles.example%2Fa.pdf")},
        {QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        UserDefaultsFile::open()->setValue(RequestIPPortData::kDocumentPreviewAddressKey, c.configured);
        EXPECT_EQ(OtherAttachmentController::previewAddressForAttachment(fileAttachmentNamed(QStringLiteral("a"), QStringLiteral("pdf"), c.url)),
                  c.expected)
            << c.url.toStdString();
    }
    UserDefaultsFile::open()->remove(RequestIPPortData::kDocumentPreviewAddressKey);
}

TEST_F(FileAttachmentsTest, ArchivesAreRefusedAndOtherFilesOpenInTheBrowser)
{
    struct Case {
        QString code;
        bool opens;
    };
    const Case cases[] = {
        {QStringLiteral("zip"), false}, {QStringLiteral("RAR"), false}, {QStringLiteral("pdf"), true},
        // A file without a kind is not taken for an archive.
        {QString(), true},
    };
    for (const Case &c : cases) {
        QList<RQAttachment> files = {fileAttachmentNamed(QStringLiteral("合同"), c.code)};
        if (c.code.isEmpty())
            files = {RQAttachment::fromDictionary(QJsonObject{{QStringLiteral("name"), QStringLiteral("合同")},
                                                              {QStringLiteral("url"), QStringLiteral("http://files.example/doc/1")}})};
        RQOtherAttachmentCell *cell = showCell(files);
        BaseViewController *before = m_navigation->topViewController();
        ASSERT_TRUE(tvx::test::tapOnWindow(cell->fileRows().first()));
        QCoreApplication::processEvents();
        if (c.opens) {
            auto *browser = qobject_cast<XWebViewController *>(m_navigation->topViewController());
            ASSERT_TRUE(browser) << c.code.toStdString();
            EXPECT_EQ(browser->openUrl(), OtherAttachmentController::previewAddressForAttachment(files.first()));
        } else {
            EXPECT_EQ(m_navigation->topViewController(), before) << c.code.toStdString();
            EXPECT_EQ(shownHudText(), OtherAttachmentController::kArchiveRefusedText);
        }
        RQProgressHUB::dismiss();
    }
}

TEST_F(FileAttachmentsTest, MoreOpensTheFullListOfFiles)
{
    RQOtherAttachmentCell *cell = showCell(fileAttachmentList(5));
    ASSERT_TRUE(tvx::test::tapOnWindow(cell->button()));
    QCoreApplication::processEvents();
    auto *list = qobject_cast<OtherAttachmentController *>(m_navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->helpDocs().size(), 5);
    // Titled as the cell is captioned, apart from the images' "附件".
    EXPECT_EQ(list->title(), "其他附件");
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 5);
}

} // namespace
