#pragma once

#include "BaseAlertView.h"

#include <QLabel>
class QTextEdit;

// A notice of a title above a message that scrolls when it is long.
class AlertLabelView : public BaseAlertView
{
    Q_OBJECT
public:
    explicit AlertLabelView(QWidget *parent = nullptr);

    // A null title shows no title and no line; a null message no message.
    static AlertLabelView *showWithTitle(const QString &title, const QString &message);

    void show() override;
    void layoutSubviews() override;

    QLabel *titleLabel() const { return m_titleLabel; }
    QTextEdit *messageTextView() const { return m_messageTextView; }
    QWidget *topLineView() const { return m_topLineView; }

private:
    QLabel *m_titleLabel = nullptr;
    QTextEdit *m_messageTextView = nullptr;
    QWidget *m_topLineView = nullptr;
};
