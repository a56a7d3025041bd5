#pragma once

#include "BaseTableViewCell.h"

class QPushButton;
class RQButtonsCellDelegate;

// The last row of a document section: "删除" and "添加" buttons. The cell's tag carries its
// section.
class RQButtonsCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    // 0 both buttons, 1 add only, 2 delete only.
    enum ButtonType : qint64 { BothButtons = 0, AddOnly = 1, DeleteOnly = 2 };

    explicit RQButtonsCell(QWidget *parent = nullptr);

    void setDelegate(RQButtonsCellDelegate *delegate) { m_delegate = delegate; }
    qint64 buttonType() const { return m_buttonType; }
    void setButtonType(qint64 type);
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    QPushButton *deleteBtn() const { return m_deleteBtn; }
    QPushButton *addBtn() const { return m_addBtn; }
    int deleteBtnWidth() const { return m_deleteBtnWidth; }

protected:
    void layoutSubviews() override;

private:
    RQButtonsCellDelegate *m_delegate = nullptr;
    qint64 m_buttonType = BothButtons;
    qint64 m_tag = 0;
    QPushButton *m_deleteBtn = nullptr;
    QPushButton *m_addBtn = nullptr;
    int m_deleteBtnWidth = 80;
};
