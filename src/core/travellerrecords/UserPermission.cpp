#include "UserPermission.h"

TVX_REGISTER_RECORD(UserPermission)

bool UserPermission::isPresent() const
{
    // A record stored before the mark existed counts by its flags.
    return m_given || !m_carflag.isNull() || !m_flightflag.isNull() || !m_hotelflag.isNull() || !m_trainflag.isNull();
}

int UserPermission::permissionTypeWithFlag(const QString &flag)
{
    if (flag.isNull())
        return NotOpened;
    // The leading integer, as the server's flags are read on the phone ("1.0" is 1, "x" is 0).
    const QString text = flag.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    bool ok = false;
    const int value = text.left(end).toInt(&ok);
    return ok ? value : 0;
}

QString UserPermission::descriptionWithViewControllerType(int type)
{
    switch (type) {
    case Flight:
        return QStringLiteral("飞机");
    case Hotel:
        return QStringLiteral("酒店");
    case Car:
        return QStringLiteral("汽车");
    case Train:
        return QStringLiteral("火车");
    case Supplementary:
        return QStringLiteral("补单");
    default:
        return QStringLiteral("");
    }
}

QString UserPermission::notOpenedMessage(int bookingType)
{
    switch (bookingType) {
    case Flight:
        return QStringLiteral("您的机票预订权限未开通，如需使用请联系管理员");
    case Hotel:
        return QStringLiteral("您的酒店预订权限未开通，如需使用请联系管理员");
    case Car:
        return QStringLiteral("您的租车预订权限未开通，如需使用请联系管理员");
    case Train:
        return QStringLiteral("您的火车预订权限未开通，如需使用请联系管理员");
    default:
        return QString();
    }
}

QString UserPermission::trialOnlyMessage(int bookingType)
{
    switch (bookingType) {
    case Flight:
        return QStringLiteral("您的机票预订权限仅供体验，如需使用请联系管理员");
    case Hotel:
        return QStringLiteral("您的酒店预订权限仅供体验，如需使用请联系管理员");
    case Car:
        return QStringLiteral("您的租车预订权限仅供体验，如需使用请联系管理员");
    case Train:
        return QStringLiteral("您的火车预订权限仅供体验，如需使用请联系管理员");
    default:
        return QString();
    }
}

#include "moc_UserPermission.cpp"
