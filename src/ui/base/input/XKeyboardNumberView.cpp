/*
 * Runs a keypad whose taps edit another widget. The constructor fills m_buttons with one button
 * per key code, and later code looks keys up by code without checking for null, so that map must
 * stay complete. layoutSubviews places the keys on a show, a resize or a change of type. A tap, or
 * a slide that ends on a key, reaches _buttonInput, which finds the target through keyInput,
 * consults the keypad's delegate where one applies, then edits, dismisses or runs the special
 * handler. Inserted text must also pass the target's own delegate in insetInputText.
 */
#include "XKeyboardNumberView.h"

#include "InputClick.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQScreen.h"
#include "RQTextField.h"
#include "RQTextInputCheck.h"
#include "RQTextFieldDelegate.h"
#include "RQTextView.h"
#include "RQTextViewDelegate.h"
#include "RQUserDefaults.h"
#include "XKeyboardNumberViewDelegate.h"
#include "_XKeyboardNumberViewButton.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>
#include <QScreen>

const QString XKeyboardNumberView::kReceiptTypeTiaoZhengKey = QStringLiteral("RQReceiptTypeTiaoZheng");

bool XKeyboardNumberView::offersMinusKey()
{
    return RQUserDefaults::objectForKey(kReceiptTypeTiaoZhengKey).isValid();
}

namespace {
// Four rows of 55 give the 220 high key area that sizeThatFits reports.
constexpr double kRowHeight = 55;
constexpr double kRepeatInterval = 0.15;
// Four horizontal lines and three vertical ones, in that order in m_separatorViews.
constexpr int kSeparatorCount = 7;
// A tablet's keypad: spacing above and below, the widest it grows, and the gap around each key.
constexpr double kPadSpacing = 7;
constexpr double kPadMaximumWidth = 400;
constexpr double kPadKeyInset = 4;
// How far the finger moves before a press becomes a slide over the keys.
constexpr int kSlideThreshold = 10;

// A widget that is none of these editors gives an empty string, which _backspaceRepeat takes as
// nothing left to delete.
QString inputText(QWidget *input)
{
    if (auto *line = qobject_cast<QLineEdit *>(input))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(input))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<QTextEdit *>(input))
        return rich->toPlainText();
    return {};
}

// The application's own field and view are tried first, so that one which is also a Qt editor is
// still served by its own insertText. A widget of another kind is left alone.
void insertInto(QWidget *input, const QString &text)
{
    if (auto *field = qobject_cast<RQTextField *>(input))
        field->insertText(text);
    else if (auto *view = qobject_cast<RQTextView *>(input))
        view->insertText(text);
    else if (auto *line = qobject_cast<QLineEdit *>(input))
        line->insert(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(input))
        plain->insertPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(input))
        rich->insertPlainText(text);
}

// Follows the same order of casts as insertInto. In the Qt editors a selection, if there is one,
// is deleted whole in place of the character before the cursor.
void deleteBackwardIn(QWidget *input)
{
    if (auto *field = qobject_cast<RQTextField *>(input)) {
        field->deleteBackward();
    } else if (auto *view = qobject_cast<RQTextView *>(input)) {
        view->deleteBackward();
    } else if (auto *line = qobject_cast<QLineEdit *>(input)) {
        line->backspace();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(input)) {
        // textCursor returns a copy. Deleting through it changes the document, but the editor's
        // own cursor moves only once the copy is set back.
        QTextCursor cursor = plain->textCursor();
        cursor.deletePreviousChar();
        plain->setTextCursor(cursor);
    } else if (auto *rich = qobject_cast<QTextEdit *>(input)) {
        QTextCursor cursor = rich->textCursor();
        cursor.deletePreviousChar();
        rich->setTextCursor(cursor);
    }
}

QRectF offsetRect(const QRectF &rect, const QPointF &origin)
{
    return rect.translated(origin);
}

