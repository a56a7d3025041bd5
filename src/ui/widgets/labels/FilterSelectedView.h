#pragma once

#include <QWidget>

class FilterSelectedViewDelegate;
class QLabel;

// One chip of a chosen filter value: the text, a small delete mark and a thin blue border. A
// tap anywhere on it asks the delegate to delete it. Its creator places the chips.
class FilterSelectedView : public QWidget
{
    Q_OBJECT
public:
    // The chip at x (y 10), 25 points wider than its title, 28 high, tagged with the index.
    FilterSelectedView(const QString &title, qint64 index, double xPoint, QWidget *parent = nullptr);

    qint64 tag() const { return property("tag").toLongLong(); }
    FilterSelectedViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(FilterSelectedViewDelegate *delegate) { m_delegate = delegate; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *deleteImageView() const { return m_deleteImageView; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void tap();

    FilterSelectedViewDelegate *m_delegate = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_deleteImageView = nullptr;
    bool m_pressed = false;
};
