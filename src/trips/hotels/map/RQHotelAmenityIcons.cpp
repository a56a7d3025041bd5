#include "RQHotelAmenityIcons.h"

#include "RQFont.h"

#include <QHash>
#include <QPainter>

namespace {

// Facility name → the mark drawn in its icon.
const QHash<QString, QString> &iconTable()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("免费WiFi"), QStringLiteral("W")},     {QStringLiteral("无线上网"), QStringLiteral("W")},
        {QStringLiteral("宽带上网"), QStringLiteral("网")},     {QStringLiteral("停车场"), QStringLiteral("P")},
        {QStringLiteral("免费停车"), QStringLiteral("P")},     {QStringLiteral("餐厅"), QStringLiteral("餐")},
        {QStringLiteral("中餐厅"), QStringLiteral("餐")},       {QStringLiteral("西餐厅"), QStringLiteral("餐")},
        {QStringLiteral("健身房"), QStringLiteral("健")},       {QStringLiteral("游泳池"), QStringLiteral("泳")},
        {QStringLiteral("会议室"), QStringLiteral("会")},       {QStringLiteral("商务中心"), QStringLiteral("商")},
        {QStringLiteral("洗衣服务"), QStringLiteral("洗")},     {QStringLiteral("行李寄存"), QStringLiteral("行")},
        {QStringLiteral("叫醒服务"), QStringLiteral("醒")},     {QStringLiteral("24小时前台"), QStringLiteral("24")},
        {QStringLiteral("接机服务"), QStringLiteral("接")},     {QStringLiteral("接送机"), QStringLiteral("接")},
        {QStringLiteral("电梯"), QStringLiteral("梯")},         {QStringLiteral("空调"), QStringLiteral("调")},
        {QStringLiteral("吹风机"), QStringLiteral("吹")},       {QStringLiteral("酒吧"), QStringLiteral("吧")},
        {QStringLiteral("咖啡厅"), QStringLiteral("咖")},       {QStringLiteral("无烟楼层"), QStringLiteral("烟")},
        {QStringLiteral("残疾人设施"), QStringLiteral("无")},   {QStringLiteral("SPA"), QStringLiteral("S")},
        {QStringLiteral("外币兑换"), QStringLiteral("币")},     {QStringLiteral("送餐服务"), QStringLiteral("送")},
    };
    return table;
}

} // namespace

QString RQHotelAmenityIcons::iconKey(const QString &amenityName)
{
    QString key = amenityName;
    key.remove(QLatin1Char('/'));
    return key;
}

bool RQHotelAmenityIcons::hasIcon(const QString &amenityName)
{
    return iconTable().contains(iconKey(amenityName));
}

QPixmap RQHotelAmenityIcons::icon(const QString &amenityName)
{
    // A facility without a picture of its own shows its name alone.
    const QString mark = iconTable().value(iconKey(amenityName));
    if (mark.isEmpty())
        return QPixmap();
    QPixmap picture(30, 30);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(37, 169, 255));
    painter.drawEllipse(QRectF(0.5, 0.5, 14, 14));
    painter.setPen(Qt::white);
    painter.setFont(RQFont::boldSystemFontOfSize(mark.size() > 1 ? 6 : 8));
    painter.drawText(QRectF(0, 0, 15, 15), Qt::AlignCenter, mark);
    return picture;
}
