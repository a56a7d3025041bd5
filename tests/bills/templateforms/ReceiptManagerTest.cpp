#include "BillTestFixture.h"
#include "RQAreaViewModel.h"

#include "AttachUploadInformation.h"
#include "RQDetailAreaEntity.h"
#include "RQPaymentAreaEntity.h"
#include "RQReceiptManager.h"
#include "TVXSingleEntity.h"
#include "UploadManager.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonObject managerTestRow(std::initializer_list<std::pair<const char *, QJsonValue>> values)
{
    QJsonObject row;
    for (const auto &[key, value] : values)
        row.insert(QLatin1String(key), value);
    return row;
}

QJsonObject managerBillData(const QVariantMap &parameters)
{
    return QJsonDocument::fromJson(parameters.value(QStringLiteral("billData")).toString().toUtf8()).object();
}

// A saved travel bill: one main row, two detail lines, one payment row.
QJsonObject managerTravelData()
{
    return QJsonObject{
        {QStringLiteral("main"), QJsonArray{managerTestRow({{"main_billNo", QStringLiteral("BX202403150001")},
                                                            {"main_billDate", QStringLiteral("2024-03-15")},
                                                            {"main_originalCurrencySum", QStringLiteral("300")}})}},
        {QStringLiteral("detail"),
         QJsonArray{managerTestRow({{"detail_no", QStringLiteral("1")}, {"detail_originalCurrencySum", QStringLiteral("120")}}),
                    managerTestRow({{"detail_no", QStringLiteral("2")}, {"detail_originalCurrencySum", QStringLiteral("180")}})}},
        {QStringLiteral("payment"), QJsonArray{managerTestRow({{"payment_no", QStringLiteral("1")},
                                                               {"payment_payableAmount", QStringLiteral("300")}})}},
        // The travel form keeps its summary in its remark row.
        {QStringLiteral("remark"), QJsonArray{managerTestRow({{"main_remark", QStringLiteral("上海客户拜访差旅")}})}},
    };
}

} // namespace

TEST_F(BillTest, SectionsOfANewAndOfASavedBill)
{
    RQReceiptManager fresh;
    fresh.setReceiptEntity(billReceipt(QStringLiteral("travel-reimbursement")));
    QList<quint32> types;
    for (const auto &section : fresh.sectionModels)
        types.append(section->sectionType);
    // main, detail, payment, remark, files; no approval process for a bill that does not exist yet.
    EXPECT_EQ(types, (QList<quint32>{0, 1, 1, 0, 2}));
    EXPECT_EQ(fresh.sectionModels.first()->headerHeight, 15);
    EXPECT_EQ(fresh.sectionModels.at(1)->headerHeight, 44);
    EXPECT_EQ(fresh.sectionModels.last()->footerHeight, 0);
    EXPECT_EQ(fresh.sectionModels.first()->footerHeight, 15);

    RQReceiptManager saved;
    saved.setReceiptEntity(billReceipt(QStringLiteral("travel-reimbursement"), managerTravelData()));
    EXPECT_EQ(saved.sectionModels.last()->sectionType, BaseSectionModel::SectionApprovalProcess);
    EXPECT_EQ(saved.sectionModels.last()->cellArray.first()->cellType, BaseViewModel::CellApprovalProcess);
}

TEST_F(BillTest, FilesAreSortedIntoImagesAndAttachments)
{
    RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"));
    receipt.FILE = QJsonArray{
        QJsonObject{{QStringLiteral("fileType"), QStringLiteral("image/jpeg")}, {QStringLiteral("fileName"), QStringLiteral("发票.jpg")},
                    {QStringLiteral("fileUrl"), QStringLiteral("http://127.0.0.1/storage/files/F1")}, {QStringLiteral("id"), QStringLiteral("F1")}},
        QJsonObject{{QStringLiteral("fileType"), QStringLiteral("pdf")}, {QStringLiteral("name"), QStringLiteral("行程单.pdf")},
                    {QStringLiteral("code"), QStringLiteral("pdf")}},
        QJsonObject{{QStringLiteral("fileName"), QStringLiteral("无类型.bin")}},
    };
    RQReceiptManager manager;
    manager.setReceiptEntity(receipt);
    ASSERT_EQ(manager.otherFileDataSouce.size(), 1);
    EXPECT_EQ(manager.otherFileDataSouce.first().attachType, 3u);
    EXPECT_EQ(manager.otherFileDataSouce.first().dict.value(QLatin1String("name")).toString(), "行程单.pdf");
    const QList<StoreImage> images = manager.uploadManager()->currentImages();
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.first().imageId, "F1");
    EXPECT_EQ(images.first().type, StoreImage::TypeServer);
}