// Whole-pixel edges, so neighbouring keys meet without gaps.
QRect pixelRect(const QRectF &rect)
{
    // The edges are rounded, not the width. With columns of 93.75, the first key runs from 0 to 94
    // and the second from 94 to 188, while the third, ending at 281.25, is 93 wide. Rounding
    // position and width separately could leave gaps or overlaps.
    const int left = qRound(rect.left());
    const int top = qRound(rect.top());
    return QRect(left, top, qRound(rect.right()) - left, qRound(rect.bottom()) - top);
}
} // namespace

XKeyboardNumberView::XKeyboardNumberView(QWidget *parent) : XKeyboardNumberView(std::nullopt, parent) {}

XKeyboardNumberView::XKeyboardNumberView(const std::optional<QLocale> &locale, QWidget *parent)
    : QWidget(parent), m_locale(locale)
{
    // The target is found through the application's focus widget, so a click on the keypad must
    // not move the focus here.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_StyledBackground, false);
    _co_XButtonRectMakeonInit();
}

// Each call makes a new keypad without a parent, so whoever receives it has to give it a parent or
// delete it.
XKeyboardNumberView *XKeyboardNumberView::defaultNumberKeyboard()
{
    auto *keyboard = new XKeyboardNumberView();
    keyboard->setKeyboardType(KeyboardTypeNumber);
    keyboard->setReturnKeyTitle(QStringLiteral("完成"));
    return keyboard;
}

// Returns null for a type without a keypad, so callers must allow for that.
XKeyboardNumberView *XKeyboardNumberView::defaultNumberWithKeyboard(qint64 platformKeyboardType)
{
    switch (platformKeyboardType) {
    case RQTextField::KeyboardTypeNumberPad:
    case RQTextField::KeyboardTypePhonePad:
    case RQTextField::KeyboardTypeNamePhonePad:
        return defaultNumberKeyboard();
    case RQTextField::KeyboardTypeDecimalPad: {
        XKeyboardNumberView *keyboard = defaultNumberKeyboard();
        // Differs from the type set by defaultNumberKeyboard, so this lays the keypad out at once,
        // at the size the constructor gave it.
        keyboard->setKeyboardType(KeyboardTypeDecimal);
        return keyboard;
    }
    default:
        return nullptr;
    }
}

