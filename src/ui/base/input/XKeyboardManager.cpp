#include "XKeyboardManager.h"

#include "RQInputViewHost.h"
#include "RQTextField.h"
#include "RQTextInputCheck.h"
#include "RQTextView.h"
#include "XKeyboardInputAccessoryView.h"
#include "XKeyboardViewArray.h"
#include "XKeyboardViewHierarchy.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVariantAnimation>
#include <mutex>

namespace {
double g_durationScale = 1;
constexpr int kScrollMs = 500;

QString placeholderOf(const QWidget *view)
{
    if (const auto *text = qobject_cast<const RQTextView *>(view))
        return text->placeholder();
    if (const auto *field = qobject_cast<const QLineEdit *>(view))
        return field->placeholderText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(view))
        return plain->placeholderText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(view))
        return rich->placeholderText();
    return QString();
}

// The line editor inside a spin box or a combo box is part of that control, not a text field.
bool isPartOfAControl(const QWidget *view)
{
    for (const QWidget *up = view->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up))
            return true;
    }
    return false;
}
} // namespace

XKeyboardManager::XKeyboardManager() = default;

void XKeyboardManager::load()
{
    sharedManager()->setEnable(true);
}

QWidget *XKeyboardManager::textFieldView() const
{
    return m_textFieldView;
}

XKeyboardManager *XKeyboardManager::sharedManager()
{
    static XKeyboardManager *manager = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        manager = new XKeyboardManager();
        manager->setupKeyboardManager();
    });
    return manager;
}

void XKeyboardManager::setAnimationDurationScale(double scale)
{
    g_durationScale = scale < 0 ? 0 : scale;
}

void XKeyboardManager::setupKeyboardManager()
{
    m_allowedClasses = {&QScrollArea::staticMetaObject};
    m_shouldShowTextFieldPlaceholder = true;
    m_shouldHidePreviousNext = true;
    registerTextFieldViewClass(&RQTextField::staticMetaObject, "editingDidBegin()", "editingDidEnd()");
    registerTextFieldViewClass(&RQTextView::staticMetaObject, "editingDidBegin()", "editingDidEnd()");
    // Every other text field and text view of the application.
    registerTextFieldViewClass(&QLineEdit::staticMetaObject);
    registerTextFieldViewClass(&QPlainTextEdit::staticMetaObject);
    registerTextFieldViewClass(&QTextEdit::staticMetaObject);
    // Inputs are met as they take the focus, before they announce that they begin editing.
    if (qApp)
        qApp->installEventFilter(this);
}

void XKeyboardManager::registerTextFieldViewClass(const QMetaObject *cls, const char *didBeginEditingSignal,
                                                  const char *didEndEditingSignal)
{
    if (!cls)
        return;
    if (!didBeginEditingSignal && !didEndEditingSignal) {
        m_registrations.append({cls, QMetaMethod(), QMetaMethod(), true});
        return;
    }
    if (!didBeginEditingSignal || !didEndEditingSignal)
        return;
    const int begin = cls->indexOfSignal(QMetaObject::normalizedSignature(didBeginEditingSignal));
    const int end = cls->indexOfSignal(QMetaObject::normalizedSignature(didEndEditingSignal));
    if (begin < 0 || end < 0)
        return;
    m_registrations.append({cls, cls->method(begin), cls->method(end)});
}

const XKeyboardManager::Registration *XKeyboardManager::registrationOf(const QObject *input) const
{
    if (!input)
        return nullptr;
    for (const Registration &registration : m_registrations) {
        if (input->metaObject()->inherits(registration.cls))
            return &registration;
    }
    return nullptr;
}

bool XKeyboardManager::editsByFocus(const QWidget *view) const
{
    const Registration *registration = registrationOf(view);
    return registration && registration->byFocus && !isPartOfAControl(view);
}

bool XKeyboardManager::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
        // Sent before the window hands the focus back: the input that had it then may edit again.
        m_focusOnActivation = static_cast<QWidget *>(watched)->focusWidget();
        return QObject::eventFilter(watched, event);
    }
    if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *input = static_cast<QWidget *>(watched);
    // A widget being destroyed is no longer of its class here, and ends nothing.
    const Registration *registration = registrationOf(input);
    if (!registration)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::FocusOut && input == m_droppedFocus) {
        m_droppedFocus = nullptr;
        return true;
    }
    if (type == QEvent::FocusIn && m_enable && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason
        && input != m_focusOnActivation && acceptsAccessory(input) && RQTextInputCheck::acceptsTyping(input)) {
        dropActivationFocus(input);
        return true;
    }
    if (!registration->byFocus) {
        if (type == QEvent::FocusIn) {
            static const QMetaMethod didBegin = metaObject()->method(metaObject()->indexOfSlot("textFieldViewDidBeginEditing()"));
            static const QMetaMethod didEnd = metaObject()->method(metaObject()->indexOfSlot("textFieldViewDidEndEditing()"));
            connect(input, registration->didBegin, this, didBegin, Qt::UniqueConnection);
            connect(input, registration->didEnd, this, didEnd, Qt::UniqueConnection);
        }
        return QObject::eventFilter(watched, event);
    }
    if (!editsByFocus(input))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::FocusIn) {
        // Only an input that takes typing begins editing; a read-only one only shows text.
        if (RQTextInputCheck::acceptsTyping(input))
            beginEditing(input);
    } else if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        // A popup (the context menu) takes the focus only for a moment.
        endEditing(input);
    }
    return QObject::eventFilter(watched, event);
}

