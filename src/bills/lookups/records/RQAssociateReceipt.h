#pragma once

#include "BaseEntity.h"
#include "RQDetailInfo.h"

#include <QJsonArray>
#include <QList>

// A bill that a field may refer to, with its detail lines once they were asked for.
class RQAssociateReceipt : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "open")
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString billNo MEMBER billNo)
    Q_PROPERTY(QString reqDept MEMBER reqDept)
    Q_PROPERTY(QString requserId MEMBER requserId)
    Q_PROPERTY(QString originalCurrencySum MEMBER originalCurrencySum)
    Q_PROPERTY(QString billId MEMBER billId)
    Q_PROPERTY(QString tmId MEMBER tmId)
    Q_PROPERTY(QList<RQDetailInfo> detailInfo MEMBER detailInfo WRITE setDetailInfo)
    Q_PROPERTY(QJsonArray detailHead MEMBER detailHead)
    Q_PROPERTY(bool open MEMBER open)
    TVX_RECORD(RQAssociateReceipt)
public:
    QString ID;
    QString billNo;
    QString reqDept;
    QString requserId;
    QString originalCurrencySum;
    QString billId;
    QString tmId;
    QList<RQDetailInfo> detailInfo;
    QJsonArray detailHead;
    bool open = false; // its section is open on the screen

    // The lines as a reply gave them: the bill's list reply, or its own detail reply. Either way
    // the bill has them and they are not asked for (again).
    void setDetailInfo(const QList<RQDetailInfo> &lines)
    {
        detailInfo = lines;
        m_detailInfoPresent = true;
    }
    // The bill came with its lines (a list without any counts), or they were given since.
    bool isDetailInfoPresent() const { return m_detailInfoPresent; }

    // A trip plan's bill carries a trip plan id longer than one character.
    bool isTripPlan() const { return tmId.size() > 1; }

private:
    bool m_detailInfoPresent = false;
};
