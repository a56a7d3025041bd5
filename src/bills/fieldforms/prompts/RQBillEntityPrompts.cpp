#include "RQBillEntityPrompts.h"

#include "AlertViewController.h"
#include "QrnSelectDatePicker.h"
#include "RQAlertView.h"
#include "RQHTTPManager.h"
#include "RQHUDPrompt.h"
#include "UserInfo.h"

#include <QLabel>

void RQBillEntityPrompts::pressHongchongWithData(const RQBillEntity &bill, const QObject *context, MessageBlock block)
{
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("是否将凭证日期设为默认"), QStringLiteral("否"),
        [bill, context, block](AlertAction *) {
            auto *picker = new QrnSelectDatePicker();
            picker->setObjectName(QStringLiteral("voucherDatePicker"));
            picker->setDatePickerMode(QrnSelectDatePicker::ModeDate);
            picker->setIsBeforeTime(true);
            picker->setType(1);
            picker->setCenterTitle(QStringLiteral("自定义凭证日期"));
            picker->setSelectDate(QDateTime::currentDateTime());
            picker->didFinishSelectedDate([bill, context, block](const QDateTime &date) {
                requestHongchongWithData(bill, date.date().toString(QStringLiteral("yyyy-MM-dd")), context, block);
            });
        },
        QStringLiteral("是"), [bill, context, block](AlertAction *) { requestHongchongWithData(bill, std::nullopt, context, block); });
    alert->setObjectName(QStringLiteral("billRedRushAlert"));
    alert->show();
}

void RQBillEntityPrompts::requestHongchongWithData(const RQBillEntity &bill, const std::optional<QString> &voucherDate,
                                                   const QObject *context, MessageBlock block)
{
    RQHUDPrompt::showLoading(QStringLiteral("红冲中..."));
    QVariantMap parameters;
    if (!bill.billNo.isEmpty())
        parameters.insert(QStringLiteral("billnumber"), bill.billNo);
    if (!bill.billId.isEmpty())
        parameters.insert(QStringLiteral("billid"), bill.billId);
    if (bill.billFormEntity)
        parameters.insert(QStringLiteral("billtype"), QString::number(bill.billFormEntity->billType));
    if (voucherDate && !voucherDate->isEmpty())
        parameters.insert(QStringLiteral("voucherDate"), *voucherDate);
    RQHTTPManager::postURL(QStringLiteral("billRedRushApp"), parameters, context,
                           [block](bool success, const ResponseData &, const RQError &error) {
                               if (success && block)
                                   block(true, error.domain());
                               RQHUDPrompt::showText(error.domain());
                           });
}

void RQBillEntityPrompts::pressCheckJieKuanDanIsHuanqingWithData(const RQBillEntity &bill, const QObject *context,
                                                                 ContinueBlock block)
{
    if (!bill.billFormEntity || bill.billFormEntity->billType != RQBillFormEntity::BillTypeLoan) {
        if (block)
            block(true);
        return;
    }
    RQHUDPrompt::showLoading(QString());
    QString applicant = bill.delegatePerson.ID;
    if (applicant.isEmpty()) {
        if (const std::optional<UserInfo> user = UserInfo::userInfo())
            applicant = user->employeeId;
    }
    RQHTTPManager::postURL(QStringLiteral("existsLoanBillApp"), {{QStringLiteral("reqUserId"), applicant}}, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!success) {
                                   RQHUDPrompt::showText(error.domain());
                                   return;
                               }
                               const QJsonObject data = response.rspData.toObject();
                               const int type = data.value(QLatin1String("type")).toVariant().toInt();
                               const QString message = data.value(QLatin1String("message")).toString();
                               if (type == 3) {
                                   RQHUDPrompt::showText(message.isEmpty() ? QStringLiteral("请还清借款单后，再提交新的借款单。") : message);
                                   return;
                               }
                               if (type == 2) {
                                   RQHUDPrompt::dismiss();
                                   AlertViewController *alert = AlertViewController::alertWithTitle(
                                       QStringLiteral("温馨提示"), message.isEmpty() ? QStringLiteral("请注意您有未还清的借款单。") : message,
                                       QStringLiteral("取消"), [](AlertAction *) { RQHUDPrompt::dismiss(); }, QStringLiteral("确认"),
                                       [block](AlertAction *) {
                                           if (block)
                                               block(true);
                                       });
                                   alert->setObjectName(QStringLiteral("loanBillAlert"));
                                   if (alert->messageLabel())
                                       alert->messageLabel()->setAlignment(Qt::AlignCenter);
                                   alert->show();
                                   return;
                               }
                               RQHUDPrompt::dismiss();
                               if (block)
                                   block(true);
                           });
}
