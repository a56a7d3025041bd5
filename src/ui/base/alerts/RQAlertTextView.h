#pragma once

#include "BaseView.h"
#include "RQTextViewDelegate.h"

#include <QPointer>

class PlaceholderTextView;
class QLabel;
class QPushButton;

// Alert content that takes a free text (a reason, a remark) with a counter of typed against
// maximum characters. An excess turns the counter red but the text is never cut: the owner, who
// sets the button actions, decides what confirm does with it.
class RQAlertTextView : public BaseView, public RQTextViewDelegate
{
    Q_OBJECT
public:
    explicit RQAlertTextView(QWidget *parent = nullptr);

    quint64 maxTextCount() const { return m_maxTextCount; }
    void setMaxTextCount(quint64 count) { m_maxTextCount = count; }
    QLabel *textCountLabel() const { return m_textCountLabel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    PlaceholderTextView *textView() const { return m_textView; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void setText(const QString &text, quint64 maxTextCount);
    void textViewDidChange(RQTextView *textView) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void awakeFromNib();

    quint64 m_maxTextCount = 0;
    QLabel *m_textCountLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    PlaceholderTextView *m_textView = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
