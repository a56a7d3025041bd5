#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// A row of the pie's list: the slice's colour square, the subject and its amount.
class PieCell : public QWidget
{
    Q_OBJECT
public:
    explicit PieCell(QWidget *parent = nullptr);

    QWidget *colorView() const { return m_colorView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *numberLabel() const { return m_numberLabel; }
    void setSquareColor(const QColor &color);
    QColor squareColor() const { return m_squareColor; }
    void setTapHandler(std::function<void()> handler) { m_tapHandler = std::move(handler); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_colorView = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_numberLabel = nullptr;
    QColor m_squareColor;
    std::function<void()> m_tapHandler;
};