// Runs once, from the constructor. The keys have to exist before the special key, return title and
// return style are configured at the end, since those calls look their button up in m_buttons.
void XKeyboardNumberView::_co_XButtonRectMakeonInit()
{
    const QFont digitFont = RQFont::systemLightFontOfSize(28);
    // A digit's code is the digit itself; _buttonInput relies on this when it turns codes up to 9
    // straight into text.
    for (quint64 digit = 0; digit <= 9; ++digit) {
        auto *key = _XKeyboardNumberViewButton::keyboardButtonWithStyle(_XKeyboardNumberViewButton::StyleWhite, this);
        key->setText(QString::number(digit));
        key->setFont(digitFont);
        m_buttons.insert(digit, key);
    }

    auto *deleteKey = _XKeyboardNumberViewButton::keyboardButtonWithStyle(_XKeyboardNumberViewButton::StyleGray, this);
    deleteKey->setImage(_keyboardImageNamed(QStringLiteral("XKeyboardNumberViewDeleteKey.png")));
    // Holding the key down reports through valueChanged, which leads to _backspaceRepeat, while a
    // plain tap arrives through clicked like that of the other keys.
    deleteKey->addTargetForContinuousPressWithTimeInterval(kRepeatInterval);
    connect(deleteKey, &_XKeyboardNumberViewButton::valueChanged, this, &XKeyboardNumberView::_backspaceRepeat);
    m_buttons.insert(kKeyDelete, deleteKey);

    m_buttons.insert(kKeySpecial, _XKeyboardNumberViewButton::keyboardButtonWithStyle(_XKeyboardNumberViewButton::StyleGray, this));

    const QFont buttonFont = RQFont::systemFontOfSize(15);
    auto *minusKey = _XKeyboardNumberViewButton::keyboardButtonWithStyle(_XKeyboardNumberViewButton::StyleWhite, this);
    minusKey->setText(QStringLiteral("-"));
    minusKey->setFont(buttonFont);
    m_buttons.insert(kKeyMinus, minusKey);

    auto *doneKey = _XKeyboardNumberViewButton::keyboardButtonWithStyle(_XKeyboardNumberViewButton::StyleDone, this);
    doneKey->setFont(RQFont::systemFontOfSize(17));
    doneKey->setText(defaultReturnKeyTitle());
    m_buttons.insert(kKeyDone, doneKey);

    auto *otherKey = _XKeyboardNumberViewButton::keyboardButtonWithStyle(_XKeyboardNumberViewButton::StyleWhite, this);
    otherKey->setFont(buttonFont);
    m_buttons.insert(kKeyOther, otherKey);

    for (_XKeyboardNumberViewButton *key : std::as_const(m_buttons)) {
        // A key has no frame until layout first places it.
        key->setGeometry(QRect());
        // The sound belongs to the press and the typing to the click, which Qt sends on release.
        // The key is captured so that _buttonInput can find its code.
        connect(key, &QAbstractButton::clicked, this, [this, key] { _buttonInput(key); });
        connect(key, &QAbstractButton::pressed, this, &XKeyboardNumberView::_buttonPlayClick);
        // The filter sees a key's mouse events before the key does, which lets a slide take them
        // over.
        key->installEventFilter(this);
    }

    // The default action is given by name, through the keypad's own slot. As a null image drops
    // the action, the key dismisses only if its icon was found.
    configureSpecialKeyWithImage(_keyboardImageNamed(QStringLiteral("XKeyboardNumberViewDismissKey.png")), this,
                                 "_dismissKeyboard");
    setReturnKeyTitle(defaultReturnKeyTitle());
    setReturnKeyButtonStyle(_XKeyboardNumberViewButton::StyleDone);
    resize(sizeThatFits(QSizeF(0, 0)).toSize());
}

QImage XKeyboardNumberView::_keyboardImageNamed(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    // The image is looked up without its extension: "XKeyboardNumberViewDeleteKey.png" becomes
    // "XKeyboardNumberViewDeleteKey".
    return RQImage::imageNamed(QFileInfo(fileName).completeBaseName());
}

// Once found, the input is kept even if the focus moves on. The pointer turns null when that
// widget is destroyed, and the next call then looks at the focus again.
QWidget *XKeyboardNumberView::keyInput()
{
    if (m_keyInput)
        return m_keyInput;
    QWidget *focused = QApplication::focusWidget();
    if (RQTextInputCheck::acceptsTyping(focused))
        m_keyInput = focused;
    return m_keyInput;
}

void XKeyboardNumberView::setKeyboardType(quint64 type)
{
    // An unchanged type causes no layout, so other changes that need one, such as a new locale, do
    // not take effect through this call.
    if (m_keyboardType == type)
        return;
    m_keyboardType = type;
    layoutSubviews();
}

QString XKeyboardNumberView::defaultReturnKeyTitle()
{
    // The system keyboard's own word for "Done" in this Chinese application.
    return QStringLiteral("完成");
}

QString XKeyboardNumberView::returnKeyTitle() const
{
    const QString title = m_buttons.value(kKeyDone)->text();
    return title.isEmpty() ? defaultReturnKeyTitle() : title;
}

void XKeyboardNumberView::setReturnKeyTitle(const QString &title)
{
    _XKeyboardNumberViewButton *doneKey = m_buttons.value(kKeyDone);
    if (doneKey->text() == title)
        return;
    // An empty title puts the default back, so the done key is not left blank.
    doneKey->setText(title.isEmpty() ? defaultReturnKeyTitle() : title);
}

void XKeyboardNumberView::setReturnKeyButtonStyle(quint64 style)
{
    if (m_returnKeyButtonStyle == style)
        return;
    m_returnKeyButtonStyle = style;
    m_buttons.value(kKeyDone)->setStyle(style);
}

