#pragma once

#include "RQDialogCardView.h"

#include <functional>

class PlaceholderTextView;
class QLabel;
class RQBaseButton;

// The small return dialog of the lists: the return mode ("逐级审批" or "直送至我") and a
// comment of at most 100 characters. Confirm hands (step by step, comment) to the block.
class RQAlertTuihuiView : public RQDialogCardView
{
    Q_OBJECT
public:
    using Block = std::function<void(bool stepByStep, const QString &comment)>;

    explicit RQAlertTuihuiView(QWidget *parent = nullptr);

    static RQAlertTuihuiView *showWithBlock(Block block);
    void setText(const QString &text, quint64 maxTextCount);

    void pressOKButton() override;
    // The pair of mode buttons: tapping the unselected one flips both.
    void pressTypeButton(RQBaseButton *button);

    PlaceholderTextView *textView() const { return m_textView; }
    QLabel *textCountLabel() const { return m_textCountLabel; }
    RQBaseButton *zhujiTuihuiButton() const { return m_zhujiTuihuiButton; }
    RQBaseButton *zhituiButton() const { return m_zhituiButton; }
    quint64 maxTextCount() const { return m_maxTextCount; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void textViewDidChange();

    PlaceholderTextView *m_textView = nullptr;
    QLabel *m_textCountLabel = nullptr;
    RQBaseButton *m_zhujiTuihuiButton = nullptr;
    RQBaseButton *m_zhituiButton = nullptr;
    quint64 m_maxTextCount = 100;
    Block m_block;
};
