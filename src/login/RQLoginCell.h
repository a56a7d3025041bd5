#pragma once

#include "BaseTableViewCell.h"

class QFont;
class QLabel;
class RQTextField;

// A caption and one input: the login name and password rows of the login screen.
class RQLoginCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQLoginCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    RQTextField *textField() const { return m_textField; }

protected:
    // A row of another kind (its reuse identifier) with the caption and input in its own font.
    RQLoginCell(const QString &reuseIdentifier, const QFont &font, QWidget *parent);
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    RQTextField *m_textField = nullptr;
};
