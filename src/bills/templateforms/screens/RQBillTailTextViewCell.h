#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>
#include <functional>

#include <QPlainTextEdit>

// A multi-line field of a bill (a summary or a remark): its name and a text area whose text is
// handed on at every change, cut at the column's maximum length.
class RQBillTailTextViewCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    using ChangeText = std::function<void(RQBillTailTextViewCell *cell, const QString &text)>;

    explicit RQBillTailTextViewCell(QWidget *parent = nullptr);

    void setLeftContent(const QString &name);
    void setText(const QString &text);
    void setMaxCount(qint64 count) { m_maxCount = count; }
    // Shows "typed/limit" under the text, red above the limit, without cutting the text (the
    // field's own check reports the length).
    void setMaxTextCount(qint64 count);
    QLabel *textCountLabel() const { return m_countLabel; }
    void setChangeText(ChangeText changeText) { m_changeText = std::move(changeText); }
    QPlainTextEdit *textView() const { return m_textView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QLabel> m_headLabel;
    QPointer<QPlainTextEdit> m_textView;
    QPointer<QLabel> m_countLabel;
    qint64 m_maxTextCount = 0;
    void refreshCounter();
    void layoutCounter();
    ChangeText m_changeText;
    qint64 m_maxCount = 0;
    bool m_filling = false;
};