void XKeyboardNumberView::configureSpecialKeyWithImage(const QImage &image, std::function<void()> actionHandler)
{
    // The handler and the image are set together, so a key without an image also loses any earlier
    // action.
    m_specialKeyHandler = image.isNull() ? std::function<void()>() : std::move(actionHandler);
    m_buttons.value(kKeySpecial)->setImage(image);
}

// Wraps the named method in a handler that looks it up at each tap. Both pointers are weak, so a
// target destroyed in the meantime makes the tap do nothing.
void XKeyboardNumberView::configureSpecialKeyWithImage(const QImage &image, QObject *target, const char *action)
{
    QPointer<QObject> weakTarget(target);
    QPointer<XKeyboardNumberView> weakSelf(this);
    const QByteArray name(action ? action : "");
    configureSpecialKeyWithImage(image, [weakTarget, weakSelf, name] {
        if (!weakTarget || name.isEmpty())
            return;
        const QMetaObject *meta = weakTarget->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // Only the bare name is compared, so the action is given as "_dismissKeyboard",
            // without SLOT() or a parameter list. Inherited methods have the lower indexes, and
            // the first match is the one invoked.
            if (method.name() != name)
                continue;
            if (method.parameterCount() >= 1)
                method.invoke(weakTarget, Qt::DirectConnection, Q_ARG(QObject *, weakSelf.data()));
            else
                method.invoke(weakTarget, Qt::DirectConnection);
            return;
        }
    });
}

QString XKeyboardNumberView::titleOfOtherButton() const
{
    if (m_keyboardType == KeyboardTypeIDCard)
        return QStringLiteral("X");
    if (m_keyboardType == KeyboardTypeDecimal) {
        // A locale that writes 1,5 puts a comma on the key. Without a set locale the default
        // QLocale is read at each call.
        const QString separator = m_locale.value_or(QLocale()).decimalPoint();
        return separator.isEmpty() ? QStringLiteral(".") : separator;
    }
    return {};
}

QSizeF XKeyboardNumberView::sizeThatFits(const QSizeF &size) const
{
    // The proposed height is ignored, because the rows have a fixed height.
    const double width = size.width() > 0 ? size.width() : RQScreen::mainScreenBounds().width();
    return QSizeF(width, 4 * kRowHeight + 2 * keySpacing());
}

double XKeyboardNumberView::keySpacing()
{
    return RQScreen::isPad() ? kPadSpacing : 0;
}

QSize XKeyboardNumberView::sizeHint() const
{
    // Keeps the present width, so the hint only settles the height.
    return sizeThatFits(QSizeF(width(), 0)).toSize();
}

quint64 XKeyboardNumberView::codeOfButton(const QObject *button) const
{
    // Searches by pointer, so any QObject may be passed in, null included; what is not a key of
    // this keypad gives kKeyNotFound.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        if (it.value() == button)
            return it.key();
    }
    return kKeyNotFound;
}

QRectF XKeyboardNumberView::frameOfKey(quint64 code) const
{
    return m_frames.value(code);
}

// The common end of taps, slides and delete repeats. Without an input nothing happens for any key,
// the special key's handler included.
void XKeyboardNumberView::_buttonInput(QObject *sender)
{
    const quint64 code = codeOfButton(sender);
    if (code == kKeyNotFound)
        return;
    QWidget *input = keyInput();
    if (!input)
        return;
    if (code <= 9) {
        const QString digit = QString::number(code);
        if (m_delegate && !m_delegate->numberKeyboardShouldInsertText(this, digit))
            return;
        insetInputText(digit);
    } else if (code == kKeyDelete) {
        if (m_delegate && !m_delegate->numberKeyboardShouldDeleteBackward(this))
            return;
        deleteBackwardIn(input);
    } else if (code == kKeyDone) {
        if (m_delegate && !m_delegate->numberKeyboardShouldReturn(this))
            return;
        // Done can be refused twice: by the keypad's delegate above and by the text field's
        // delegate inside _dismissKeyboard.
        _dismissKeyboard();
    } else if (code == kKeySpecial) {
        if (m_specialKeyHandler)
            m_specialKeyHandler();
    } else if (code == kKeyOther) {
        // Types the label as set by the last layout, so what is typed matches what is shown. After
        // setLocale the old separator stays in use until the next layout.
        const QString title = m_buttons.value(kKeyOther)->text();
        if (m_delegate && !m_delegate->numberKeyboardShouldInsertText(this, title))
            return;
        insetInputText(title);
    } else if (code == kKeyMinus) {
        // Skips the keypad's delegate, but the input's own check in insetInputText still applies.
        insetInputText(QStringLiteral("-"));
    }
}

