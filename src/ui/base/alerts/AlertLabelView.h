#pragma once

#include "BaseTitleAlertView.h"

class QTextEdit;

// A notice of a title above a message that scrolls when it is long.
class AlertLabelView : public BaseTitleAlertView
{
    Q_OBJECT
public:
    explicit AlertLabelView(QWidget *parent = nullptr);

    // A null title shows no title and no line; a null message no message.
    static AlertLabelView *showWithTitle(const QString &title, const QString &message);

    void show() override;
    void layoutSubviews() override;

    QTextEdit *messageTextView() const { return m_messageTextView; }

private:
    QTextEdit *m_messageTextView = nullptr;
};
