#pragma once

#include "BaseTableViewCell.h"

class QLabel;
class QLineEdit;

// A row of the second fast-car form: the title, the value in a read-only field and an arrow for
// rows that open something.
class RQFastCarCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQFastCarCell(QWidget *parent = nullptr);

    QLabel *headTitleLabel() const { return m_headTitleLabel; }
    QLineEdit *contentLabel() const { return m_contentLabel; }
    QLabel *rightImageView() const { return m_rightImageView; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headTitleLabel = nullptr;
    QLineEdit *m_contentLabel = nullptr;
    QLabel *m_rightImageView = nullptr;
};
