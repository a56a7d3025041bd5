#pragma once

#include "BaseTableViewCell.h"
#include "PassengerEntity.h"

class QPushButton;
class SeparatorLineView;

// A row of the person chooser: the select button, the name, "organisation-department" and
// "job number - post".
class RQContactCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQContactCell(QWidget *parent = nullptr);

    void setEntity(const PassengerEntity &entity);
    QPushButton *selectBtn() const { return m_selectBtn; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *departLabel() const { return m_departLabel; }
    QLabel *userLabel() const { return m_userLabel; }
    SeparatorLineView *divider() const { return m_divider; }

    // The texts of the two lower lines for a record.
    static QString departmentText(const PassengerEntity &entity);
    static QString userText(const PassengerEntity &entity);

protected:
    void layoutSubviews() override;

private:
    QPushButton *m_selectBtn = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_departLabel = nullptr;
    QLabel *m_userLabel = nullptr;
    SeparatorLineView *m_divider = nullptr;
    bool m_chosen = false;
};
