#pragma once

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
    // toolbar), the end signal clears it. Signals as written for SIGNAL(), e.g. "editingDidBegin()".
    void registerTextFieldViewClass(const QMetaObject *cls, const char *didBeginEditingSignal,
                                    const char *didEndEditingSignal);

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

    // 1 real time, 0 the scrolling ends at once (tests).
    static void setAnimationDurationScale(double scale);

public slots:
    void textFieldViewDidBeginEditing();
    void textFieldViewDidEndEditing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    XKeyboardManager();
    bool move(int step);
    static bool acceptsAccessory(const QWidget *view);
    static QWidget *accessoryOf(const QWidget *view);
    static void setAccessory(QWidget *view, QWidget *accessory);

    struct Registration
    {
        const QMetaObject *cls;
        QMetaMethod didBegin;
        QMetaMethod didEnd;
    };

    QPointer<QWidget> m_textFieldView;
    QSet<const QMetaObject *> m_allowedClasses;
    QList<Registration> m_registrations;
    bool m_enable = false;
    qint64 m_toolbarManageBehaviour = BySubviews;
    bool m_shouldHidePreviousNext = true;
    bool m_shouldShowTextFieldPlaceholder = true;
};
