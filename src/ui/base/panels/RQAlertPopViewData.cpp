/*
 * Puts one menu entry together from its parts, leaving the location at 0, so the menu's builder
 * marks the last entry with setLocation.
 */
#include "RQAlertPopViewData.h"

RQAlertPopViewData RQAlertPopViewData::dataWithTitle(const QString &title, const QImage &image, quint64 tag)
{
    RQAlertPopViewData data;
    if (!title.isNull())
        data.m_title = QStringLiteral(" %1 ").arg(title);
    data.m_image = image;
    data.m_tag = tag;
    return data;
}

RQAlertPopViewData RQAlertPopViewData::dataWithTitle(const QString &title, const QImage &image)
{
    return dataWithTitle(title, image, 0);
}
