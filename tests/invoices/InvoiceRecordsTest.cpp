#include "BaseAreaEntity.h"
#include "MyInvoiceData.h"
#include "MyInvoiceDataList.h"
#include "MyInvoiceEntity.h"
#include "MyInvoiceEntityList.h"
#include "RQAddInvoiceViewController.h"
#include "RQInvoiceScanText.h"
#include "RQMoney.h"
#include "RQMyInvoiceListCell.h"
#include "RQVATInvoiceQRCode.h"
#include "VATManager.h"
#include "VATRecognitionRecorder.h"
#include "QRCode.h"
#include <QTransform>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

QJsonObject templateColumn(const char *area, const char *code, const char *name, bool required)
{
    return {{QStringLiteral("area"), QString::fromLatin1(area)},      {QStringLiteral("col_code"), QString::fromLatin1(code)},
            {QStringLiteral("col_name"), QString::fromUtf8(name)},    {QStringLiteral("col_type"), QStringLiteral("TEXT")},
            {QStringLiteral("isEdit"), QStringLiteral("Y")},          {QStringLiteral("isRequer"), required ? "Y" : "N"}};
}

QList<BaseAreaEntity> invoiceForm()
{
    const QJsonArray columns{templateColumn("main", "invoice_code", "发票代码", true),
                             templateColumn("main", "invoice_num", "发票号码", true),
                             templateColumn("main", "check_code", "校验码", true),
                             templateColumn("main", "buyer_payer_num", "购买方纳税人识别号", true),
                             templateColumn("main", "tax_free_amount", "金额合计", true),
                             templateColumn("main", "seller_name", "销售方名称", true),
                             templateColumn("detail", "detail_name", "货物名称", true)};
    QList<BaseAreaEntity> areas;
    for (const BaseAreaRef &area : BaseAreaEntity::invoiceTemplateWith(columns))
        areas.append(*area);
    return areas;
}

MyInvoiceEntity validInvoice()
{
    MyInvoiceEntity invoice;
    invoice.invoice_code = QStringLiteral("044031900111");
    invoice.invoice_num = QStringLiteral("12345678");
    invoice.check_code = QStringLiteral("567890");
    invoice.buyer_payer_num = QStringLiteral("91110108MA01C2XK3T");
    invoice.seller_name = QStringLiteral("深圳市南山区海岸城餐饮管理有限公司");
    InvoiceInfoPageApp row;
    row.detail_name = QStringLiteral("餐饮服务");
    invoice.appendDetailRow(row);
    return invoice;
}

// The check before submitting: the length rules of required columns come before "请填写".
TEST(InvoiceCheck, RequiredColumnsFailWithTheFirstBrokenRule)
{
    const struct
    {
        const char *field;
        const char *value;
        const char *message;
    } cases[] = {
        {"invoice_code", "", "发票代码10-12位"},
        {"invoice_code", "123456789", "发票代码10-12位"},
        {"invoice_code", "1234567890", ""},
        {"invoice_num", "12345678901", "发票号码8-10位"},
        {"invoice_num", "123456789", ""},
        {"check_code", "1234567", "校验码为6位"},
        {"buyer_payer_num", "1234567890123456", "纳税人识别号为15或18位"},
        {"buyer_payer_num", "123456789012345", ""},
        {"seller_name", "", "请填写销售方名称"},
    };
    const QList<BaseAreaEntity> form = invoiceForm();
    for (const auto &c : cases) {
        MyInvoiceEntity invoice = validInvoice();
        invoice.setTextForKey(QString::fromLatin1(c.field), QString::fromUtf8(c.value));
        EXPECT_EQ(invoice.checkModifyInvoiceInfoWithTemplate(form), QString::fromUtf8(c.message)) << c.field << "=" << c.value;
    }
    // A required amount never reads empty; a line without its name is caught.
    MyInvoiceEntity invoice = validInvoice();
    invoice.detailData[0].detail_name.clear();
    EXPECT_EQ(invoice.checkModifyInvoiceInfoWithTemplate(form), "请填写货物名称");
}

