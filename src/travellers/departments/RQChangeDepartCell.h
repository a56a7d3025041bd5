#pragma once

#include "NqTableViewCell.h"

class QLabel;

// A row of the department switch: "company-department", rank and post, the default tag and the
// check mark of the department in use; a swipe offers "设为默认".
class RQChangeDepartCell : public NqTableViewCell
{
    Q_OBJECT
public:
    RQChangeDepartCell(RQTableView *tableView, QWidget *parent = nullptr);
    static QString reuseIdentifierName() { return QStringLiteral("RQChangeDepartCell"); }

    QLabel *headLabel() const { return m_headLabel; }
    QLabel *centerLabel() const { return m_centerLabel; }
    QLabel *bottomLabel() const { return m_bottomLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    QLabel *rightView() const { return m_rightView; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    QLabel *m_centerLabel = nullptr;
    QLabel *m_bottomLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_rightView = nullptr;
};
