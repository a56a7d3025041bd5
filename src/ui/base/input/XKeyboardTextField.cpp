/*
 * A text field that picks its own input view and accessory bar. Changing the display mode or the
 * keyboard type ends in applyDisplayMode, which installs either a maker for a number keypad or the
 * accessory bar, or clears both.
 */
#include "XKeyboardTextField.h"

#include "XKeyboardInputAccessoryView.h"
#include "XKeyboardNumberView.h"

XKeyboardTextField::XKeyboardTextField(QWidget *parent) : RQTextField(parent)
{
    initilizer();
}

void XKeyboardTextField::initilizer()
{
    m_keyboardDisplayMode = DisplayModeAuto;
    applyDisplayMode();
}

void XKeyboardTextField::setKeyboardDisplayMode(quint64 mode)
{
    m_keyboardDisplayMode = mode;
    applyDisplayMode();
}

void XKeyboardTextField::setKeyboardType(qint64 type)
{
    // The base class must store the type first, since applyDisplayMode reads it back.
    RQTextField::setKeyboardType(type);
    applyDisplayMode();
}

bool XKeyboardTextField::isNumberKeyboardType() const
{
    // Must list the same types as defaultNumberWithKeyboard, or automatic mode would install a
    // maker that returns null.
    switch (keyboardType()) {
    case KeyboardTypeNumberPad:
    case KeyboardTypePhonePad:
    case KeyboardTypeNamePhonePad:
    case KeyboardTypeDecimalPad:
        return true;
    default:
        return false;
    }
}

XKeyboardInputAccessoryView *XKeyboardTextField::keyboardAccessoryView()
{
    // Made on first use and then reused, so its button is wired only once.
    if (!m_keyboardAccessoryView) {
        m_keyboardAccessoryView = XKeyboardInputAccessoryView::defaultKeyboardInputAccessoryView();
        m_keyboardAccessoryView->resetCompelteButtonWithTarget(this, [this] { pressRightButton(); });
    }
    return m_keyboardAccessoryView;
}

void XKeyboardTextField::pressRightButton()
{
    clearFocus();
}

void XKeyboardTextField::applyDisplayMode()
{
    switch (m_keyboardDisplayMode) {
    case DisplayModeAuto:
        if (isNumberKeyboardType()) {
            // The type is captured by value, so a later change of type needs a new maker.
            setInputViewMaker([type = keyboardType()] { return XKeyboardNumberView::defaultNumberWithKeyboard(type); });
            setInputAccessoryView(nullptr);
        } else {
            setInputView(nullptr);
            setInputAccessoryView(keyboardAccessoryView());
        }
        break;
    case DisplayModeNumber:
        setInputViewMaker([type = keyboardType()] { return XKeyboardNumberView::defaultNumberWithKeyboard(type); });
        setInputAccessoryView(nullptr);
        break;
    case DisplayModeIDCard:
        setInputViewMaker([] {
            XKeyboardNumberView *keypad = XKeyboardNumberView::defaultNumberKeyboard();
            // Adds the "X" key and narrows zero to one column.
            keypad->setKeyboardType(XKeyboardNumberView::KeyboardTypeIDCard);
            return keypad;
        });
        setInputAccessoryView(nullptr);
        break;
    default:
        setInputView(nullptr);
        setInputAccessoryView(nullptr);
        break;
    }
}

#include "moc_XKeyboardTextField.cpp"