TEST(InvoiceRecord, AmountsReadWithTwoDecimalsAndUnknownKeysTravel)
{
    MyInvoiceEntity invoice;
    invoice.setTax_free_amount(QStringLiteral("12.5"));
    invoice.setTax_amount(QStringLiteral("abc"));
    EXPECT_EQ(invoice.tax_free_amount(), "12.50");
    EXPECT_EQ(invoice.tax_amount(), "0.00");
    EXPECT_EQ(invoice.amount(), "0.00");

    // A column naming no field of the record reads empty, keeps what was typed, and sends it.
    EXPECT_EQ(invoice.textForKey(QStringLiteral("remark_text")), "");
    invoice.setTextForKey(QStringLiteral("remark_text"), QStringLiteral("出差深圳"));
    invoice.appendDetailRow(InvoiceInfoPageApp());
    invoice.setTextForKey(QStringLiteral("spec_model"), QStringLiteral("标准间"), 0);
    invoice.invoice_id = QStringLiteral("101");
    const QJsonObject json = QJsonDocument::fromJson(invoice.invoiceInfoJsonText().toUtf8()).object();
    EXPECT_EQ(json.value(QLatin1String("remark_text")).toString(), "出差深圳");
    EXPECT_EQ(json.value(QLatin1String("id")).toString(), "101");
    EXPECT_FALSE(json.contains(QLatin1String("invoice_id")));
    EXPECT_EQ(json.value(QLatin1String("amount")).toString(), "0.00");
    EXPECT_EQ(json.value(QLatin1String("detailData")).toArray().first().toObject().value(QLatin1String("spec_model")).toString(), "标准间");
}

// Every reader of the invoice QR code walks positions 2 to 6 and stops at the first failure.
TEST(InvoiceQRCode, FourReadersTakeWhatTheirChecksAllow)
{
    const struct
    {
        const char *text;
        const char *web;            // "code|num|date|invoiceCode|amount"
        const char *verification;   // "code|number|amount|date|checkCode"
        const char *editor;         // "code|num|taxfree|date|check"
        bool billRow;
    } cases[] = {
        {"01,04,04403190011,12345678,88.50,20240315,12345678901234567890,ABCD", "||||", "||||", "||0.00||", false},
        {"01,04,044031900111,123456789,88.50,20240315,12345678901234567890,ABCD", "044031900111||||", "044031900111||||",
         "044031900111||0.00||", false},
        {"01,04,044031900111,12345678,88.50,20241315,12345678901234567890,ABCD", "044031900111|12345678|||",
         "044031900111|12345678|88.50|20241315|567890", "044031900111|12345678|88.50||", true},
        {"01,04,044031900111,12345678,88.50,20240315,123456,ABCD", "044031900111|12345678|2024-03-15||88.50",
         "044031900111|12345678|88.50|20240315|", "044031900111|12345678|88.50|2024-03-15|", true},
        {"01,04,044031900111,12345678,88.50,20240315,1234567", "044031900111|12345678|2024-03-15|234567|",
         "044031900111|12345678|88.50|20240315|234567", "044031900111|12345678|88.50|2024-03-15|234567", true},
        {"01,04,044031900111,12345678,88.50,20240315,12345678901234567890,ABCD", "044031900111|12345678|2024-03-15|567890|",
         "044031900111|12345678|88.50|20240315|567890", "044031900111|12345678|88.50|2024-03-15|567890", true},
        {"01,04,044031900111,12345678,88.50,20240315", "044031900111|12345678|2024-03-15||",
         "044031900111|12345678|88.50|20240315|", "044031900111|12345678|88.50|2024-03-15|", true},
        {"https://example.com/invoice", "||||", "||||", "||0.00||", false},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QVariantMap web = RQVATInvoiceQRCode::webHandOver(text);
        EXPECT_EQ(QStringList({web.value("code").toString(), web.value("num").toString(), web.value("date").toString(),
                               web.value("invoiceCode").toString(), web.value("amount").toString()})
                      .join(QLatin1Char('|')),
                  QString::fromLatin1(c.web))
            << c.text;
        const RQScanResultModel model = RQVATInvoiceQRCode::verificationFields(text);
        EXPECT_EQ(QStringList({model.code, model.number, model.amount, model.date, model.checkCode}).join(QLatin1Char('|')),
                  QString::fromLatin1(c.verification))
            << c.text;
        MyInvoiceEntity invoice;
        RQVATInvoiceQRCode::fillInvoice(text, invoice);
        EXPECT_EQ(QStringList({invoice.invoice_code, invoice.invoice_num, invoice.tax_free_amount(), invoice.invoice_date,
                               invoice.check_code})
                      .join(QLatin1Char('|')),
                  QString::fromLatin1(c.editor))
            << c.text;
        EXPECT_EQ(RQInvoiceScanText::parse(text).has_value(), c.billRow) << c.text;
    }
}

