#pragma once

#include <QColor>
#include <QWidget>

// A row of page dots, the current one brighter; it takes no touches.
class RQPageControl : public QWidget
{
    Q_OBJECT
public:
    explicit RQPageControl(QWidget *parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pages = 0;
    int m_current = 0;
};
