#pragma once

#include <QWidget>

// The base of the application's views. Each view builds its own layout in code; xibView makes
// one the way a screen asks for a view by its class.
class BaseView : public QWidget
{
    Q_OBJECT
public:
    explicit BaseView(QWidget *parent = nullptr);

    // A plain child view with a white background, named for tests and styles.
    static QWidget *whiteView(QWidget *parent, const QString &objectName);

    template<class T>
    static T *xibView(QWidget *parent = nullptr)
    {
        return new T(parent);
    }
};
