#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class RQBaseButton;

// The rows, title and the two buttons that the bottom option panels share: one row per option
// with its check mark, a tap on a row tells the owner, who redraws the marks. The rows scroll
// when the panel is shorter than they need; the two buttons share the foot, 15 points apart.
class RQOptionPanelRows : public QWidget
{
    Q_OBJECT
public:
    RQOptionPanelRows(double rowHeight, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    RQBaseButton *confirmButton() const { return m_confirmButton; }
    RQBaseButton *canceButton() const { return m_canceButton; }
    QList<RQBaseButton *> rows() const { return m_rows; }
    QScrollArea *rowsArea() const { return m_rowsArea; }

    // Rebuilds the rows: names and which are checked.
    void setRows(const QStringList &names, const QList<bool> &checked);
    double rowHeight() const { return m_rowHeight; }

signals:
    void rowTapped(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The panel's own colour (its palette's window colour) around the list and the buttons.
    void paintEvent(QPaintEvent *event) override;

private:
    double m_rowHeight = 40;
    QLabel *m_titleLabel = nullptr;
    RQBaseButton *m_confirmButton = nullptr;
    RQBaseButton *m_canceButton = nullptr;
    QScrollArea *m_rowsArea = nullptr;
    QWidget *m_rowsHolder = nullptr;
    QList<RQBaseButton *> m_rows;
};