void XKeyboardManager::dropActivationFocus(QWidget *input)
{
    // A window that comes to the front (another window of the process was made, a web engine
    // started) gives its first input the focus when none of its inputs had it. On a phone no
    // keyboard opens for that: the input loses the focus at once and hears neither its gain
    // nor its loss, so it begins no editing and a tap on it later begins it as ever.
    m_droppedFocus = input;
    input->clearFocus();
    m_droppedFocus = nullptr;
}

void XKeyboardManager::textFieldViewDidBeginEditing()
{
    beginEditing(qobject_cast<QWidget *>(sender()));
}

void XKeyboardManager::textFieldViewDidEndEditing()
{
    m_textFieldView = nullptr;
}

void XKeyboardManager::beginEditing(QWidget *input)
{
    m_textFieldView = input;
    if (m_enable)
        addToolbarIfRequired();
    else
        removeToolbarIfRequired();
    // The application's inputs show their bar themselves; the others' is shown here.
    if (input && editsByFocus(input) && input->hasFocus()) {
        if (QWidget *bar = m_focusAccessories.value(input))
            RQInputViewHost::show(input, nullptr, bar);
    }
}

void XKeyboardManager::endEditing(QWidget *input)
{
    if (m_textFieldView == input)
        m_textFieldView = nullptr;
    if (QWidget *bar = m_focusAccessories.value(input))
        RQInputViewHost::hide(nullptr, bar);
}

QList<QWidget *> XKeyboardManager::responderViews() const
{
    if (!m_textFieldView)
        return {};
    for (const QMetaObject *cls : m_allowedClasses) {
        if (QWidget *ancestor = XKeyboardViewHierarchy::topmostAncestorOfClass(m_textFieldView, cls))
            return XKeyboardViewHierarchy::editableDescendants(ancestor);
    }
    const QList<QWidget *> siblings = XKeyboardViewHierarchy::editableSiblings(m_textFieldView);
    switch (m_toolbarManageBehaviour) {
    case BySubviews:
        return siblings;
    case ByTag:
        return XKeyboardViewArray::sortedArrayByTag(siblings);
    case ByPosition:
        return XKeyboardViewArray::sortedArrayByPosition(siblings);
    default:
        return {};
    }
}

bool XKeyboardManager::acceptsAccessory(const QWidget *view) const
{
    return qobject_cast<const RQTextField *>(view) || qobject_cast<const RQTextView *>(view)
           || (view && editsByFocus(view));
}

QWidget *XKeyboardManager::accessoryOf(const QWidget *view) const
{
    if (const auto *field = qobject_cast<const RQTextField *>(view))
        return field->inputAccessoryView();
    if (const auto *text = qobject_cast<const RQTextView *>(view))
        return text->inputAccessoryView();
    return m_focusAccessories.value(view);
}

void XKeyboardManager::setAccessory(QWidget *view, QWidget *accessory)
{
    if (auto *field = qobject_cast<RQTextField *>(view)) {
        field->setInputAccessoryView(accessory);
        return;
    }
    if (auto *text = qobject_cast<RQTextView *>(view)) {
        text->setInputAccessoryView(accessory);
        return;
    }
    if (!view || !editsByFocus(view))
        return;
    QPointer<QWidget> old = m_focusAccessories.value(view);
    if (old == accessory)
        return;
    if (old) {
        RQInputViewHost::hide(nullptr, old);
        old->deleteLater();
    }
    if (!accessory) {
        m_focusAccessories.remove(view);
        return;
    }
    if (!m_focusAccessories.contains(view)) {
        // The bar lives in the window while shown; it goes with its input.
        connect(view, &QObject::destroyed, this, [this, view] {
            if (QWidget *bar = m_focusAccessories.take(view))
                bar->deleteLater();
        });
    }
    m_focusAccessories.insert(view, accessory);
    accessory->hide();
    if (view->hasFocus())
        RQInputViewHost::show(view, nullptr, accessory);
}

void XKeyboardManager::addToolbarIfRequired()
{
    QWidget *input = m_textFieldView;
    if (!acceptsAccessory(input))
        return;
    if (auto *bar = qobject_cast<XKeyboardInputAccessoryView *>(accessoryOf(input))) {
        if (!bar->previousButton()->isHidden() && !bar->nextButton()->isHidden() && bar->previousButton()->isEnabled()
            && bar->nextButton()->isEnabled())
            return;
    }
    const QList<QWidget *> group = responderViews();
    if (group.size() == 1 || m_shouldHidePreviousNext) {
        addToolBarToTextField(input, false, false, false);
        return;
    }
    if (group.isEmpty())
        return;
    for (int i = 0; i < group.size(); ++i)
        addToolBarToTextField(group[i], true, i != 0, i != group.size() - 1);
}

