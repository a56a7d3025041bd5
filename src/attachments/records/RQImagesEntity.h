#pragma once

#include "RQAttachment.h"

// The images part of a field-list bill's form: the server's counts and its image attachments.
class RQImagesEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString failNum MEMBER failNum)
    Q_PROPERTY(QString succNum MEMBER succNum)
    Q_PROPERTY(QString maxIndex MEMBER maxIndex)
    Q_PROPERTY(QList<RQAttachment> attachmentList MEMBER attachmentList)
    TVX_RECORD(RQImagesEntity)
public:
    QString failNum;
    QString succNum;
    QString maxIndex;
    QList<RQAttachment> attachmentList;
};
