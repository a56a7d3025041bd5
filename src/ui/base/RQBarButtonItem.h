#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// One item of a navigation bar side: a custom view (a button) or a fixed space. A negative fixed
// space pulls the items after it towards the screen edge.
class RQBarButtonItem : public QObject
{
    Q_OBJECT
public:
    // The item shows the view; the bar takes the view when it shows the item.
    static RQBarButtonItem *itemWithCustomView(QWidget *view, QObject *parent = nullptr);
    static RQBarButtonItem *fixedSpace(double width, QObject *parent = nullptr);

    ~RQBarButtonItem() override;

    QWidget *customView() const { return m_customView; }
    bool isFixedSpace() const { return m_fixedSpace; }
    // The fixed space's width (points).
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }

private:
    using QObject::QObject;
    QPointer<QWidget> m_customView;
    bool m_fixedSpace = false;
    double m_width = 0;
};