TEST_F(BillTest, DetailChangesFlowIntoTheMainAmountAndTheLastPayment)
{
    QJsonObject data = managerTravelData();
    data.insert(QStringLiteral("payment"),
                QJsonArray{managerTestRow({{"payment_payableAmount", QStringLiteral("100")}}),
                           managerTestRow({{"payment_payableAmount", QStringLiteral("0")}, {"payment_reverAmount", QStringLiteral("50")}})});
    RQReceiptManager manager;
    manager.setReceiptEntity(billReceipt(QStringLiteral("travel-reimbursement"), data));
    int blocks = 0;
    manager.autofillMainAmountWithAreaType(BaseAreaEntity::AreaDetail, [&blocks] { ++blocks; });
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(manager.mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum")), "300.00");
    const BaseAreaRef last = manager.paymentsEntity()->areas.last();
    EXPECT_EQ(last->labelOf(QStringLiteral("payment_payableAmount")), "200.00");
    EXPECT_EQ(last->labelOf(QStringLiteral("payment_originalCurrencySum")), "150.00");
}

TEST_F(BillTest, LoanTotalsFillTheLastPaymentAndOtherBillTypesOnlyFollowDetails)
{
    const QJsonObject loanData{
        {QStringLiteral("lend"), QJsonArray{managerTestRow({{"lend_originalCurrencySum", QStringLiteral("1000")}})}},
        {QStringLiteral("payment"), QJsonArray{managerTestRow({{"payment_originalCurrencySum", QStringLiteral("400")}}),
                                               managerTestRow({{"payment_originalCurrencySum", QStringLiteral("100")}})}},
    };
    RQReceiptManager loan;
    loan.setReceiptEntity(billReceipt(QStringLiteral("loan"), loanData));
    loan.autofillMainAmountWithAreaType(BaseAreaEntity::AreaLend);
    EXPECT_EQ(loan.mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum")), "1000.00");
    EXPECT_EQ(loan.paymentsEntity()->areas.last()->labelOf(QStringLiteral("payment_originalCurrencySum")), "600.00");

    RQReceiptManager application;
    application.setReceiptEntity(billReceipt(QStringLiteral("application")));
    application.detailsEntity()->areas.first()->setLabel(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("80"));
    int blocks = 0;
    application.autofillMainAmountWithAreaType(BaseAreaEntity::AreaPayment, [&blocks] { ++blocks; });
    EXPECT_EQ(blocks, 0);
    EXPECT_EQ(application.mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum")), "0.00");
    application.autofillMainAmountWithAreaType(BaseAreaEntity::AreaDetail, [&blocks] { ++blocks; });
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(application.mainEntity()->labelOf(QStringLiteral("main_originalCurrencySum")), "80.00");
}

TEST_F(BillTest, LookupParametersLayerRowsReplyAndFixedValues)
{
    QJsonObject data = managerTravelData();
    QJsonArray details;
    for (int i = 1; i <= 3; ++i)
        details.append(managerTestRow({{"detail_no", QString::number(i)}, {"detail_city", QStringLiteral("城市%1").arg(i)}}));
    data.insert(QStringLiteral("detail"), details);
    data.insert(QStringLiteral("payment"), QJsonArray{managerTestRow({{"payment_bankName", QStringLiteral("工商银行")}}),
                                                      managerTestRow({{"payment_bankName", QStringLiteral("建设银行")}})});
    RQReceiptManager manager;
    manager.setReceiptEntity(billReceipt(QStringLiteral("travel-reimbursement"), data));
    RQColumnEntity column = *manager.detailsEntity()->areas.first()->findColumnWithKey(QStringLiteral("detail_expenseType"));
    column.COL_PARAMETER_REF = QJsonObject{{QStringLiteral("city"), QStringLiteral("detail_city")},
                                           {QStringLiteral("bank"), QStringLiteral("payment_bankName")},
                                           {QStringLiteral("billName"), QStringLiteral("BILLNAME")},
                                           {QStringLiteral("billType"), QStringLiteral("detail_city")}};
    const QJsonObject parameters =
        manager.dataChooseParameterWithAreaEntity(*manager.detailsEntity()->areas.at(2), column);
    EXPECT_EQ(parameters.value(QLatin1String("city")).toString(), "城市3");
    // A list with fewer rows than the line number gives its first row.
    EXPECT_EQ(parameters.value(QLatin1String("bank")).toString(), "工商银行");
    EXPECT_EQ(parameters.value(QLatin1String("billName")).toString(), "差旅费报销单");
    // The fixed parameters come last and win.
    EXPECT_EQ(parameters.value(QLatin1String("billType")).toString(), "3");
}

TEST_F(BillTest, SubmitBodyEchoesTheReplyWithoutItsFormAndCarriesFilesAndFlagsOnce)
{
    RQReceiptEntity receipt = billReceipt(QStringLiteral("travel-reimbursement"), managerTravelData());
    receipt.FILE = QJsonArray{
        QJsonObject{{QStringLiteral("fileType"), QStringLiteral("pdf")}, {QStringLiteral("name"), QStringLiteral("行程单.pdf")}},
        QJsonObject{{QStringLiteral("fileType"), QStringLiteral("image/png")}, {QStringLiteral("fileName"), QStringLiteral("a.png")},
                    {QStringLiteral("fileSize"), QStringLiteral("2048")}, {QStringLiteral("fileUrl"), QStringLiteral("http://h/a.png")},
                    {QStringLiteral("id"), QStringLiteral("A1")}},
    };
    receipt.receiptInfo.insert(QStringLiteral("FILE"), receipt.FILE);
    // A key the client does not read goes back as well.
    receipt.receiptInfo.insert(QStringLiteral("FLOW_VERSION"), QStringLiteral("7"));
    RQReceiptManager manager;
    manager.setReceiptEntity(receipt);
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(manager.uploadManager()->addNoPressedAnImage(photo));
    manager.isBypass = true;
    TVXSingleEntity::share().setStartNodeAddition(QStringLiteral("[\"E1001\"]"));

    const QVariantMap first = manager.submitParameter();
    const QJsonObject billData = managerBillData(first);
    for (const char *dropped : {"TEMPLATE", "CHECK_SETTING", "BUTTON"})
        EXPECT_FALSE(billData.contains(QLatin1String(dropped))) << dropped;
    for (const char *echoed : {"BILLNAME", "BILLS", "BILLCLASSIFY", "BILL_VERSION", "BILLTYPE", "BOOLBUDGET_CHECK",
                               "BUDGET_OCCUPY", "FYMAPPINGSUBJECTLIST", "FILE", "FLOW_VERSION"})
        EXPECT_TRUE(billData.contains(QLatin1String(echoed))) << echoed;
    const QJsonObject data = billData.value(QLatin1String("DATA")).toObject();
    EXPECT_EQ(data.keys(), (QStringList{QStringLiteral("detail"), QStringLiteral("file"), QStringLiteral("main"), QStringLiteral("payment"),
                                        QStringLiteral("remark")}));
    const QJsonObject main = data.value(QLatin1String("main")).toArray().first().toObject();
    const QJsonValue remarks = data.value(QLatin1String("remark"));
    const QJsonObject remark = remarks.isArray() ? remarks.toArray().first().toObject() : remarks.toObject();
    EXPECT_EQ(remark.value(QLatin1String("main_remark")).toString(), "上海客户拜访差旅");
    EXPECT_EQ(main.value(QLatin1String("main_reqDept")).toString(), "D1001");
    EXPECT_EQ(main.value(QLatin1String("main_billStatus")).toString(), "0");
    const QJsonArray details = data.value(QLatin1String("detail")).toArray();
    ASSERT_EQ(details.size(), 2);
    EXPECT_EQ(details.at(1).toObject().value(QLatin1String("detail_originalCurrencySum")).toString(), "180.00");
    EXPECT_EQ(details.at(1).toObject().value(QLatin1String("voice")).toObject().value(QLatin1String("detail_invoicecode")).toString(), "");

    // Images first (server image, then the photo with its type and size made up), then files.
    const QJsonArray files = data.value(QLatin1String("file")).toArray();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files.at(0).toObject(), (QJsonObject{{QStringLiteral("fileName"), QStringLiteral("a.png")},
                                                   {QStringLiteral("fileType"), QStringLiteral("image/png")},
                                                   {QStringLiteral("fileSize"), QStringLiteral("2048")},
                                                   {QStringLiteral("fileUrl"), QStringLiteral("http://h/a.png")}}));
    EXPECT_EQ(files.at(1).toObject().value(QLatin1String("fileType")).toString(), "image/jpeg");
    EXPECT_GT(files.at(1).toObject().value(QLatin1String("fileSize")).toString().toLongLong(), 0);
    EXPECT_EQ(files.at(2).toObject().value(QLatin1String("name")).toString(), "行程单.pdf");

    EXPECT_EQ(first.value(QStringLiteral("isPassWarn")).toString(), "Y");
    EXPECT_EQ(first.value(QStringLiteral("startNodeAddition")).toString(), "[\"E1001\"]");
    const QVariantMap second = manager.submitParameter();
    EXPECT_FALSE(second.contains(QStringLiteral("isPassWarn")));
    EXPECT_FALSE(second.contains(QStringLiteral("startNodeAddition")));
}

TEST_F(BillTest, StartNodeSignersBelongToTheirBill)
{
    {
        RQReceiptManager closed;
        closed.setReceiptEntity(billReceipt(QStringLiteral("loan")));
        TVXSingleEntity::share().setStartNodeAddition(QStringLiteral("[\"E1\"]"));
    }
    EXPECT_TRUE(TVXSingleEntity::share().startNodeAddition().isEmpty());
    RQReceiptManager open;
    open.setReceiptEntity(billReceipt(QStringLiteral("loan")));
    open.setStartNodeAddition(QStringLiteral("[\"E2\"]"));
    EXPECT_EQ(open.submitParameter().value(QStringLiteral("startNodeAddition")).toString(), "[\"E2\"]");
}

TEST_F(BillTest, ALoanSwitchTurnedOffDropsLoanAndPaymentRows)
{
    const QJsonObject data{
        {QStringLiteral("main"), QJsonArray{managerTestRow({{"main_ifShowLend", QStringLiteral("0")}})}},
        {QStringLiteral("lend"), QJsonArray{managerTestRow({{"lend_originalCurrencySum", QStringLiteral("500")}})}},
    };
    RQReceiptManager manager;
    manager.setReceiptEntity(billReceipt(QStringLiteral("application"), data));
    const QJsonObject submitted = managerBillData(manager.submitParameter()).value(QLatin1String("DATA")).toObject();
    EXPECT_FALSE(submitted.contains(QLatin1String("lend")));
    EXPECT_FALSE(submitted.contains(QLatin1String("payment")));
    EXPECT_TRUE(submitted.contains(QLatin1String("detail")));
    // The rows went from the open bill too, and with them their sections.
    EXPECT_FALSE(manager.lendsEntity());
    EXPECT_FALSE(manager.paymentsEntity());
    for (const auto &section : std::as_const(manager.sectionModels)) {
        for (const auto &model : std::as_const(section->cellArray)) {
            if (auto area = std::dynamic_pointer_cast<RQAreaViewModel>(model)) {
                EXPECT_NE(area->area()->type(), BaseAreaEntity::AreaLend);
                EXPECT_NE(area->area()->type(), BaseAreaEntity::AreaPayment);
            }
        }
    }
}

// An application opens with its loan and payment areas only when it holds loans; turning the
// switch shows or hides them.
TEST_F(BillTest, AnApplicationOpensWithItsLoanAreasWhenItHoldsLoansAndTheSwitchTurnsThem)
{
    struct Case {
        const char *name;
        QJsonObject data;
        bool loansShown;
    };
    const Case cases[] = {
        {"new bill, switch off", QJsonObject(), false},
        {"saved without loans",
         QJsonObject{{QStringLiteral("main"), QJsonArray{managerTestRow({{"main_ifShowLend", QStringLiteral("0")}})}}}, false},
        {"saved with loans",
         QJsonObject{{QStringLiteral("main"), QJsonArray{managerTestRow({{"main_ifShowLend", QStringLiteral("1")}})}},
                     {QStringLiteral("lend"), QJsonArray{managerTestRow({{"lend_originalCurrencySum", QStringLiteral("800")}})}}},
         true},
    };
    const auto shown = [](const RQReceiptManager &manager, const RQAreasRef &list) {
        for (const auto &section : manager.sectionModels) {
            if (section->areasEntity && section->areasEntity == list)
                return true;
        }
        return false;
    };
    for (const Case &c : cases) {
        RQReceiptManager manager;
        manager.setReceiptEntity(billReceipt(QStringLiteral("application"), c.data));
        EXPECT_EQ(shown(manager, manager.lendsEntity()), c.loansShown) << c.name;
        EXPECT_EQ(shown(manager, manager.paymentsEntity()), c.loansShown) << c.name;
        // The switch turned on, then off again.
        manager.mainEntity()->setLabel(QStringLiteral("main_ifShowLend"), QStringLiteral("1"));
        manager.reloadAreaSctionModel();
        EXPECT_TRUE(shown(manager, manager.lendsEntity())) << c.name;
        EXPECT_TRUE(shown(manager, manager.paymentsEntity())) << c.name;
        manager.mainEntity()->setLabel(QStringLiteral("main_ifShowLend"), QStringLiteral("0"));
        manager.reloadAreaSctionModel();
        EXPECT_FALSE(shown(manager, manager.lendsEntity())) << c.name;
        EXPECT_FALSE(shown(manager, manager.paymentsEntity())) << c.name;
    }
}

TEST_F(BillTest, LoanRowsTypedAfterTheSwitchIsTurnedOnAreSaved)
{
    RQReceiptManager manager;
    manager.setReceiptEntity(billReceipt(QStringLiteral("application")));
    ASSERT_TRUE(manager.lendsEntity());
    manager.mainEntity()->setLabel(QStringLiteral("main_ifShowLend"), QStringLiteral("1"));
    manager.reloadAreaSctionModel();
    manager.lendsEntity()->areas.first()->setLabel(QStringLiteral("lend_originalCurrencySum"), QStringLiteral("800.00"));
    const QJsonObject data = managerBillData(manager.submitParameter()).value(QLatin1String("DATA")).toObject();
    ASSERT_TRUE(data.value(QLatin1String("lend")).isArray());
    EXPECT_EQ(data.value(QLatin1String("lend")).toArray().first().toObject().value(QLatin1String("lend_originalCurrencySum")).toString(),
              "800.00");
    EXPECT_EQ(data.value(QLatin1String("main")).toArray().first().toObject().value(QLatin1String("main_ifShowLend")).toString(), "1");
    EXPECT_TRUE(data.contains(QLatin1String("payment")));
}

TEST_F(BillTest, AnUploadJobNamesTheBillAndItsApplicantButNoKindOrRemark)
{
    const QJsonObject saved{
        {QStringLiteral("main"),
         QJsonArray{managerTestRow({{"main_billNo", QStringLiteral("SQ202403150007")},
                                    {"main_reqUser", QJsonObject{{"LABEL", "王芳"}, {"VALUE", "E2031"}}},
                                    {"main_reqDept", QJsonObject{{"LABEL", "市场部"}, {"VALUE", "D1004"}}},
                                    {"main_remark", QStringLiteral("广州展会")},
                                    {"main_originalCurrencySum", QStringLiteral("1234.5")}})}},
    };
    RQReceiptManager manager;
    manager.setReceiptEntity(billReceipt(QStringLiteral("application"), saved));
    const AttachUploadInformation job = AttachUploadInformation::attachInfoWithReceiptManager(manager);
    EXPECT_EQ(job.billnumber, "SQ202403150007");
    // A template bill's job names no kind, and its remark comes from no area code.
    EXPECT_EQ(job.billType, "");
    EXPECT_EQ(job.userName, "王芳");
    EXPECT_EQ(job.departmentCode, "D1004");
    EXPECT_EQ(job.memo, "");
    EXPECT_EQ(job.totalAmount, "1234.50");
    EXPECT_EQ(job.pageCount, 0);

    // A new travel bill: no number yet, no kind, no remark even with its remark area filled,
    // and only the photos not sent yet count.
    QJsonObject reply = billTemplateReply(QStringLiteral("travel-reimbursement"));
    QJsonArray areas = reply.value(QLatin1String("TEMPLATE")).toArray();
    for (qsizetype a = 0; a < areas.size(); ++a) {
        QJsonObject area = areas.at(a).toObject();
        if (area.value(QLatin1String("AREA_CODE")).toString() != QLatin1String("main"))
            continue;
        QJsonArray columns;
        for (const QJsonValue &column : area.value(QLatin1String("AREA_COLUMNS")).toArray()) {
            if (column.toObject().value(QLatin1String("COL_CODE")).toString() != QLatin1String("main_remark"))
                columns.append(column);
        }
        area.insert(QStringLiteral("AREA_COLUMNS"), columns);
        areas.replace(a, area);
    }
    reply.insert(QStringLiteral("TEMPLATE"), areas);
    RQReceiptManager fresh;
    fresh.setReceiptEntity(RQReceiptEntity::fromReplyData(reply));
    for (const RQAreasRef &list : fresh.areasArray) {
        if (list->areaCode() == QLatin1String("remark"))
            list->firstArea()->setLabel(QStringLiteral("main_remark"), QStringLiteral("客户拜访"));
    }
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(fresh.uploadManager()->addAnImage(picture));
    ASSERT_TRUE(fresh.uploadManager()->addAnImage(picture));
    const AttachUploadInformation job2 = AttachUploadInformation::attachInfoWithReceiptManager(fresh);
    EXPECT_EQ(job2.billnumber, "");
    EXPECT_EQ(job2.billType, "");
    EXPECT_EQ(job2.memo, "");
    EXPECT_EQ(job2.totalAmount, "0.00");
    EXPECT_EQ(job2.pageCount, 2);
    fresh.uploadManager()->removeAllImages();
}
