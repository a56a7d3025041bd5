#include "XKeyboardManager.h"

#include "RQTextField.h"
#include "RQTextView.h"
#include "XKeyboardInputAccessoryView.h"
#include "XKeyboardViewArray.h"
#include "XKeyboardViewHierarchy.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <mutex>

namespace {
double g_durationScale = 1;
constexpr int kScrollMs = 500;

QString placeholderOf(const QWidget *view)
{
    if (const auto *field = qobject_cast<const RQTextField *>(view))
        return field->placeholderText();
    if (const auto *text = qobject_cast<const RQTextView *>(view))
        return text->placeholder();
    return QString();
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
    // Inputs are met as they take the focus, before they announce that they begin editing.
    if (qApp)
        qApp->installEventFilter(this);
}

void XKeyboardManager::registerTextFieldViewClass(const QMetaObject *cls, const char *didBeginEditingSignal,
                                                  const char *didEndEditingSignal)
{
    if (!cls)
        return;
    const int begin = cls->indexOfSignal(QMetaObject::normalizedSignature(didBeginEditingSignal));
    const int end = cls->indexOfSignal(QMetaObject::normalizedSignature(didEndEditingSignal));
    if (begin < 0 || end < 0)
        return;
    m_registrations.append({cls, cls->method(begin), cls->method(end)});
}

bool XKeyboardManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        static const QMetaMethod didBegin = metaObject()->method(metaObject()->indexOfSlot("textFieldViewDidBeginEditing()"));
        static const QMetaMethod didEnd = metaObject()->method(metaObject()->indexOfSlot("textFieldViewDidEndEditing()"));
        for (const Registration &registration : std::as_const(m_registrations)) {
            if (watched->metaObject()->inherits(registration.cls)) {
                connect(watched, registration.didBegin, this, didBegin, Qt::UniqueConnection);
                connect(watched, registration.didEnd, this, didEnd, Qt::UniqueConnection);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void XKeyboardManager::textFieldViewDidBeginEditing()
{
    m_textFieldView = qobject_cast<QWidget *>(sender());
    if (m_enable)
        addToolbarIfRequired();
    else
        removeToolbarIfRequired();
}

void XKeyboardManager::textFieldViewDidEndEditing()
{
    m_textFieldView = nullptr;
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

bool XKeyboardManager::acceptsAccessory(const QWidget *view)
{
    return qobject_cast<const RQTextField *>(view) || qobject_cast<const RQTextView *>(view);
}

QWidget *XKeyboardManager::accessoryOf(const QWidget *view)
{
    if (const auto *field = qobject_cast<const RQTextField *>(view))
        return field->inputAccessoryView();
    if (const auto *text = qobject_cast<const RQTextView *>(view))
        return text->inputAccessoryView();
    return nullptr;
}

void XKeyboardManager::setAccessory(QWidget *view, QWidget *accessory)
{
    if (auto *field = qobject_cast<RQTextField *>(view))
        field->setInputAccessoryView(accessory);
    else if (auto *text = qobject_cast<RQTextView *>(view))
        text->setInputAccessoryView(accessory);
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