TEST(InvoiceList, PageQueryAndRowsFollowTheirOwnState)
{
    RQQueryParameter mine;
    mine.status = QStringLiteral("@(9)");
    mine.pageNum = 7;
    mine.invoice_date_begin = QStringLiteral("2024-01-01");
    const QVariantMap form = MyInvoiceEntityList::pageParameters(1, 15, QStringLiteral("@(0),@(1)"), mine);
    EXPECT_EQ(form.value("pageNum").toString(), "1");
    EXPECT_EQ(form.value("pageSize").toString(), "15");
    EXPECT_EQ(form.value("status").toString(), "@(0),@(1)");
    EXPECT_EQ(form.value("invoice_date_begin").toString(), "2024-01-01");
    EXPECT_FALSE(form.contains("invoice_date_end"));
    // The record's other filters stay empty in the invoice query, so nothing else goes out.
    EXPECT_EQ(form.keys(), (QStringList{"invoice_date_begin", "pageNum", "pageSize", "status"}));
    // A pull-down after many pages asks for everything loaded on one page.
    EXPECT_EQ(MyInvoiceEntityList::pageParameters(1, 4000, QStringLiteral("@(2)"), std::nullopt).value("pageSize").toString(), "4000");

    MyInvoiceEntityList list;
    for (const char *id : {"1", "2", "2"}) {
        MyInvoiceEntity invoice;
        invoice.invoice_id = QString::fromLatin1(id);
        list.dataList.append(invoice);
    }
    EXPECT_FALSE(list.removeMyInvoiceEntityById(QStringLiteral("9")));
    EXPECT_TRUE(list.removeMyInvoiceEntityById(QStringLiteral("2")));
    EXPECT_EQ(list.dataList.size(), 2);

    using A = RQMyInvoiceListCell::Action;
    const struct
    {
        const char *status;
        const char *edit;
        QList<A> actions;
    } rows[] = {
        {"0", "true", {A::Edit, A::Delete}}, {"0", "false", {A::Delete}}, {"1", "true", {A::Authorise, A::Delete}},
        {"1", "false", {A::Authorise}}, {"1", "TRUE", {A::Authorise}}, {"2", "true", {}},
        {"", "", {}},
    };
    for (const auto &row : rows) {
        MyInvoiceEntity invoice;
        invoice.status = QString::fromLatin1(row.status);
        invoice.is_edit = QString::fromLatin1(row.edit);
        EXPECT_EQ(RQMyInvoiceListCell::actionsForInvoice(invoice), row.actions) << row.status << row.edit;
    }

    MyInvoiceEntity shared;
    shared.authorized_person = QStringLiteral("@(E9),@(E7)");
    shared.authorized_person_name = QStringLiteral("李四,王五");
    const QList<QPair<QString, QString>> pairs{{"@(E9)", "李四"}, {"@(E7)", "王五"}};
    EXPECT_EQ(RQMyInvoiceListCell::authorizedPersonList(shared), pairs);
    shared.authorized_person_name = QStringLiteral("李四,王五,赵六");
    EXPECT_TRUE(RQMyInvoiceListCell::authorizedPersonList(shared).isEmpty());
    shared.authorized_person = QStringLiteral("null");
    EXPECT_TRUE(RQMyInvoiceListCell::authorizedPersonList(shared).isEmpty());
}