void XKeyboardNumberView::insetInputText(const QString &text)
{
    QWidget *input = keyInput();
    if (!input)
        return;
    // Taken before the check, because the check may rewrite the field and the comparison below has
    // to notice that.
    const QString before = inputText(input);
    if (!_shouldChangeCharactersWithReplacementString(text))
        return;
    // A check that rewrote the field (an amount shown as "0.") leaves the cursor at its end.
    if (auto *line = qobject_cast<QLineEdit *>(input); line && line->text() != before)
        line->deselect();
    insertInto(input, text);
    // Comes after the insertion, so the view's delegate sees the new text.
    _textViewDidChange();
}

// Passes the current selection as the range to be replaced. An input without a delegate, or of
// another kind, accepts the text.
bool XKeyboardNumberView::_shouldChangeCharactersWithReplacementString(const QString &text)
{
    QWidget *input = keyInput();
    if (auto *field = qobject_cast<RQTextField *>(input)) {
        if (field->delegate())
            return field->delegate()->textFieldShouldChangeCharactersInRange(field, field->selectionLocation(),
                                                                             field->selectionLength(), text);
    } else if (auto *view = qobject_cast<RQTextView *>(input)) {
        if (view->delegate())
            return view->delegate()->textViewShouldChangeTextInRange(view, view->selectionLocation(),
                                                                     view->selectionLength(), text);
    }
    return true;
}

bool XKeyboardNumberView::_textFieldShouldReturn()
{
    if (auto *field = qobject_cast<RQTextField *>(keyInput()); field && field->delegate())
        return field->delegate()->textFieldShouldReturn(field);
    return true;
}

void XKeyboardNumberView::_textViewDidChange()
{
    if (auto *view = qobject_cast<RQTextView *>(keyInput()); view && view->delegate())
        view->delegate()->textViewDidChange(view);
}

// Only takes the focus from the input; the keypad does not hide itself here. A refusal by the
// field's delegate keeps the focus where it is.
void XKeyboardNumberView::_dismissKeyboard()
{
    if (!_textFieldShouldReturn())
        return;
    if (QWidget *input = keyInput())
        input->clearFocus();
}

void XKeyboardNumberView::_backspaceRepeat()
{
    QWidget *input = keyInput();
    // On an empty input a held key goes quiet: no click and no question to the delegate.
    if (!input || inputText(input).isEmpty())
        return;
    _buttonPlayClick();
    // Uses the same route as a tap, so the delegate is asked again before each repeated deletion.
    _buttonInput(m_buttons.value(kKeyDelete));
}

// Takes a frame relative to the key area. On a tablet a cell of 100 by 55 shrinks to 92 by 47. The
// exact frame goes to m_frames, the whole-pixel one to the button.
void XKeyboardNumberView::placeKey(quint64 code, const QRectF &frame, const QPointF &origin)
{
    QRectF placed = offsetRect(frame, origin);
    if (RQScreen::isPad())
        placed.adjust(kPadKeyInset, kPadKeyInset, -kPadKeyInset, -kPadKeyInset);
    m_frames.insert(code, placed);
    m_buttons.value(code)->setGeometry(pixelRect(placed));
}

