#pragma once

#include "RQTextField.h"

#include <QPointer>

class XKeyboardInputAccessoryView;

// A single-line input that shows the application's number keypad instead of the keyboard when
// its keyboard type asks for digits (or always, or the identity-card variant), and the accessory
// bar otherwise.
class XKeyboardTextField : public RQTextField
{
    Q_OBJECT
public:
    // 0 automatic, 1 number keypad, 2 identity-card keypad; any other value: neither.
    enum DisplayMode : quint64 { DisplayModeAuto = 0, DisplayModeNumber = 1, DisplayModeIDCard = 2 };

    explicit XKeyboardTextField(QWidget *parent = nullptr);

    quint64 keyboardDisplayMode() const { return m_keyboardDisplayMode; }
    void setKeyboardDisplayMode(quint64 mode);
    // Applies the type and then the display mode again, so a fresh keypad is made.
    void setKeyboardType(qint64 type) override;
    bool isNumberKeyboardType() const;

    // The field's own bar, made on first use; its right button ends this field's editing.
    XKeyboardInputAccessoryView *keyboardAccessoryView();

public slots:
    void pressRightButton();

private:
    void initilizer();
    void applyDisplayMode();

    quint64 m_keyboardDisplayMode = DisplayModeAuto;
    QPointer<XKeyboardInputAccessoryView> m_keyboardAccessoryView;
};
