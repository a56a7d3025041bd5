#pragma once

#include <QWidget>
#include <functional>

// A tile of the report menu: the report's picture and title.
class CostSelectCell : public QWidget
{
    Q_OBJECT
public:
    CostSelectCell(const QString &title, const QString &image, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString image() const { return m_image; }
    void setTapHandler(std::function<void()> handler) { m_tapHandler = std::move(handler); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_title;
    QString m_image;
    std::function<void()> m_tapHandler;
};
