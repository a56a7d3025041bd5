#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>
#include <functional>

#include <QPlainTextEdit>

// A multi-line field of a bill (a summary or a remark): its name and a text area whose whole text
// is handed on at every change. Text past the limit is kept; the counter turns red.
class RQBillTailTextViewCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    using ChangeText = std::function<void(RQBillTailTextViewCell *cell, const QString &text)>;

    explicit RQBillTailTextViewCell(QWidget *parent = nullptr);

    void setLeftContent(const QString &name);
    // The hint of the empty text, drawn in the name's colour.
    void setPlaceholder(const QString &placeholder);
    void setText(const QString &text);
    // Shows "typed/limit" under the text, red above the limit, without cutting the text (the
    // field's own check reports the length).
    void setMaxTextCount(qint64 count);
    QLabel *textCountLabel() const { return m_countLabel; }
    void setChangeText(ChangeText changeText) { m_changeText = std::move(changeText); }
    QPlainTextEdit *textView() const { return m_textView; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The hint follows the name's colour when an owner paints the name.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLabel> m_headLabel;
    QPointer<QPlainTextEdit> m_textView;
    QPointer<QLabel> m_countLabel;
    qint64 m_maxTextCount = 0;
    void refreshCounter();
    void paintPlaceholder();
    void layoutCounter();
    ChangeText m_changeText;
    bool m_filling = false;
};
