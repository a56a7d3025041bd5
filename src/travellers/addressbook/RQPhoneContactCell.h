#pragma once

#include "BaseTableViewCell.h"

class QPushButton;

// A contact's name with the button that opens the phone's address book ("通讯录") to choose one.
class RQPhoneContactCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQPhoneContactCell(QWidget *parent = nullptr);

    QLabel *captionLabel() const { return m_captionLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QPushButton *contactBtn() const { return m_contactBtn; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_captionLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QPushButton *m_contactBtn = nullptr;
};