TEST(InvoiceList, TheFirstPageReplacesTheRowsAndALaterOneIsAdded)
{
    auto page = [](std::initializer_list<const char *> ids, quint64 size) {
        MyInvoiceEntityList list;
        for (const char *id : ids) {
            MyInvoiceEntity invoice;
            invoice.invoice_id = QString::fromLatin1(id);
            list.dataList.append(invoice);
        }
        list.setPageSize(size);
        return list;
    };
    auto ids = [](const MyInvoiceEntityList &list) {
        QStringList out;
        for (const MyInvoiceEntity &invoice : list.dataList)
            out << invoice.invoice_id;
        return out;
    };
    MyInvoiceEntityList shown = page({"1", "2"}, 2);
    shown.takePage(page({"3"}, 2), 2);
    EXPECT_EQ(ids(shown), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(shown.pageIndex(), 3u);
    // A pull-down's first page replaces everything but keeps the page size the screen asks for.
    shown.takePage(page({"7", "8", "9"}, 200), 1);
    EXPECT_EQ(ids(shown), (QStringList{"7", "8", "9"}));
    EXPECT_EQ(shown.pageSize(), 2u);
    EXPECT_EQ(shown.pageIndex(), 2u);
}

TEST(InvoiceChoiceList, EntriesAreChosenByTheirInvoiceIdAndTheFlagStaysOnTheDevice)
{
    MyInvoiceDataList list;
    for (const char *id : {"INV1", "INV2", "", "INV3", "INV2"}) {
        MyInvoiceData entry;
        entry.mapJsonDictionary(QJsonObject{{"invoice_id", QString::fromLatin1(id)}, {"isSelectedUI", true}});
        EXPECT_FALSE(entry.isSelectedUI);
        list.dataList.append(entry);
    }
    const auto chosenIds = [&list] {
        QStringList ids;
        for (const MyInvoiceData &entry : list.selectedInvoiceArray())
            ids << entry.invoice_id;
        return ids;
    };
    MyInvoiceData second = list.dataList.at(1);
    MyInvoiceData unknown;
    unknown.invoice_id = QStringLiteral("INV9");
    MyInvoiceData blank;
    // A copy chooses its invoice wherever it stands; an id-less entry and an unknown id choose nothing.
    list.setSelectedInvoiceArray({second, unknown, blank});
    EXPECT_EQ(chosenIds(), (QStringList{"INV2", "INV2"}));
    // A new choice clears the earlier one.
    list.setSelectedInvoiceArray({list.dataList.at(3), list.dataList.at(0)});
    EXPECT_EQ(chosenIds(), (QStringList{"INV1", "INV3"}));
    EXPECT_FALSE(list.dataList.at(1).isSelectedUI);
    EXPECT_FALSE(list.dataList.first().jsonDictionary().contains("isSelectedUI"));
    EXPECT_EQ(list.dataList.first().jsonDictionary().value("invoice_id").toString(), "INV1");
    list.setSelectedInvoiceArray({});
    EXPECT_TRUE(list.selectedInvoiceArray().isEmpty());
}

TEST(InvoiceEditorArithmetic, TaxIsRoundedHalfAwayFromZeroInCents)
{
    const struct
    {
        const char *amount, *rate, *tax, *total;
    } cases[] = {{"1.25", "10", "0.13", "1.38"}, {"100", "6", "6.00", "106.00"}, {"0.05", "10", "0.01", "0.06"},
                 {"88.50", "abc", "0.00", "88.50"}, {"1132.08", "6", "67.92", "1200.00"},
                 // Rates no plain decimal carries count as none instead of converting out of range.
                 {"88.50", "1e300", "0.00", "88.50"}, {"88.50", "1e+300", "0.00", "88.50"}, {"88.50", "nan", "0.00", "88.50"},
                 // Amounts past the cap are no amount.
                 {"1e30", "13", "0.00", "0.00"}, {"99999999999999999999", "13", "0.00", "0.00"},
                 // A tax at the cap is one; the line's total past it is held one cent past, flagged.
                 {"1000000000000000", "100", "1000000000000000.00", "1000000000000000.01"}};
    for (const auto &c : cases) {
        const std::optional<QString> tax = RQAddInvoiceViewController::taxForAmount(QString::fromLatin1(c.amount), QString::fromLatin1(c.rate));
        ASSERT_TRUE(tax.has_value()) << c.amount << "@" << c.rate;
        EXPECT_EQ(*tax, c.tax) << c.amount << "@" << c.rate;
        EXPECT_EQ(RQAddInvoiceViewController::sumOfAmounts(QString::fromLatin1(c.amount), *tax), c.total) << c.amount << "@" << c.rate;
    }
    // A tax past the cap is refused rather than wrapped; so is a sum past it clamped, never wrapped.
    EXPECT_FALSE(RQAddInvoiceViewController::taxForAmount(QStringLiteral("1000000000000000"), QStringLiteral("100.01")).has_value());
    EXPECT_FALSE(RQAddInvoiceViewController::taxForAmount(QStringLiteral("900000000000000"), QStringLiteral("99999999999999999999")).has_value());
    EXPECT_FALSE(RQMoney::fromText(RQAddInvoiceViewController::sumOfAmounts(QStringLiteral("1000000000000000"), QStringLiteral("1000000000000000"))).has_value());
}

// One manager for the process: a still photo's result goes to its delegate with the source image
// (tagged with the turn the engine found), the cut-out and the code; a camera's result is relayed
// only while there is a delegate.
TEST(InvoiceRecognition, TheSharedManagerTellsItsDelegate)
{
    VATManager *manager = VATManager::sharedVATManager();
    ASSERT_EQ(manager, VATManager::sharedVATManager());
    EXPECT_EQ(manager->vatEngine(), manager->vatEngine());
    const QString text = QStringLiteral("01,01,044031900111,12345678,88.50,20240315,12345678901234567890");
    const QImage upright = QRCode::encode(text, 400, 4, Qt::black, Qt::white);
    const struct
    {
        int turn;          // degrees the code is drawn turned clockwise
        int orientation;   // the source image's tag
    } cases[] = {{0, VATManager::Up}, {90, VATManager::Right}, {180, VATManager::Down}, {270, VATManager::Left}};
    for (const auto &c : cases) {
        VATRecognitionRecorder recorder;
        manager->setDelegate(&recorder);
        const QImage photo = upright.transformed(QTransform().rotate(c.turn));
        EXPECT_TRUE(manager->recognizeVATWithPhoto(photo));
        ASSERT_EQ(recorder.photos.size(), 1) << c.turn;
        const VATRecognitionRecorder::Photo &told = recorder.photos.first();
        EXPECT_EQ(told.code, 0) << c.turn;
        EXPECT_EQ(told.srcImage.size(), photo.size());
        EXPECT_EQ(told.srcImage.text(QStringLiteral("Orientation")).toInt(), c.orientation) << c.turn;
        EXPECT_FALSE(told.cutImage.isNull());
        EXPECT_EQ(told.result.value("发票代码").toString(), "044031900111");
        EXPECT_EQ(told.result.value("发票类型").toString(), "1");
        EXPECT_FALSE(manager->dataPositionArray().isEmpty());
    }
    // Nothing to read: the delegate hears a failure, with no result.
    VATRecognitionRecorder blank;
    manager->setDelegate(&blank);
    QImage empty(200, 200, QImage::Format_RGB32);
    empty.fill(Qt::white);
    EXPECT_TRUE(manager->recognizeVATWithPhoto(empty));
    ASSERT_EQ(blank.photos.size(), 1);
    EXPECT_NE(blank.photos.first().code, 0);
    EXPECT_TRUE(blank.photos.first().result.isEmpty());
    EXPECT_TRUE(blank.photos.first().cutImage.isNull());

    // The camera's result reaches the delegate; without one it is dropped and nothing is kept.
    const QVariantList positions{QPointF(1, 2)};
    manager->cameraControllerRecognizeVATWithResult(nullptr, {{"发票代码", "1"}}, QImage(), QImage(), positions, nullptr, 0);
    ASSERT_EQ(blank.videos.size(), 1);
    EXPECT_EQ(manager->dataPositionArray(), positions);
    manager->setDelegate(nullptr);
    manager->cameraControllerRecognizeVATWithResult(nullptr, {}, QImage(), QImage(), {QPointF(3, 4)}, nullptr, 0);
    EXPECT_EQ(manager->dataPositionArray(), positions);
    {
        VATRecognitionRecorder gone;
        manager->setDelegate(&gone);
    }
    EXPECT_EQ(manager->delegate(), nullptr);
}

TEST(InvoiceRecognition, TheQRCodeFillsTheKeysHostsRead)
{
    const auto result = VATManager::resultForQRText(QStringLiteral("01,04,044031900111,12345678,88.50,20240315,12345678901234567890,ABCD"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->size(), 17);
    EXPECT_EQ(result->value("发票代码").toString(), "044031900111");
    EXPECT_EQ(result->value("打印发票号码").toString(), "12345678");
    EXPECT_EQ(result->value("开票日期").toString(), "20240315");
    EXPECT_EQ(result->value("校验码(后6位)").toString(), "567890");
    EXPECT_EQ(result->value("金额合计").toString(), "88.50");
    EXPECT_EQ(result->value("销方名称").toString(), "");
    EXPECT_FALSE(result->contains("商品明细"));
    // The form's copy and the invoice's kind are whole numbers, never empty.
    EXPECT_EQ(result->value("发票类型").toString(), "4");
    EXPECT_EQ(result->value("发票联次").toString(), "0");

    // The recognition layer reads by the rule the four other readers share.
    const struct
    {
        const char *text;
        const char *read; // "发票代码|打印发票号码|金额合计|开票日期|校验码(后6位)"
    } cases[] = {
        {"01,04,044031900111,12345678,88.50,20240315,123456,ABCD", "044031900111|12345678|88.50|20240315|"},
        {"01,04,044031900111,12345678,88.50,20240315,1234567", "044031900111|12345678|88.50|20240315|234567"},
        {"01,04,044031900111,12345678,88.50,20241315,12345678901234567890", "044031900111|12345678|88.50||"},
        {"01,04,044031900111,12345678,88.50,2024031,12345678901234567890", "044031900111|12345678|88.50||"},
        {"01,04,044031900111,12345678,88.50,20240315", "044031900111|12345678|88.50|20240315|"},
        {"01,04,044031900111,12345678", "044031900111|12345678|||"},
        // Taken as written: a blank at the end stays.
        {"01,04,044031900111,12345678,88.50,20240315,1234567 ", "044031900111|12345678|88.50|20240315|34567 "},
    };
    for (const auto &c : cases) {
        const auto read = VATManager::resultForQRText(QString::fromLatin1(c.text));
        ASSERT_TRUE(read.has_value()) << c.text;
        QStringList values;
        for (const char *key : {"发票代码", "打印发票号码", "金额合计", "开票日期", "校验码(后6位)"})
            values << read->value(QString::fromUtf8(key)).toString();
        EXPECT_EQ(values.join(QLatin1Char('|')), QString::fromLatin1(c.read)) << c.text;
    }
    EXPECT_FALSE(VATManager::resultForQRText(QStringLiteral("https://example.com")).has_value());
    EXPECT_FALSE(VATRecognitionRecorder::recognise(QImage()).has_value());

    // Goods lines read by an engine come under "商品明细", one map of four texts a line.
    EXPECT_FALSE(VATManager::resultWithFields({{"发票代码", "044031900111"}}, {}).contains("商品明细"));
    const QVariantMap withGoods = VATManager::resultWithFields(
        {{"发票代码", "044031900111"}}, {{{"货物名称", "住宿服务"}, {"金额", "320.00"}, {"税率", "6%"}, {"税额", "19.20"}}, {{"货物名称", "餐饮服务"}}});
    EXPECT_EQ(withGoods.value("发票代码").toString(), "044031900111");
    EXPECT_EQ(withGoods.value("价税合计").toString(), "");
    const QVariantList goods = withGoods.value("商品明细").toList();
    ASSERT_EQ(goods.size(), 2);
    EXPECT_EQ(goods.at(0).toMap().value("税额").toString(), "19.20");
    EXPECT_EQ(goods.at(1).toMap().keys().size(), 4);
    EXPECT_EQ(goods.at(1).toMap().value("金额").toString(), "");
}

// A photo tagged with its orientation is turned upright before it is read: sideways ones swap
// their sides, mirrored ones are mirrored back.
TEST(InvoiceRecognition, PhotosAreTurnedUprightByTheirOrientation)
{
    // 3 × 2 pixels, each its own grey, so that every turn is told apart.
    QImage photo(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            photo.setPixel(x, y, qRgb(10 + 40 * (y * 3 + x), 0, 0));
    const auto rows = [](const QImage &image) {
        QStringList all;
        for (int y = 0; y < image.height(); ++y) {
            QStringList row;
            for (int x = 0; x < image.width(); ++x)
                row << QString::number((qRed(image.pixel(x, y)) - 10) / 40);
            all << row.join(QString());
        }
        return all.join(QLatin1Char('/'));
    };
    ASSERT_EQ(rows(photo), "012/345");
    const struct {
        VATManager::Orientation orientation;
        const char *upright;
    } cases[] = {
        {VATManager::Up, "012/345"},          {VATManager::Down, "543/210"},        {VATManager::Left, "25/14/03"},
        {VATManager::Right, "30/41/52"},      {VATManager::UpMirrored, "210/543"}, {VATManager::DownMirrored, "345/012"},
        {VATManager::LeftMirrored, "03/14/25"}, {VATManager::RightMirrored, "52/41/30"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rows(VATManager::fixOrientation(photo, c.orientation)), QString::fromLatin1(c.upright)) << int(c.orientation);
}

} // namespace
