/*
 * Routes keys, pastes and input method commits through one question to the delegate before the
 * text changes, and emits editingChanged() after a change. Focus drives the editing state: gaining
 * it asks the delegate, makes a pending keypad, shows the input views and reports the start;
 * losing it undoes this. m_editing keeps the start and end reports in pairs. insertText() and
 * deleteBackward() skip the question, so their callers must have asked already.
 */
#include "RQTextField.h"

#include "RQInputViewHost.h"
#include "RQTextFieldDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMargins>

#include <utility>

RQTextField::RQTextField(QWidget *parent) : QLineEdit(parent) {}

RQTextField::~RQTextField()
{
    // RQInputViewHost moves shown views under the window, so the field's own child cleanup would
    // miss them. If the window has deleted one first, its QPointer is null and the delete does
    // nothing.
    delete m_inputView;
    delete m_inputAccessoryView;
}

void RQTextField::alignTextWithLabels()
{
    QMargins margins = textMargins();
    // The negative margin cancels the line edit's own inset: -2 + 2 = 0.
    margins.setLeft(-kTextInset);
    setTextMargins(margins);
}

void RQTextField::setKeyboardType(qint64 type)
{
    m_keyboardType = type;
}

void RQTextField::setInputView(QWidget *view)
{
    // A maker still waiting would otherwise replace this view at the next focus.
    m_inputViewMaker = nullptr;
    if (RQInputViewHost::replace(m_inputView, view) && hasFocus())
        RQInputViewHost::show(this, m_inputView, m_inputAccessoryView);
}

void RQTextField::setInputViewMaker(std::function<QWidget *()> make)
{
    // A field that already has the focus gets no new focus event to trigger the maker, so the
    // keypad is made now.
    if (hasFocus() && make) {
        setInputView(make());
        return;
    }
    // Must come before the maker is stored, because setInputView() clears it.
    setInputView(nullptr);
    m_inputViewMaker = std::move(make);
}

void RQTextField::setInputAccessoryView(QWidget *view)
{
    if (RQInputViewHost::replace(m_inputAccessoryView, view) && hasFocus())
        RQInputViewHost::show(this, m_inputView, m_inputAccessoryView);
}

int RQTextField::selectionLocation() const
{
    // selectionStart() is -1 without a selection, so the cursor stands in as an empty range.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int RQTextField::selectionLength() const
{
    return hasSelectedText() ? int(selectedText().size()) : 0;
}

void RQTextField::insertText(const QString &text)
{
    insert(text);
    emit editingChanged();
}

void RQTextField::deleteBackward()
{
    backspace();
    emit editingChanged();
}

bool RQTextField::becomeFirstResponder()
{
    setFocus(Qt::OtherFocusReason);
    // A refusal in focusInEvent() has dropped the focus again by now, which makes this false.
    return hasFocus() || m_editing;
}

void RQTextField::resignFirstResponder()
{
    clearFocus();
}

bool RQTextField::askToReplace(int location, int length, const QString &replacement)
{
    return !m_delegate || m_delegate->textFieldShouldChangeCharactersInRange(this, location, length, replacement);
}

void RQTextField::typeText(const QString &text)
{
    const QString before = this->text();
    // On refusal nothing is inserted, and whatever the delegate itself wrote into the field stays.
    if (!askToReplace(selectionLocation(), selectionLength(), text))
        return;
    if (this->text() != before)
        deselect(); // the delegate rewrote the field; type at its end
    insertText(text);
}

void RQTextField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_delegate)
            m_delegate->textFieldShouldReturn(this);
        return;
    }
    // The clipboard text is offered to the delegate as one replacement; the line edit's own paste
    // would not ask.
    if (event->matches(QKeySequence::Paste)) {
        const QString pasted = QApplication::clipboard()->text();
        if (!pasted.isEmpty())
            typeText(pasted);
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (text().isEmpty())
            return;
        // With the cursor at 3 in "12345", Backspace asks about (2, 1) and Delete about (3, 1). A
        // selection is removed whole by either key. At the edge with nothing to remove, the
        // delegate is not asked.
        int location = selectionLocation();
        int length = selectionLength();
        if (length == 0) {
            if (event->key() == Qt::Key_Backspace) {
                if (location == 0)
                    return;
                location -= 1;
            } else if (location >= text().size()) {
                return;
            }
            length = 1;
        }
        if (!askToReplace(location, length, QString()))
            return;
        // Selecting the range just asked about lets del() serve both keys.
        setSelection(location, length);
        del();
        emit editingChanged();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        typeText(typed);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void RQTextField::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (!commit.isEmpty() && !askToReplace(selectionLocation(), selectionLength(), commit)) {
        // The refused commit is dropped but the composition is passed on, so the input method's
        // state stays in step.
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&withoutCommit);
        return;
    }
    const QString before = text();
    QLineEdit::inputMethodEvent(event);
    if (text() != before)
        emit editingChanged();
}

void RQTextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Still set when the focus returns from a popup, so the start is not reported twice.
    if (m_editing)
        return;
    if (m_delegate && !m_delegate->textFieldShouldBeginEditing(this)) {
        // m_editing is still false here, so the focus loss this causes reports no end of editing.
        clearFocus();
        return;
    }
    m_editing = true;
    if (m_inputViewMaker)
        RQInputViewHost::replace(m_inputView, std::exchange(m_inputViewMaker, nullptr)());
    RQInputViewHost::show(this, m_inputView, m_inputAccessoryView);
    if (m_delegate)
        m_delegate->textFieldDidBeginEditing(this);
    emit editingDidBegin();
}

void RQTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A popup (the context menu) takes the focus only for a moment.
    if (!m_editing || event->reason() == Qt::PopupFocusReason)
        return;
    m_editing = false;
    RQInputViewHost::hide(m_inputView, m_inputAccessoryView);
    if (m_delegate)
        m_delegate->textFieldDidEndEditing(this);
    emit editingDidEnd();
}

void RQTextField::contextMenuEvent(QContextMenuEvent *event)
{
    // Its paste and cut would bypass the delegate's checks.
    event->ignore();
}

#include "moc_RQTextField.cpp"
