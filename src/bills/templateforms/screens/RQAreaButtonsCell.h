#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>
#include <functional>

#include <QPushButton>

// The delete, add and share buttons under a row of a repeatable bill area.
class RQAreaButtonsCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQAreaButtonsCell(QWidget *parent = nullptr);

    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *shareButton() const { return m_shareButton; }
    // Buttons not offered are hidden.
    void updateButtonsWithDelete(bool canDelete, bool canAdd, bool canShare);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QPushButton> m_deleteButton;
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_shareButton;
};
