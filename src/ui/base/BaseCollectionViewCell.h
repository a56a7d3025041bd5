#pragma once

#include <QWidget>

// The base of grid cells: clipped and white like list rows, without selection handling.
class BaseCollectionViewCell : public QWidget
{
    Q_OBJECT
public:
    explicit BaseCollectionViewCell(QWidget *parent = nullptr);

    template<class T>
    static T *xibView(QWidget *parent = nullptr)
    {
        return new T(parent);
    }
    // The reuse identifier of a cell class: its class name.
    template<class T>
    static QString identifier()
    {
        return QString::fromLatin1(T::staticMetaObject.className());
    }
    QString reuseIdentifier() const { return QString::fromLatin1(metaObject()->className()); }
    static double cellHeight() { return 44.0; }

protected:
    virtual void initTableViewCell();
};
