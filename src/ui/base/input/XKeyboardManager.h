#pragma once

#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;
class XKeyboardInputAccessoryView;

// Puts the application's keyboard toolbar on every text input that begins editing: a done
// button, the input's placeholder, and (when asked for) previous and next buttons that move
// the focus through the inputs of the same screen area, scrolling it when the next one is out
// of sight. One process-wide instance, switched on at start (load) and never switched off.
// The application's own inputs carry their bar and keypad; any other line, plain-text or rich
// text editor gets a bar the manager keeps for it and shows while it has the focus.
class XKeyboardManager : public QObject
{
    Q_OBJECT
public:
    // How the inputs of a group are ordered when they are siblings.
    enum ManageBehaviour : qint64 { BySubviews = 0, ByTag = 1, ByPosition = 2 };

    // Makes the manager and switches it on. Called once at start.
    static void load();
    static XKeyboardManager *sharedManager();

    void setupKeyboardManager();
    // Watches inputs of the class: the begin signal makes the input current (and adds the
    // toolbar), the end signal clears it. Signals as written for SIGNAL(), e.g. "editingDidBegin()";
    // without signals, taking and losing the focus begin and end an editable input's editing.
    // An input answers to the first registration its class falls under.
    void registerTextFieldViewClass(const QMetaObject *cls, const char *didBeginEditingSignal = nullptr,
                                    const char *didEndEditingSignal = nullptr);

    QWidget *textFieldView() const;
    QSet<const QMetaObject *> toolbarPreviousNextAllowedClasses() const { return m_allowedClasses; }
    void setToolbarPreviousNextAllowedClasses(const QSet<const QMetaObject *> &classes) { m_allowedClasses = classes; }
    bool isEnabled() const { return m_enable; }
    void setEnable(bool enable) { m_enable = enable; }
    qint64 toolbarManageBehaviour() const { return m_toolbarManageBehaviour; }
    void setToolbarManageBehaviour(qint64 behaviour) { m_toolbarManageBehaviour = behaviour; }
    bool shouldHidePreviousNext() const { return m_shouldHidePreviousNext; }
    void setShouldHidePreviousNext(bool hide) { m_shouldHidePreviousNext = hide; }
    bool shouldShowTextFieldPlaceholder() const { return m_shouldShowTextFieldPlaceholder; }
    void setShouldShowTextFieldPlaceholder(bool show) { m_shouldShowTextFieldPlaceholder = show; }

    // The inputs that previous and next move through, for the input editing now.
    QList<QWidget *> responderViews() const;
    void addToolbarIfRequired();
    void removeToolbarIfRequired();
    void addToolBarToTextField(QWidget *textField, bool shouldShowPreviousNextButton, bool enablePreviousButton,
                               bool enableNextButton);

    bool canGoPrevious() const;
    bool canGoNext() const;
    // Whether the focus moved.
    bool goPrevious();
    bool goNext();
    void pressPreviousAction();
    void pressNextAction();
    void pressDoneAction();
    // Scrolls the enclosing scroll area after a move when the new input lies near its edge.
    void pressToolbarPreviousButton(bool previous, bool next);

    // Whether the input can carry a toolbar, and the one it carries (its own slot for the
    // application's inputs, the one kept here for other editors).
    bool acceptsAccessory(const QWidget *view) const;
    QWidget *accessoryOf(const QWidget *view) const;

    // 1 real time, 0 the scrolling ends at once (tests).
    static void setAnimationDurationScale(double scale);

public slots:
    void textFieldViewDidBeginEditing();
    void textFieldViewDidEndEditing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Registration
    {
        const QMetaObject *cls;
        QMetaMethod didBegin;
        QMetaMethod didEnd;
        bool byFocus = false;
    };

    XKeyboardManager();
    bool move(int step);
    void setAccessory(QWidget *view, QWidget *accessory);
    const Registration *registrationOf(const QObject *input) const;
    // An editor without signals of its own, whose focus is its editing.
    bool editsByFocus(const QWidget *view) const;
    void beginEditing(QWidget *input);
    void endEditing(QWidget *input);
    void dropActivationFocus(QWidget *input);

    QPointer<QWidget> m_textFieldView;
    QSet<const QMetaObject *> m_allowedClasses;
    QList<Registration> m_registrations;
    QHash<const QWidget *, QPointer<QWidget>> m_focusAccessories;
    // The focus a window had when it came to the front last, and an input whose focus from a
    // window's activation is being taken back.
    QPointer<QWidget> m_focusOnActivation;
    QPointer<QWidget> m_droppedFocus;
    bool m_enable = false;
    qint64 m_toolbarManageBehaviour = BySubviews;
    bool m_shouldHidePreviousNext = true;
    bool m_shouldShowTextFieldPlaceholder = true;
};
