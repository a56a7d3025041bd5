#pragma once

#include <QLineEdit>
#include <QPointer>

#include <functional>

class RQTextFieldDelegate;

// A single-line input that asks its delegate before every typed change, as the keypad does too,
// and carries its own keypad (input view) and accessory bar, shown while it edits.
class RQTextField : public QLineEdit
{
    Q_OBJECT
public:
    // The platform keyboard types the application uses.
    enum KeyboardType : qint64 {
        KeyboardTypeDefault = 0,
        KeyboardTypeASCIICapable = 1,
        KeyboardTypeURL = 3,
        KeyboardTypeNumberPad = 4,
        KeyboardTypePhonePad = 5,
        KeyboardTypeNamePhonePad = 6,
        KeyboardTypeDecimalPad = 8,
    };
    enum ReturnKeyType : qint64 { ReturnKeyDefault = 0, ReturnKeyDone = 9 };

    explicit RQTextField(QWidget *parent = nullptr);
    ~RQTextField() override;

    RQTextFieldDelegate *delegate() const { return m_delegate; }
    void setDelegate(RQTextFieldDelegate *delegate) { m_delegate = delegate; }

    qint64 keyboardType() const { return m_keyboardType; }
    virtual void setKeyboardType(qint64 type);
    qint64 returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(qint64 type) { m_returnKeyType = type; }

    // Owned by the field; replacing one deletes the old.
    QWidget *inputView() const { return m_inputView; }
    void setInputView(QWidget *view);
    // The keypad is made by `make` when the field first takes the focus (a keypad is most of a
    // field's build, and most fields of a long list are never edited); a later setInputView wins.
    void setInputViewMaker(std::function<QWidget *()> make);
    QWidget *inputAccessoryView() const { return m_inputAccessoryView; }
    void setInputAccessoryView(QWidget *view);

    // Typing as a keyboard does: replaces the selection, without asking the delegate (callers
    // ask first), and reports the editing change.
    void insertText(const QString &text);
    void deleteBackward();
    bool hasText() const { return !text().isEmpty(); }
    // The selection as (location, length) in UTF-16 units.
    int selectionLocation() const;
    int selectionLength() const;
    bool becomeFirstResponder();
    void resignFirstResponder();

    // How far inside its contents a line edit starts its text; a label starts at its edge.
    static constexpr int kTextInset = 2;
    // The text starts at the field's own left edge, as a label's does: a typed form row lines
    // up with the chosen rows whose value labels stand where the field stands.
    void alignTextWithLabels();

signals:
    // Every change the user makes, by keyboard, keypad or paste; not setText.
    void editingChanged();
    void editingDidBegin();
    void editingDidEnd();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool askToReplace(int location, int length, const QString &replacement);
    void typeText(const QString &text);

    RQTextFieldDelegate *m_delegate = nullptr;
    qint64 m_keyboardType = KeyboardTypeDefault;
    qint64 m_returnKeyType = ReturnKeyDefault;
    QPointer<QWidget> m_inputView;
    std::function<QWidget *()> m_inputViewMaker;
    QPointer<QWidget> m_inputAccessoryView;
    bool m_editing = false;
};
