#pragma once

#include "RQTextView.h"
#include "RQTextViewDelegate.h"

#include <QColor>
#include <QFont>
#include <QPointer>

#include <QLabel>

// The application's multi-line input: a placeholder (own font and colour) while it is empty, an
// optional counter of length and limit in its lower right corner (red above the limit; the limit
// is not enforced), and the keyboard accessory bar.
class PlaceholderTextView : public RQTextView, public RQTextViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kPlaceholderTag = 1001;

    explicit PlaceholderTextView(QWidget *parent = nullptr);

    QString placeholder() const override { return m_placeholder; }
    void setPlaceholder(const QString &placeholder);
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor &color);
    QFont placeholderFont() const { return m_placeholderFont; }
    void setPlaceholderFont(const QFont &font);
    qint64 maxLength() const { return m_maxLength; }
    void setMaxLength(qint64 maxLength) { m_maxLength = maxLength; }
    bool showWordCountLabel() const { return m_showWordCountLabel; }
    void setShowWordCountLabel(bool show);

    QLabel *placeholderLabel() const { return m_placeholderLabel; }
    QLabel *wordCountLabel();

    void setText(const QString &text) override;
    // Shows the placeholder or hides it and refreshes the counter.
    void textChanged();
    void updateWordCountLabelFrame();

    // When the view is its own delegate: a return ends editing instead of being typed.
    bool textViewShouldChangeTextInRange(RQTextView *textView, int location, int length, const QString &text) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setup();
    void drawPlaceholder();

    QString m_placeholder;
    QColor m_placeholderColor;
    QFont m_placeholderFont;
    qint64 m_maxLength = 100;
    bool m_showWordCountLabel = false;
    QPointer<QLabel> m_placeholderLabel;
    QPointer<QLabel> m_wordCountLabel;
};