// May run at any time and repeatedly: it reads type, locale, screen and the minus setting afresh.
// Separators are made on the first run that needs them and reused after that.
void XKeyboardNumberView::layoutSubviews()
{
    const double W = width();
    const double H = height();
    // A tablet's keypad is at most 400 wide, centred, with room above and below.
    const bool pad = RQScreen::isPad();
    const double spacing = keySpacing();
    const double contentWidth = pad ? std::min(kPadMaximumWidth, W) : W;
    // On a tablet 1000 wide this gives x = 300 and y = 7; elsewhere both are 0.
    const QPointF origin(std::round((W - contentWidth) / 2), spacing);
    const double contentHeight = H - 2 * spacing;
    const double c = contentWidth / 4;

    // Zero spans two columns when there is no other key to its right. With c = 100 it covers 100
    // to 300 for the number type and 100 to 200 otherwise.
    placeKey(0, QRectF(c, 3 * kRowHeight, m_keyboardType == KeyboardTypeNumber ? 2 * c : c, kRowHeight), origin);
    for (quint64 digit = 1; digit <= 9; ++digit) {
        // For digit 8, i is 7: column 7 % 3 = 1 and row 7 / 3 = 2, right below 5.
        const quint64 i = digit - 1;
        placeKey(digit, QRectF(double(i % 3) * c, double(i / 3) * kRowHeight, c, kRowHeight), origin);
    }

    // Read afresh each time, so opening an adjustment bill switches the key the next time.
    const bool minus = offersMinusKey();
    // The key not chosen keeps its last frame, under the chosen one, which alone takes the touch.
    m_leftKey = minus ? kKeyMinus : kKeySpecial;
    const quint64 otherLeftKey = minus ? kKeySpecial : kKeyMinus;
    placeKey(m_leftKey, QRectF(0, 3 * kRowHeight, c, kRowHeight), origin);
    m_buttons.value(otherLeftKey)->stackUnder(m_buttons.value(m_leftKey));

    _XKeyboardNumberViewButton *other = m_buttons.value(kKeyOther);
    other->setHidden(!isExistOtherButton());
    if (isExistOtherButton()) {
        other->setText(titleOfOtherButton());
        placeKey(kKeyOther, QRectF(2 * c, 3 * kRowHeight, c, kRowHeight), origin);
    }

    // Delete and done each take two rows of the last column, which is why some separators below
    // stop short of it.
    placeKey(kKeyDelete, QRectF(3 * c, 0, c, 2 * kRowHeight), origin);
    placeKey(kKeyDone, QRectF(3 * c, 2 * kRowHeight, c, 2 * kRowHeight), origin);

    // A tablet's keys stand apart on their shadows: no hairlines between them.
    for (QWidget *line : std::as_const(m_separatorViews))
        line->setVisible(!pad);
    if (pad)
        return;
    while (m_separatorViews.size() < kSeparatorCount) {
        auto *line = new QWidget(this);
        // The lines lie above the keys, so they must let touches through.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->setAutoFillBackground(true);
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 0, 26)); // black at alpha 0.1
        line->setPalette(palette);
        line->show();
        m_separatorViews.append(line);
    }
    while (m_separatorViews.size() > kSeparatorCount)
        delete m_separatorViews.takeFirst();

    // Before the window has a native handle the scale is unknown and a line is one unit thick.
    // showEvent lays out again, when the handle exists.
    double scale = 0;
    if (QWindow *handle = window()->windowHandle(); handle && handle->screen())
        scale = handle->screen()->devicePixelRatio();
    const double t = scale > 0 ? 1.0 / scale : 1.0;
    for (int k = 0; k < kSeparatorCount; ++k) {
        QRectF frame;
        if (k <= 3) {
            frame = QRectF(0, k * kRowHeight, (k % 2 == 0) ? contentWidth : contentWidth - c, t);
        } else {
            double height = contentHeight;
            if (k == 5 && !isExistOtherButton())
                height -= kRowHeight;
            frame = QRectF(c * (k - 3), 0, t, height);
        }
        QRectF placed = offsetRect(frame, origin);
        QRect pixels = pixelRect(placed);
        // At a pixel ratio of 3 a line is a third of a unit thick and can round to 0, which would
        // make it vanish. The exact frame is kept in the "frame" property.
        pixels.setWidth(std::max(1, pixels.width()));
        pixels.setHeight(std::max(1, pixels.height()));
        m_separatorViews[k]->setGeometry(pixels);
        m_separatorViews[k]->setProperty("frame", placed);
        m_separatorViews[k]->raise();
    }
}

