#pragma once

#include "BaseTableViewCell.h"

class QLabel;
class XKeyboardTextField;

// A caption and a single-line input: the rows of the personal data editor and the password
// recovery.
class RQNormalInputCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQNormalInputCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    XKeyboardTextField *textField() const { return m_textField; }

    // The placeholder in the placeholder grey.
    void updateTitle(const QString &title, const QString &placeholder);

    QSize sizeHint() const override { return QSize(375, 50); }

protected:
    void layoutSubviews() override;

private:
    void awakeFromNib();

    QLabel *m_headLabel = nullptr;
    XKeyboardTextField *m_textField = nullptr;
};