void XKeyboardManager::addToolBarToTextField(QWidget *textField, bool shouldShowPreviousNextButton,
                                             bool enablePreviousButton, bool enableNextButton)
{
    if (!acceptsAccessory(textField))
        return;
    QWidget *current = accessoryOf(textField);
    auto *bar = qobject_cast<XKeyboardInputAccessoryView *>(current);
    if (!bar) {
        // Someone else's accessory stays.
        if (current)
            return;
        bar = XKeyboardInputAccessoryView::defaultKeyboardInputAccessoryView();
        bar->resetCompelteButtonWithTarget(this, [this] { pressDoneAction(); });
        setAccessory(textField, bar);
    }
    bar->previousButton()->setHidden(!shouldShowPreviousNextButton);
    bar->nextButton()->setHidden(!shouldShowPreviousNextButton);
    bar->previousButton()->setEnabled(enablePreviousButton);
    bar->nextButton()->setEnabled(enableNextButton);
    connect(bar->previousButton(), &QPushButton::clicked, this, &XKeyboardManager::pressPreviousAction,
            Qt::UniqueConnection);
    connect(bar->nextButton(), &QPushButton::clicked, this, &XKeyboardManager::pressNextAction, Qt::UniqueConnection);
    bar->placeholderLabel()->setHidden(!m_shouldShowTextFieldPlaceholder);
    bar->placeholderLabel()->setText(placeholderOf(textField));
}

void XKeyboardManager::removeToolbarIfRequired()
{
    for (QWidget *member : responderViews()) {
        if (acceptsAccessory(member) && qobject_cast<XKeyboardInputAccessoryView *>(accessoryOf(member)))
            setAccessory(member, nullptr);
    }
}

bool XKeyboardManager::canGoPrevious() const
{
    const qsizetype index = responderViews().indexOf(m_textFieldView.data());
    return index > 0;
}

bool XKeyboardManager::canGoNext() const
{
    const QList<QWidget *> group = responderViews();
    const qsizetype index = group.indexOf(m_textFieldView.data());
    return index >= 0 && index < group.size() - 1;
}

bool XKeyboardManager::move(int step)
{
    const QList<QWidget *> group = responderViews();
    QPointer<QWidget> editing = m_textFieldView;
    const qsizetype index = group.indexOf(editing.data());
    const qsizetype target = index + step;
    if (index < 0 || target < 0 || target >= group.size())
        return false;
    QWidget *member = group[target];
    member->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() == member) {
        pressToolbarPreviousButton(step < 0, step > 0);
        return true;
    }
    // Refused: the focus goes back where it was.
    if (editing)
        editing->setFocus(Qt::TabFocusReason);
    return false;
}

bool XKeyboardManager::goPrevious()
{
    return move(-1);
}

bool XKeyboardManager::goNext()
{
    return move(1);
}

void XKeyboardManager::pressPreviousAction()
{
    if (canGoPrevious())
        goPrevious();
}

void XKeyboardManager::pressNextAction()
{
    if (canGoNext())
        goNext();
}

void XKeyboardManager::pressDoneAction()
{
    if (m_textFieldView)
        m_textFieldView->clearFocus();
}

void XKeyboardManager::pressToolbarPreviousButton(bool previous, bool next)
{
    if (previous && next)
        return;
    auto *scrollView = qobject_cast<QScrollArea *>(
        XKeyboardViewHierarchy::topmostAncestorOfClass(m_textFieldView, &QScrollArea::staticMetaObject));
    if (!scrollView)
        return;
    QScrollBar *bar = scrollView->verticalScrollBar();
    const double oy = bar->value();
    const double H = scrollView->height();
    QWidget *content = scrollView->widget();
    const double y = content ? m_textFieldView->mapTo(content, QPoint(0, 0)).y()
                             : m_textFieldView->mapTo(scrollView->viewport(), QPoint(0, 0)).y() + oy;
    const double contentHeight = content ? content->height() : scrollView->viewport()->height();
    double target;
    if (previous && y < oy + H / 6)
        target = std::max(0.0, std::min(oy - H / 2, contentHeight - H));
    else if (next && y > oy + H - H / 6)
        target = std::max(0.0, std::min(oy + H / 2, contentHeight - H));
    else
        return;
    const int duration = int(kScrollMs * g_durationScale);
    if (duration <= 0) {
        bar->setValue(qRound(target));
        return;
    }
    auto *animation = new QVariantAnimation(bar);
    animation->setStartValue(oy);
    animation->setEndValue(target);
    animation->setDuration(duration);
    connect(animation, &QVariantAnimation::valueChanged, bar,
            [bar](const QVariant &value) { bar->setValue(qRound(value.toDouble())); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

#include "moc_XKeyboardManager.cpp"
