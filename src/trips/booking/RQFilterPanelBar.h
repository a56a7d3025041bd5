#pragma once

#include <QWidget>

class QPushButton;

// The top bar of the hotel and train filter panels: "取消" on the left, "重置" outlined in the
// middle and "确定" on the right. The buttons carry the names the panel gives them.
class RQFilterPanelBar : public QWidget
{
    Q_OBJECT
public:
    RQFilterPanelBar(const QString &cancelName, const QString &resetName, const QString &confirmName, QWidget *parent = nullptr);

    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *confirmButton() const { return m_confirm; }

private:
    QPushButton *m_cancel = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_confirm = nullptr;
};
