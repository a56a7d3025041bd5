#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

class RQBarButtonItem;

// What a screen shows in the navigation bar while it is on top: its title and the items of the
// left and right sides (outermost first). The item takes the bar items it is given.
class RQNavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit RQNavigationItem(QObject *parent = nullptr);
    ~RQNavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    QList<RQBarButtonItem *> leftBarButtonItems() const { return m_left; }
    QList<RQBarButtonItem *> rightBarButtonItems() const { return m_right; }
    void setLeftBarButtonItems(const QList<RQBarButtonItem *> &items);
    void setRightBarButtonItems(const QList<RQBarButtonItem *> &items);
    // The single item of a side (nil clears the side).
    void setLeftBarButtonItem(RQBarButtonItem *item);
    void setRightBarButtonItem(RQBarButtonItem *item);
    // The item of a side pulled 12 points towards the screen edge: a fixed space of -12 at the
    // outer edge, then the item; nil leaves the spacer alone.
    void setTorvexLeftBarButtonItem(RQBarButtonItem *item);
    void setTorvexRightBarButtonItem(RQBarButtonItem *item);
    // The last item of a side (the one nearest the title), or null.
    RQBarButtonItem *leftBarButtonItem() const;
    RQBarButtonItem *rightBarButtonItem() const;

    // The views of this item's bar items live here; the bar shows it while the item is on top.
    QWidget *barView();

signals:
    void changed();

private:
    void replace(QList<RQBarButtonItem *> &side, const QList<RQBarButtonItem *> &items);

    QString m_title;
    QList<RQBarButtonItem *> m_left;
    QList<RQBarButtonItem *> m_right;
    QPointer<QWidget> m_barView;
};
