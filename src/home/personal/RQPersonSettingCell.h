#pragma once

#include "BaseTableViewCell.h"

class QLabel;
class QLineEdit;

// A row of the personal settings page: caption, value (with its placeholder) and the arrow of
// rows that open something.
class RQPersonSettingCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQPersonSettingCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    QLineEdit *textField() const { return m_textField; }
    bool isArrowShown() const { return m_arrowShown; }

    void setPlaceholderText(const QString &text);
    // The value (null shows ""), then caption, placeholder and arrow of the row kind; a kind
    // outside 2202 to 2214 keeps the caption and placeholder it had.
    void updateContent(const QString &content, quint64 type);

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_headLabel = nullptr;
    QLineEdit *m_textField = nullptr;
    bool m_arrowShown = true;
};
