#pragma once

#include "BaseEntity.h"
#include "InvoiceEntity.h"
#include "RQError.h"
#include "ResponseData.h"

#include <QJsonValue>
#include <functional>
#include <optional>

// One notice to the signed-in user about a bill, a workflow task, a trip plan, a copy-to task or
// an invoice certificate. Its type letter gives the page mode the bill screen opens in.
class RQMessageEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString taskId MEMBER taskId)
    Q_PROPERTY(QString nodeId MEMBER nodeId)
    Q_PROPERTY(QString billchannel MEMBER billchannel)
    Q_PROPERTY(QString billcode MEMBER billcode)
    Q_PROPERTY(QString billname MEMBER billname)
    Q_PROPERTY(QString billtype MEMBER billtype)
    Q_PROPERTY(QString extid MEMBER extid)
    Q_PROPERTY(QString msgid MEMBER msgid)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString memo MEMBER memo)
    Q_PROPERTY(QString billId MEMBER billId)
    Q_PROPERTY(QString main_id MEMBER main_id)
    Q_PROPERTY(QString notiType READ notiType WRITE setNotiType)
    Q_PROPERTY(InvoiceEntity billTaskInfo MEMBER billTaskInfo)
    Q_PROPERTY(QString billnumber MEMBER billnumber)
    Q_PROPERTY(QString employeeId MEMBER employeeId)
    Q_PROPERTY(QString sendStatus MEMBER sendStatus)
    Q_PROPERTY(QString modifyTime MEMBER modifyTime)
    Q_PROPERTY(QString readFlag MEMBER readFlag)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString tmId MEMBER tmId)
    Q_PROPERTY(QString createTime READ createTime WRITE setCreateTime)
    Q_PROPERTY(QString info MEMBER info)
    Q_PROPERTY(QString pageStatus MEMBER pageStatus)
    TVX_RECORD(RQMessageEntity)
public:
    using ResponseBlock = std::function<void(bool success, const QJsonValue &result, const RQError &error)>;

    QString taskId;
    QString nodeId;
    QString billchannel;
    QString billcode;
    QString billname;
    QString billtype;
    QString extid;
    QString msgid;
    QString ID;
    QString memo;
    QString billId;
    QString main_id;
    InvoiceEntity billTaskInfo;
    QString billnumber;
    QString employeeId;
    QString sendStatus;
    QString modifyTime;
    QString readFlag;
    QString title;
    QString tmId;
    QString info;
    QString pageStatus;

    QString notiType() const { return m_notiType; }
    // Stores the letter and, unless the server sent a page mode, derives it: "A"/"B"
    // "flowTask", "C"/"E" "billView", "U" "copyTask", anything else empty.
    void setNotiType(const QString &notiType);
    QString createTime() const { return m_createTime; }
    // Stored as "yyyy-MM-dd HH:mm:ss"; a text no date pattern reads stays empty.
    void setCreateTime(const QString &createTime);

    bool isUnread() const { return readFlag == QLatin1String("0"); }
    // "W" and "V": the result of an invoice check; a tap opens nothing.
    bool isInvoiceCertificate() const;
    // Drops "，请查看" from the text of an invoice-check message.
    void replaceLastText();
    bool isTripPlan() const { return tmId.size() > 1; }
    bool isShowDetail() const;
    // The signed-in user may act on the task: assigned to them, in approval, not returned.
    bool canShenPi() const;
    bool isBoHui() const { return billTaskInfo.endorse; }
    bool isHuiQian() const { return billTaskInfo.billPatternType == 1; }
    // The memo between Chinese quotation marks; an empty memo as it is.
    QString stringMemo() const;

    // Marks this message read ("msgId" the id, or the empty text without one).
    void requestMarkNoticeAsReadResponseBlock(const QObject *context, ResponseBlock block) const;
    // "updateNoticeStatusApp": one message read, or every message with no id (nothing sent).
    static void requestUpdateNoticeStatusWithMsgId(const std::optional<QString> &msgId, const QObject *context,
                                                   ResponseBlock block);
    // "deleteNoticeApp": one message, or every read message with no id.
    static void requestDeleteNoticeWithMsgId(const std::optional<QString> &msgId, const QObject *context,
                                             ResponseBlock block);
    // The my-messages actions on one message: delete it, or mark it read ("status" "001").
    static void requestDeleteUserNoticeRefUserById(const QString &ids, const QObject *context, ResponseBlock block);
    static void requestChangeUserNoticeStatusById(const QString &ids, const QObject *context, ResponseBlock block);

private:
    QString m_notiType;
    QString m_createTime;
};
