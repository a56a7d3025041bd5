#pragma once

#include <QPlainTextEdit>
#include <QPointer>

class RQTextViewDelegate;

// A multi-line input that asks its delegate before typed changes, tells it after each one, and
// carries its own accessory bar (and keypad, when given one), shown while it edits.
class RQTextView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit RQTextView(QWidget *parent = nullptr);
    ~RQTextView() override;

    RQTextViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(RQTextViewDelegate *delegate) { m_delegate = delegate; }

    QString text() const { return toPlainText(); }
    // The hint shown while the view is empty; views that draw their own override it.
    virtual QString placeholder() const { return placeholderText(); }
    // Setting the text in code tells the delegate nothing.
    virtual void setText(const QString &text);

    // One of RQTextField::KeyboardType; the platform keyboard is hinted to match.
    qint64 keyboardType() const { return m_keyboardType; }
    void setKeyboardType(qint64 type);

    // Owned by the view; replacing one deletes the old, and a view given while editing shows
    // at once.
    QWidget *inputView() const { return m_inputView; }
    void setInputView(QWidget *view);
    QWidget *inputAccessoryView() const { return m_inputAccessoryView; }
    void setInputAccessoryView(QWidget *view);

    // Typing as a keyboard does, without asking the delegate first (callers ask).
    void insertText(const QString &text);
    void deleteBackward();
    bool hasText() const { return !toPlainText().isEmpty(); }
    int selectionLocation() const;
    int selectionLength() const;
    // An input-method composition (pinyin being typed) is in progress.
    bool hasMarkedText() const { return !m_markedText.isEmpty(); }
    void resignFirstResponder() { clearFocus(); }

signals:
    void editingDidBegin();
    void editingDidEnd();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Told after every change the user made; the base tells the delegate.
    virtual void didChangeByUser();

private:
    bool askToReplace(int location, int length, const QString &replacement);

    RQTextViewDelegate *m_delegate = nullptr;
    QPointer<QWidget> m_inputView;
    QPointer<QWidget> m_inputAccessoryView;
    QString m_markedText;
    qint64 m_keyboardType = 0;
    bool m_editing = false;
};
