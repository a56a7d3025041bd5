#pragma once

#include <QImage>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

class _XKeyboardNumberViewButton;
class XKeyboardNumberViewDelegate;

// The application's own number keypad, shown in place of the keyboard for inputs that take
// digits. It types into whichever input has the focus, through that input's own checks, so an
// amount or length rule applies to keypad taps exactly as to typed keys. Its keys never take the
// focus themselves.
//
//   1 2 3 [delete]
//   4 5 6 [      ]
//   7 8 9 [ done ]
//   [dismiss or minus] 0 [. or X]
class XKeyboardNumberView : public QWidget
{
    Q_OBJECT
public:
    // Key codes. There is no key 10.
    static constexpr quint64 kKeyDelete = 11;
    static constexpr quint64 kKeyDone = 12;
    static constexpr quint64 kKeySpecial = 13;
    static constexpr quint64 kKeyOther = 14;
    static constexpr quint64 kKeyNotFound = 0x7FFFFFFFFFFFFFFFULL;
    static constexpr quint64 kKeyMinus = kKeyNotFound + 1;

    enum KeyboardType : quint64 { KeyboardTypeNumber = 0, KeyboardTypeDecimal = 1, KeyboardTypeIDCard = 2 };

    // The user default an open adjustment bill sets: while it holds any value the dismiss key
    // gives way to a minus key, for negative adjustments.
    static const QString kReceiptTypeTiaoZhengKey;
    // Whether that default holds now: the keypad then offers "-" and amount fields take it.
    static bool offersMinusKey();

    explicit XKeyboardNumberView(QWidget *parent = nullptr);
    // The locale gives the decimal separator; none means the current locale.
    XKeyboardNumberView(const std::optional<QLocale> &locale, QWidget *parent = nullptr);

    // Digits only, titled "完成".
    static XKeyboardNumberView *defaultNumberKeyboard();
    // Number, phone and name-phone pads (4, 5, 6) give digits only, the decimal pad (8) the
    // decimal key; any other platform keyboard type gives none (the system keyboard stays).
    static XKeyboardNumberView *defaultNumberWithKeyboard(qint64 platformKeyboardType);

    // The input the keys type into: the one set, else the focused input found at the first tap.
    QWidget *keyInput();
    void setKeyInput(QWidget *input) { m_keyInput = input; }

    XKeyboardNumberViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(XKeyboardNumberViewDelegate *delegate) { m_delegate = delegate; }

    quint64 keyboardType() const { return m_keyboardType; }
    void setKeyboardType(quint64 type);

    QString returnKeyTitle() const;
    void setReturnKeyTitle(const QString &title);
    static QString defaultReturnKeyTitle();
    quint64 returnKeyButtonStyle() const { return m_returnKeyButtonStyle; }
    void setReturnKeyButtonStyle(quint64 style);

    const QMap<quint64, _XKeyboardNumberViewButton *> &buttonDictionary() const { return m_buttons; }
    _XKeyboardNumberViewButton *button(quint64 code) const { return m_buttons.value(code); }
    const QList<QWidget *> &separatorViews() const { return m_separatorViews; }

    std::optional<QLocale> locale() const { return m_locale; }
    void setLocale(const std::optional<QLocale> &locale) { m_locale = locale; }

    const std::function<void()> &specialKeyHandler() const { return m_specialKeyHandler; }
    // A null image leaves the special key without an image and without an action.
    void configureSpecialKeyWithImage(const QImage &image, std::function<void()> actionHandler);
    // The action is a slot or invokable of the target, with no argument or with the keypad.
    void configureSpecialKeyWithImage(const QImage &image, QObject *target, const char *action);

    // "X" for the identity-card type, the decimal separator (or ".") for the decimal type.
    QString titleOfOtherButton() const;
    bool isExistOtherButton() const { return m_keyboardType != KeyboardTypeNumber; }
    bool enableInputClicksWhenVisible() const { return true; }

    // As wide as proposed (the main screen when 0), 220 high; 234 on a tablet, whose keys have
    // 7 points of spacing above and below.
    QSizeF sizeThatFits(const QSizeF &size) const;
    static double keySpacing();
    QSize sizeHint() const override;

    // Types the text into the input once the input's own check lets it.
    void insetInputText(const QString &text);
    // The code of a key; kKeyNotFound for anything else.
    quint64 codeOfButton(const QObject *button) const;
    // Where each key was last placed; null for one never placed.
    QRectF frameOfKey(quint64 code) const;
    void layoutSubviews();

    // A key image from the application's icons, by file name with extension; null when absent.
    static QImage _keyboardImageNamed(const QString &fileName);

public slots:
    void _buttonInput(QObject *sender);
    void _dismissKeyboard();
    void _backspaceRepeat();
    // The keyboard's click, as a key goes down.
    void _buttonPlayClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _co_XButtonRectMakeonInit();
    bool _shouldChangeCharactersWithReplacementString(const QString &text);
    bool _textFieldShouldReturn();
    void _textViewDidChange();
    void placeKey(quint64 code, const QRectF &frame, const QPointF &origin);
    void handleSlide(int state, const QPoint &location);

    QPointer<QWidget> m_keyInput;
    XKeyboardNumberViewDelegate *m_delegate = nullptr;
    quint64 m_keyboardType = KeyboardTypeNumber;
    quint64 m_returnKeyButtonStyle = 0;
    QMap<quint64, _XKeyboardNumberViewButton *> m_buttons;
    QMap<quint64, QRectF> m_frames;
    QList<QWidget *> m_separatorViews;
    std::optional<QLocale> m_locale;
    std::function<void()> m_specialKeyHandler;
    QPoint m_slideStart;
    bool m_sliding = false;
    // The key placed at the left of the last row at the last layout: special or minus.
    quint64 m_leftKey = kKeySpecial;
};
