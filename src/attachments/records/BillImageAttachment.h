#pragma once

#include "StoreImage.h"

// The server's row of one image attached to a bill.
class BillImageAttachment : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.rename", "billImageAttachment_id:id")
    Q_PROPERTY(QString busid MEMBER busid)
    Q_PROPERTY(QString bustype MEMBER bustype)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString corpId MEMBER corpId)
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(QString delflag MEMBER delflag)
    Q_PROPERTY(QString fileName MEMBER fileName)
    Q_PROPERTY(QString fileSize MEMBER fileSize)
    Q_PROPERTY(QString fileType MEMBER fileType)
    Q_PROPERTY(QString fileUrl MEMBER fileUrl)
    Q_PROPERTY(QString fileindex MEMBER fileindex)
    Q_PROPERTY(QString filesizekb MEMBER filesizekb)
    Q_PROPERTY(QString filesizemb MEMBER filesizemb)
    Q_PROPERTY(QString billImageAttachment_id MEMBER billImageAttachment_id)
    Q_PROPERTY(QString modifytime MEMBER modifytime)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString sts MEMBER sts)
    Q_PROPERTY(QString ststxt MEMBER ststxt)
    Q_PROPERTY(QString url MEMBER url)
    TVX_RECORD(BillImageAttachment)
public:
    QString busid;
    QString bustype;
    QString code;
    QString corpId;
    QString createtime;
    QString delflag;
    QString fileName;
    QString fileSize;
    QString fileType;
    QString fileUrl;
    QString fileindex;
    QString filesizekb;
    QString filesizemb;
    QString billImageAttachment_id;
    QString modifytime;
    QString name;
    QString sts;
    QString ststxt;
    QString url;

    // Every field under its own name, the id under "id".
    QJsonObject changeToDictionary() const { return jsonDictionary(); }
    // The row as a server image of the staged list.
    StoreImage obtianStoreImage() const;
};
