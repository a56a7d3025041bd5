#pragma once

#include "BaseTableViewCell.h"
#include "RQTextViewDelegate.h"

class PlaceholderTextView;
class QLabel;
class RQDDCarFootCell;

// Told after each change of the remark.
class RQDDCarFootCellDelegate
{
public:
    virtual ~RQDDCarFootCellDelegate() = default;
    virtual void ddCarFootTextViewDidChange(RQDDCarFootCell *cell) = 0;
};

// The remark row of the fast-car form: a text view with the placeholder "请填写出差事由" and a
// counter "length/limit" under it, red once the text is longer than the limit (100). The limit
// is not enforced: the counter tells.
class RQDDCarFootCell : public BaseTableViewCell, public RQTextViewDelegate
{
    Q_OBJECT
public:
    explicit RQDDCarFootCell(QWidget *parent = nullptr);

    PlaceholderTextView *textView() const { return m_textView; }
    QLabel *textCountLabel() const { return m_textCountLabel; }
    double divLineHeight() const { return m_divLineHeight; }
    RQDDCarFootCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(RQDDCarFootCellDelegate *delegate) { m_delegate = delegate; }
    qint64 maxTextCount() const { return m_maxTextCount; }
    void setMaxTextCount(qint64 count);

    // Text set in code: the counter follows, the delegate is not told.
    void setText(const QString &text);

    void textViewDidChange(RQTextView *textView) override;

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateCount();

    PlaceholderTextView *m_textView = nullptr;
    QLabel *m_textCountLabel = nullptr;
    double m_divLineHeight = 0.5;
    RQDDCarFootCellDelegate *m_delegate = nullptr;
    qint64 m_maxTextCount = 100;
};
