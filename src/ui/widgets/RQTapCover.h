#pragma once

#include <QWidget>
#include <functional>

// A see-through area over other widgets that swallows presses and calls onTap when a press is
// released on it.
class RQTapCover : public QWidget
{
public:
    RQTapCover(const QString &name, std::function<void()> onTap, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};
