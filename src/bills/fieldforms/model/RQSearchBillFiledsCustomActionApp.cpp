#include "RQSearchBillFiledsCustomActionApp.h"

#include "RQHTTPManager.h"
#include "RQHUDPrompt.h"
#include "UserInfo.h"

TVX_REGISTER_RECORD(RQSearchBillFiledsCustomActionApp)

QVariantMap RQSearchBillFiledsCustomActionApp::parameters() const
{
    QVariantMap sent;
    const auto put = [&sent](const char *key, const QString &value) {
        if (!value.isEmpty())
            sent.insert(QString::fromLatin1(key), value);
    };
    put("corpId", corpId);
    put("billId", billId);
    put("orgId", orgId);
    put("detail_dzno", detail_dzno);
    put("businessKey", businessKey);
    return sent;
}

void RQSearchBillFiledsCustomActionApp::requestLookOverReceiptWithBillId(const QString &billId, const QString &billNo,
                                                                        const QString &orgId, bool isFill,
                                                                        const QObject *context, FormBlock block)
{
    const std::optional<UserInfo> user = UserInfo::userInfo();
    RQSearchBillFiledsCustomActionApp request;
    request.billId = billId;
    if (isFill) {
        request.corpId = user ? user->corpid : QString();
        request.detail_dzno = billNo;
        request.orgId = !orgId.isEmpty() ? orgId : (user ? user->depatementId : QString());
    } else {
        request.businessKey = billNo;
        request.orgId = user ? user->depatementId : QString();
    }
    const QString action = isFill ? QStringLiteral("searchBillFiledsCustomActionApp") : QStringLiteral("editAndShowBillFormActionApp");
    RQHTTPManager::postURL(action, request.parameters(), context,
                           [isFill, block](bool success, const ResponseData &response, const RQError &error) {
                               if (!success) {
                                   if (block)
                                       block(false, std::nullopt, error);
                                   return;
                               }
                               RQBillFormEntity form = RQBillFormEntity::formWithJson(response.rspData);
                               if (!isFill && form.isReFillReceipt()) {
                                   RQHUDPrompt::showText(form.billType == RQBillFormEntity::BillTypeTravelReimbursement
                                                             ? QStringLiteral("单据模板发生变更，请删除单据后重新一键报销")
                                                             : QStringLiteral("该单据模板已被修改，无法提交，需要重新填写"));
                               }
                               if (block)
                                   block(true, form, error);
                           });
}

#include "moc_RQSearchBillFiledsCustomActionApp.cpp"
