#pragma once

#include "PlaceholderTextView.h"
#include "RQAlertTextView.h"
#include "RQAlertView.h"

#include <functional>
#include <QPointer>

class RQCustomAlertViewDelegate;

// The one place where a booking's reason is typed: type 0 delay reason ("延期事由"), 1
// over-standard reason ("超标事由"), 2 refund reason ("退票事由"), at most maxTextCount
// characters (100; 0 for no limit). The text goes to the caller's delegate, then its block,
// only when confirmed and valid; nothing is stored here.
class RQCustomAlertView : public RQAlertView
{
    Q_OBJECT
public:
    using Block = std::function<void(qint64 type, qint64 buttonIndex, const QString &text)>;

    explicit RQCustomAlertView(QWidget *parent = nullptr);

    qint64 type() const { return m_type; }
    quint64 maxTextCount() const { return m_maxTextCount; }
    void setMaxTextCount(quint64 count) { m_maxTextCount = count; }
    void setMDelegate(RQCustomAlertViewDelegate *delegate) { m_delegate = delegate; }
    void setAlertViewBlock(Block block) { m_block = std::move(block); }
    PlaceholderTextView *textView() const { return m_textView; }
    RQAlertTextView *content() const { return m_content; }

    // The title, placeholder and empty-text message of a type; empty texts for another type.
    static QString titleWithType(qint64 type);
    static QString placeholderWithType(qint64 type, quint64 maxTextCount);
    static QString emptyMessageWithType(qint64 type);

    void showWithType(qint64 type);
    void customSetUpWithType(qint64 type);
    // Whether the typed text may be handed over; says why not in the HUD.
    bool couldCommit() const;
    void pressOKButton();
    void pressCancelButton();

private:
    qint64 m_type = 0;
    quint64 m_maxTextCount = 100;
    RQCustomAlertViewDelegate *m_delegate = nullptr;
    Block m_block;
    QPointer<PlaceholderTextView> m_textView;
    QPointer<RQAlertTextView> m_content;
};
