/*
 * Gives a multi-line editor the same ask-then-change contract as the single-line field. Keys,
 * pasted text and input method commits are offered to the delegate as a range and a replacement,
 * and didChangeByUser() reports the result. Changes made in code through setText(), insertText()
 * or deleteBackward() neither ask nor report, so a delegate can call them from its own callbacks
 * without being called again. Focus events show and hide the input views, with m_editing marking
 * the time between.
 */
#include "RQTextView.h"

#include "RQInputViewHost.h"
#include "RQTextField.h"
#include "RQTextViewDelegate.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>

RQTextView::RQTextView(QWidget *parent) : QPlainTextEdit(parent) {}

RQTextView::~RQTextView()
{
    // Once shown, the views are children of the window and not of this editor, so they are deleted
    // here; a QPointer already cleared by the window's own cleanup is harmless.
    delete m_inputView;
    delete m_inputAccessoryView;
}

void RQTextView::setText(const QString &text)
{
    setPlainText(text);
    moveCursor(QTextCursor::End);
    // Reaching the cursor may slide the lines sideways by its own width, most of all while the view
    // is not yet laid out; text set in code starts at the left edge, every line's first letter whole.
    horizontalScrollBar()->setValue(0);
}

void RQTextView::setKeyboardType(qint64 type)
{
    m_keyboardType = type;
    // Only the hints this method manages are cleared, so going from a number pad to a URL keyboard
    // drops the digits hint and leaves unrelated hints alone.
    Qt::InputMethodHints hints = inputMethodHints() & ~(Qt::ImhUrlCharactersOnly | Qt::ImhDigitsOnly
                                                         | Qt::ImhDialableCharactersOnly | Qt::ImhFormattedNumbersOnly);
    switch (type) {
    case RQTextField::KeyboardTypeURL:
        hints |= Qt::ImhUrlCharactersOnly;
        break;
    case RQTextField::KeyboardTypeNumberPad:
        hints |= Qt::ImhDigitsOnly;
        break;
    case RQTextField::KeyboardTypePhonePad:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case RQTextField::KeyboardTypeDecimalPad:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    default:
        break;
    }
    setInputMethodHints(hints);
}

void RQTextView::setInputView(QWidget *view)
{
    if (RQInputViewHost::replace(m_inputView, view) && m_editing)
        RQInputViewHost::show(this, m_inputView, m_inputAccessoryView);
}

void RQTextView::setInputAccessoryView(QWidget *view)
{
    if (RQInputViewHost::replace(m_inputAccessoryView, view) && m_editing)
        RQInputViewHost::show(this, m_inputView, m_inputAccessoryView);
}

int RQTextView::selectionLocation() const
{
    // Without a selection QTextCursor returns its position here, so no separate case is needed.
    return textCursor().selectionStart();
}

int RQTextView::selectionLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RQTextView::insertText(const QString &text)
{
    // Inserting through the cursor replaces its selection.
    textCursor().insertText(text);
    ensureCursorVisible();
}

void RQTextView::deleteBackward()
{
    QTextCursor cursor = textCursor();
    cursor.deletePreviousChar();
    // textCursor() gives a copy, so the moved cursor has to be set back on the editor.
    setTextCursor(cursor);
}

bool RQTextView::askToReplace(int location, int length, const QString &replacement)
{
    return !m_delegate || m_delegate->textViewShouldChangeTextInRange(this, location, length, replacement);
}

void RQTextView::didChangeByUser()
{
    if (m_delegate)
        m_delegate->textViewDidChange(this);
}

void RQTextView::keyPressEvent(QKeyEvent *event)
{
    // QPlainTextEdit would cut, undo and redo without asking the delegate; here those keys end
    // without effect, and paste goes on to be asked about.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo)
        || event->matches(QKeySequence::Redo)) {
        if (event->matches(QKeySequence::Paste))
            paste(); // through insertFromMimeData
        return;
    }
    QString typed;
    int location = selectionLocation();
    int length = selectionLength();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        typed = QStringLiteral("\n");
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // In "abc" with the cursor at 3, Backspace asks about (2, 1); at 0 it returns without
        // asking.
        if (length == 0) {
            if (event->key() == Qt::Key_Backspace) {
                if (location == 0)
                    return;
                location -= 1;
            } else if (location >= toPlainText().size()) {
                return;
            }
            length = 1;
        }
        if (!askToReplace(location, length, QString()))
            return;
        // Taken after the question, since the delegate may rewrite the text while answering; only
        // what the key itself then changes is reported.
        const QString before = toPlainText();
        QPlainTextEdit::keyPressEvent(event);
        if (toPlainText() != before)
            didChangeByUser();
        return;
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()
               && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        typed = event->text();
    }
    if (typed.isEmpty()) {
        // Arrow keys and other shortcuts type nothing, so they reach the editor without a
        // question.
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (!askToReplace(location, length, typed))
        return;
    // Goes in at the cursor as it stands after the answer, not at the location asked about, in
    // case the delegate moved it.
    insertText(typed);
    didChangeByUser();
}

void RQTextView::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const QString before = toPlainText();
    const QString markedBefore = m_markedText;
    // Set before the question, so the new composition is already recorded while the delegate
    // answers.
    m_markedText = event->preeditString();
    if (!commit.isEmpty() && !askToReplace(selectionLocation(), selectionLength(), commit)) {
        // Only the commit is withheld; the composition still reaches the editor.
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&withoutCommit);
    } else {
        QPlainTextEdit::inputMethodEvent(event);
    }
    // Composing alone leaves toPlainText() unchanged, so the marked text is compared too. A
    // composition that starts, changes or is cancelled is therefore reported, which lets a counter
    // refresh its label.
    if (toPlainText() != before || m_markedText != markedBefore)
        didChangeByUser();
}

// QPlainTextEdit sends both pasted and dropped content here, so one question covers both. Content
// without text, such as an image, is ignored.
void RQTextView::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || source->text().isEmpty())
        return;
    if (!askToReplace(selectionLocation(), selectionLength(), source->text()))
        return;
    insertText(source->text());
    didChangeByUser();
}

void RQTextView::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    // A popup took the focus and gave it back while editing went on, so nothing starts anew.
    if (m_editing)
        return;
    if (m_delegate && !m_delegate->textViewShouldBeginEditing(this)) {
        // Comes before m_editing is set, so focusOutEvent() stays silent about an edit that never
        // began.
        clearFocus();
        return;
    }
    m_editing = true;
    RQInputViewHost::show(this, m_inputView, m_inputAccessoryView);
    if (m_delegate)
        m_delegate->textViewDidBeginEditing(this);
    emit editingDidBegin();
}

void RQTextView::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (!m_editing || event->reason() == Qt::PopupFocusReason)
        return;
    // Cleared before the delegate is told, so a further focus loss during that call does not
    // report the end again.
    m_editing = false;
    RQInputViewHost::hide(m_inputView, m_inputAccessoryView);
    if (m_delegate)
        m_delegate->textViewDidEndEditing(this);
    emit editingDidEnd();
}

void RQTextView::contextMenuEvent(QContextMenuEvent *event)
{
    // Ignoring the event keeps the standard menu closed, whose cut and undo would skip the
    // delegate, and passes the event to the parent.
    event->ignore();
}

#include "moc_RQTextView.cpp"
