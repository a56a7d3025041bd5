#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>
#include <functional>

#include "PlaceholderTextView.h"

// The trip reason of a booking with its counter ("12/100"), red once the text is too long. The
// text is never cut: the screens check its length when they submit.
class RQFlightComfirmInfoReasonCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQFlightComfirmInfoReasonCell(QWidget *parent = nullptr);

    void setText(const QString &text, quint64 maxTextCount);
    quint64 maxTextCount() const { return m_maxTextCount; }
    // Told of every change of the text.
    void setTextDidChange(std::function<void(const QString &text)> handler) { m_textDidChange = std::move(handler); }
    void textViewDidChange();

    PlaceholderTextView *textView() const { return m_textView; }
    QLabel *textCountLabel() const { return m_textCountLabel; }
    QLabel *leftLabel() const { return m_leftLabel; }

protected:
    void layoutSubviews() override;

private:
    quint64 m_maxTextCount = 0;
    std::function<void(const QString &text)> m_textDidChange;
    QPointer<PlaceholderTextView> m_textView;
    QPointer<QLabel> m_textCountLabel;
    QPointer<QLabel> m_leftLabel;
};
