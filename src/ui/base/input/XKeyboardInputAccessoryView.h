#pragma once

#include "BaseView.h"

#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;

// The bar above the keyboard of the application's inputs: previous and next buttons, a hint
// label and a right button that ends editing. A fresh bar shows the right button alone.
class XKeyboardInputAccessoryView : public BaseView
{
    Q_OBJECT
public:
    explicit XKeyboardInputAccessoryView(QWidget *parent = nullptr);

    // A bar whose right button ends the editing of whichever input has the focus.
    static XKeyboardInputAccessoryView *defaultKeyboardInputAccessoryView();

    QPushButton *previousButton() const { return m_previousButton; }
    QPushButton *nextButton() const { return m_nextButton; }
    QLabel *placeholderLabel() const { return m_placeholderLabel; }
    QPushButton *rightButton() const { return m_rightButton; }

    void addRightButtonDismissKeyboardAction();
    // Replaces every action of the right button by this one, run while the context lives.
    void resetCompelteButtonWithTarget(QObject *context, std::function<void()> action);

    static constexpr int kHeight = 44;
    QSize sizeHint() const override;

public slots:
    void dismissKeyboard();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QLabel *m_placeholderLabel = nullptr;
    QPushButton *m_rightButton = nullptr;
};
