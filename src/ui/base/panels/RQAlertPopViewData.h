#pragma once

#include <QImage>
#include <QString>

// One entry of the arrow popover menu: its title as shown, its icon, the value it reports and
// whether it is the last entry (which draws no separator below it).
class RQAlertPopViewData
{
public:
    // The title is shown with one space on each side; a null title stays null (icon only).
    static RQAlertPopViewData dataWithTitle(const QString &title, const QImage &image, quint64 tag);
    static RQAlertPopViewData dataWithTitle(const QString &title, const QImage &image);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QImage image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    quint64 tag() const { return m_tag; }
    void setTag(quint64 tag) { m_tag = tag; }
    // 1 for the last entry of the menu, 0 for the others.
    quint64 location() const { return m_location; }
    void setLocation(quint64 location) { m_location = location; }

private:
    QString m_title;
    QImage m_image;
    quint64 m_tag = 0;
    quint64 m_location = 0;
};
