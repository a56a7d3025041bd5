#pragma once

#include "BaseTableViewCell.h"

class PlaceholderTextView;
class QLabel;
class QPushButton;
class RQReasonTextView;
class RQTextViewDelegate;

// The reason field as a table row (the car order's remark): the reason view's caption, input
// with placeholder and counter, clear button and divider, in 15-point type over a #CFCFCF
// divider.
class RQReasonTextViewCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQReasonTextViewCell(QWidget *parent = nullptr);

    PlaceholderTextView *textView() const;
    QLabel *leftLabel() const;
    QLabel *textCountLabel() const;
    QWidget *bottomDivLine() const;
    QPushButton *clearButton() const;
    RQReasonTextView *reasonView() const { return m_reason; }

    RQTextViewDelegate *delegate() const;
    void setDelegate(RQTextViewDelegate *delegate);
    quint64 clearButtonType() const;
    void setClearButtonType(quint64 type);
    quint64 maxTextCount() const;

    void setLeftTitleText(const QString &text);
    void setTextCountLabelHidden(bool hidden);
    void setBottomDivLineHidden(bool hidden);
    void setText(const QString &text, quint64 maxTextCount);
    void clearButtonClick();

    QSize sizeHint() const override { return QSize(375, 120); }

protected:
    void layoutSubviews() override;

private:
    RQReasonTextView *m_reason = nullptr;
};
