#pragma once

#include "BaseCopyCodingEntity.h"

// One budget subject of the composition reply with its actual and budget amounts.
class ComposingInformationSingle : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(double asum MEMBER asum)
    Q_PROPERTY(double bsum MEMBER bsum)
    Q_PROPERTY(QString dimaccountid MEMBER dimaccountid)
    Q_PROPERTY(QString dimaccountname MEMBER dimaccountname)
    Q_PROPERTY(QString yearname MEMBER yearname)
    Q_CLASSINFO("tvx.ignore", "uiSum")
    Q_PROPERTY(double uiSum MEMBER uiSum)
    TVX_RECORD(ComposingInformationSingle)
public:
    double asum = 0;
    double bsum = 0;
    QString dimaccountid;
    QString dimaccountname;
    QString yearname;
    // The amount its slice shows, written while the lists are built.
    double uiSum = 0;
};