void XKeyboardNumberView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void XKeyboardNumberView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Needed even at an unchanged size, because the minus setting may have changed while the
    // keypad was hidden.
    layoutSubviews();
}

void XKeyboardNumberView::paintEvent(QPaintEvent *)
{
    // The keyboard's backdrop shows between keys only where a key is missing.
    QPainter painter(this);
    painter.fillRect(rect(), m_buttons.value(kKeyDelete)->fillColor());
    // A tablet's key stands on a shadow that shows one point below its lower edge.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const _XKeyboardNumberViewButton *key : std::as_const(m_buttons)) {
        if (key->isHidden() || !key->shadowColor().isValid())
            continue;
        painter.setBrush(key->shadowColor());
        // The keys are child widgets painted over this, so only the strip below each key stays
        // visible.
        painter.drawRoundedRect(QRectF(key->geometry()).translated(0, 1), key->cornerRadius(), key->cornerRadius());
    }
}

void XKeyboardNumberView::_buttonPlayClick()
{
    InputClick::playInputClick();
}

// The pressed key receives the mouse events even when the pointer leaves it, so positions are
// mapped to the keypad. Until a slide starts, events pass through and the button clicks normally;
// afterwards moves and the release are consumed here.
bool XKeyboardNumberView::eventFilter(QObject *watched, QEvent *event)
{
    auto *key = qobject_cast<_XKeyboardNumberViewButton *>(watched);
    if (!key || codeOfButton(key) == kKeyNotFound)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_slideStart = key->mapTo(this, mouse->position().toPoint());
        m_sliding = false;
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton))
            break;
        const QPoint location = key->mapTo(this, mouse->position().toPoint());
        // Horizontal and vertical distance are added: a move of 6 and 4 is still a press, 6 and 5
        // starts a slide. It stays a slide even if the finger comes back.
        if (!m_sliding && (location - m_slideStart).manhattanLength() > kSlideThreshold) {
            // The slide takes the touch away from the key it began on.
            m_sliding = true;
            key->cancelTracking();
        }
        if (m_sliding) {
            handleSlide(2, location);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_sliding)
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_sliding = false;
        handleSlide(3, key->mapTo(this, mouse->position().toPoint()));
        // Consuming the release keeps the key the slide began on from handling it as well.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// State 2 is a move and shows the key under the finger as pressed; state 3 is the release, which
// clears that look from the keys and types the one underneath. Ending off the keys types nothing.
void XKeyboardNumberView::handleSlide(int state, const QPoint &location)
{
    _XKeyboardNumberViewButton *typed = nullptr;
    for (_XKeyboardNumberViewButton *key : std::as_const(m_buttons)) {
        const quint64 code = codeOfButton(key);
        // Both left keys can have the same geometry. The map runs in code order with minus last,
        // so without this test a covered minus key could win over the dismiss key on show.
        const bool coveredLeftKey = (code == kKeyMinus || code == kKeySpecial) && code != m_leftKey;
        const bool under = !key->isHidden() && !coveredLeftKey && key->geometry().contains(location);
        key->setDown(state == 2 && under);
        if (state == 3 && under)
            typed = key;
    }
    // Typing waits for the loop to finish, so no key still looks pressed when the delegates run.
    if (typed)
        _buttonInput(typed);
}

#include "moc_XKeyboardNumberView.cpp"
