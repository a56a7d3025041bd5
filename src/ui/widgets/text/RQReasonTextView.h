#pragma once

#include "BaseView.h"
#include "RQTextViewDelegate.h"

#include <QPointer>

class PlaceholderTextView;
class QLabel;
class QPushButton;

// A reason or remark field placed in a screen: a caption, a multi-line input whose placeholder
// names the caption and the limit, a counter (red above the limit, which is not enforced), an
// optional clear button and a divider along the bottom.
class RQReasonTextView : public BaseView, public RQTextViewDelegate
{
    Q_OBJECT
public:
    // 0 never shown, 1 shown while there is text, 2 always shown; other values never shown.
    enum ClearButtonType : quint64 { ClearButtonNever = 0, ClearButtonWhileText = 1, ClearButtonAlways = 2 };

    explicit RQReasonTextView(QWidget *parent = nullptr);

    PlaceholderTextView *textView() const { return m_textView; }
    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *textCountLabel() const { return m_textCountLabel; }
    QWidget *bottomDivLine() const { return m_bottomDivLine; }
    QPushButton *clearButton() const { return m_clearButton; }

    // Told of every change of the text, with the input.
    RQTextViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(RQTextViewDelegate *delegate) { m_delegate = delegate; }
    quint64 clearButtonType() const { return m_clearButtonType; }
    void setClearButtonType(quint64 type) { m_clearButtonType = type; }
    quint64 maxTextCount() const { return m_maxTextCount; }

    void setLeftTitleText(const QString &text);
    void setTextCountLabelHidden(bool hidden);
    void setBottomDivLineHidden(bool hidden);
    // Set the caption first: the placeholder is made from it.
    void setText(const QString &text, quint64 maxTextCount);
    void textViewDidChange(RQTextView *textView) override;
    void textViewTextLengthChange(qsizetype length);

    // The caption, input and placeholder font size, and the divider colour.
    void applyTextSize(double points);
    void setDivLineColor(const QColor &color);

    QSize sizeHint() const override { return QSize(375, 120); }

public slots:
    void clearButtonClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void awakeFromNib();

    PlaceholderTextView *m_textView = nullptr;
    QLabel *m_leftLabel = nullptr;
    QLabel *m_textCountLabel = nullptr;
    QWidget *m_bottomDivLine = nullptr;
    QPushButton *m_clearButton = nullptr;
    RQTextViewDelegate *m_delegate = nullptr;
    quint64 m_clearButtonType = ClearButtonNever;
    quint64 m_maxTextCount = 0;
};
