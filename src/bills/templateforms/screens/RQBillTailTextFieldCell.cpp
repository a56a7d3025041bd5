#include "RQBillTailTextFieldCell.h"

#include "RQFont.h"
#include "RQMoney.h"
#include "RQTextField.h"
#include "XKeyboardNumberView.h"
#include "XKeyboardTextField.h"

#include <QLabel>
#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QValidator>
#include <utility>

namespace {

// Text fields keep the plain keyboard, without keypad or accessory bar.
constexpr quint64 kNoInputViews = 3;

// The money input rule: digits, a leading minus where allowed, one point with at most two
// places, at most `integerDigits` before the point (0: no limit). A lone "0" or "." becomes
// "0.", and leading zeros go ("007" shows 7).
class MoneyInputValidator : public QValidator
{
public:
    MoneyInputValidator(qint64 integerDigits, bool allowMinus, bool wholeNumber, QObject *parent)
        : QValidator(parent), m_integerDigits(integerDigits), m_allowMinus(allowMinus), m_wholeNumber(wholeNumber)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        if (input.isEmpty())
            return Acceptable;
        if (input == QLatin1String("0.00"))
            return Invalid;
        if (!m_wholeNumber && (input == QLatin1String(".") || input == QLatin1String("0"))) {
            input = QStringLiteral("0.");
            pos = int(input.size());
            return Intermediate;
        }
        const bool negative = input.startsWith(QLatin1Char('-'));
        if (negative && !m_allowMinus)
            return Invalid;
        QString body = negative ? input.mid(1) : input;
        if (body.contains(QLatin1Char('-')))
            return Invalid;
        const qsizetype point = body.indexOf(QLatin1Char('.'));
        if (point >= 0 && (m_wholeNumber || body.indexOf(QLatin1Char('.'), point + 1) >= 0))
            return Invalid;
        for (const QChar c : std::as_const(body)) {
            if (!c.isDigit() && c != QLatin1Char('.'))
                return Invalid;
        }
        QString integer = point >= 0 ? body.left(point) : body;
        const QString fraction = point >= 0 ? body.mid(point + 1) : QString();
        if (fraction.size() > 2)
            return Invalid;
        if (integer.size() > 1 && integer.startsWith(QLatin1Char('0'))) {
            const qsizetype before = integer.size();
            while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
                integer.remove(0, 1);
            body = integer + (point >= 0 ? QStringLiteral(".") + fraction : QString());
            input = (negative ? QStringLiteral("-") : QString()) + body;
            pos = qMax(0, pos - int(before - integer.size()));
        }
        if (m_integerDigits > 0 && integer.size() > m_integerDigits)
            return Invalid;
        return (body.isEmpty() || body.endsWith(QLatin1Char('.'))) ? Intermediate : Acceptable;
    }

    // A text the row wrote with more places (or nothing readable) still ends: as its rounded
    // amount, or empty.
    void fixup(QString &input) const override
    {
        const std::optional<RQMoney> money = RQMoney::fromText(input.trimmed());
        input = money ? (m_wholeNumber ? QString::number(money->cents() / 100) : money->toText()) : QString();
    }

private:
    qint64 m_integerDigits;
    bool m_allowMinus;
    bool m_wholeNumber;
};

// Plain text up to the field's length: a change that adds characters past it is refused; a
// deletion, or a text already longer than the limit, is let be.
class TextLengthValidator : public QValidator
{
public:
    TextLengthValidator(qint64 limit, const qsizetype *shownLength, QObject *parent)
        : QValidator(parent), m_limit(limit), m_shownLength(shownLength)
    {
    }

    State validate(QString &input, int &) const override
    {
        return m_limit > 0 && input.size() > m_limit && input.size() > *m_shownLength ? Invalid : Acceptable;
    }

private:
    qint64 m_limit;
    const qsizetype *m_shownLength;
};

} // namespace

RQBillTailTextFieldCell::RQBillTailTextFieldCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("RQBillTailTextFieldCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_headLabel->setWordWrap(true);
    m_headLabel->installEventFilter(this);
    m_field = new XKeyboardTextField(this);
    m_field->setObjectName(QStringLiteral("tailTextFiled"));
    m_field->setDelegate(this);
    // Edited by a tap only, as on a phone: focus passed along when a list hides or reloads its
    // rows must not open a keypad in the middle of that.
    m_field->setFocusPolicy(Qt::ClickFocus);
    m_field->setKeyboardDisplayMode(kNoInputViews);
    m_field->setFont(RQFont::UIFontOfSize(15));
    m_field->setFrame(false);
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) { m_shownLength = text.size(); });
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_decimal && !m_filling)
            report(text, StatusTyping);
    });
    connect(m_field, &RQTextField::editingDidBegin, this, &RQBillTailTextFieldCell::beginEditing);
    connect(m_field, &RQTextField::editingDidBegin, this, [this] { setHintDrawnByCell(true); });
    connect(m_field, &RQTextField::editingDidEnd, this, [this] { setHintDrawnByCell(false); });
    updateValidator();
    // Left without typing (no editingFinished then): the zero comes back.
    connect(m_field, &RQTextField::editingDidEnd, this, [this] {
        const QString cleared = std::exchange(m_clearedZero, QString());
        if (!cleared.isEmpty() && m_field->text().trimmed().isEmpty()) {
            setTailContent(cleared);
            return;
        }
        // A typed zero ("0.") ends as "0.00": the input rule refuses that text while typing, so
        // the line edit does not finish it by itself.
        if (m_decimal && !m_filling && !m_field->hasAcceptableInput() && !m_field->text().trimmed().isEmpty()) {
            const QString text = normalizedText(m_field->text(), m_decimal, m_wholeNumber);
            if (text == m_field->text())
                return;
            setTailContent(text);
            report(text, StatusEnded);
        }
    });
    connect(m_field, &QLineEdit::editingFinished, this, [this] {
        if (m_filling)
            return;
        const QString cleared = std::exchange(m_clearedZero, QString());
        if (!cleared.isEmpty() && m_field->text().trimmed().isEmpty()) {
            // Nothing typed after all: the zero comes back and nothing changed.
            setTailContent(cleared);
            return;
        }
        QString text = normalizedText(m_field->text(), m_decimal, m_wholeNumber);
        if (m_decimal && text.isEmpty())
            text = m_wholeNumber ? QStringLiteral("0") : RQMoney().toText();
        if (m_decimal && text != m_field->text())
            m_field->setText(text);
        report(text, StatusEnded);
    });
}

void RQBillTailTextFieldCell::report(const QString &text, qint64 status)
{
    // The owner may rebuild the list from the first report: the second goes only to a cell alive.
    const QPointer<RQBillTailTextFieldCell> self(this);
    if (m_changeText)
        m_changeText(this, text);
    if (self && m_changeTextStatus)
        m_changeTextStatus(this, text, status);
}

RQBillTailTextFieldCell::~RQBillTailTextFieldCell()
{
    // The field outlives this part of the cell while the widget tree is torn down, and may take
    // the focus then: it must not ask a cell that is gone.
    if (m_field) {
        m_field->setDelegate(nullptr);
        m_field->disconnect(this);
    }
}

QString RQBillTailTextFieldCell::normalizedText(const QString &text, bool decimal, bool wholeNumber)
{
    if (!decimal)
        return text;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    const std::optional<RQMoney> money = RQMoney::fromText(trimmed);
    if (!money)
        return QString();
    if (wholeNumber)
        return QString::number(money->cents() / 100);
    return money->toText();
}

void RQBillTailTextFieldCell::setLeftContent(const QString &name)
{
    m_headLabel->setText(name);
    m_field->setPlaceholderText(name.isEmpty() ? QString() : QStringLiteral("请填写") + name);
}

void RQBillTailTextFieldCell::setPlaceholder(const QString &placeholder)
{
    if (placeholder.isEmpty())
        return;
    m_placeholderInNameColour = true;
    paintPlaceholder();
    m_field->setPlaceholderText(placeholder);
}

void RQBillTailTextFieldCell::paintPlaceholder()
{
    m_hintColour = m_headLabel->palette().color(QPalette::WindowText);
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::PlaceholderText, m_hintDrawnByCell ? QColor(Qt::transparent) : m_hintColour);
    m_field->setPalette(palette);
}

void RQBillTailTextFieldCell::setHintDrawnByCell(bool drawn)
{
    if (!m_field || drawn == m_hintDrawnByCell)
        return;
    m_composing = false;
    if (drawn) {
        m_hintColour = m_field->palette().color(QPalette::PlaceholderText);
        m_hintPaletteWasSet = m_field->testAttribute(Qt::WA_SetPalette);
        m_hintDrawnByCell = true;
        QPalette palette = m_field->palette();
        palette.setColor(QPalette::PlaceholderText, Qt::transparent);
        m_field->setPalette(palette);
        return;
    }
    m_hintDrawnByCell = false;
    if (m_placeholderInNameColour) {
        paintPlaceholder();
    } else if (!m_hintPaletteWasSet) {
        // Back to the palette it inherits.
        m_field->setPalette(QPalette());
    } else {
        QPalette palette = m_field->palette();
        palette.setColor(QPalette::PlaceholderText, m_hintColour);
        m_field->setPalette(palette);
    }
}

QRect RQBillTailTextFieldCell::placeholderArea() const
{
    // Where the line edit lays out its text: inside its text margins, a little in on either side.
    const QMargins text = m_field->textMargins();
    const int inset = RQTextField::kTextInset;
    QRect area = m_field->contentsRect().adjusted(text.left() + inset, text.top(), -text.right() - inset, -text.bottom());
    if (m_hintDrawnByCell) {
        // The cursor of an empty field stands where its text would start: the hint keeps clear
        // of it.
        const QRect cursor = m_field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        if (hintAlignment() & Qt::AlignRight)
            area.setRight(qMin(area.right(), cursor.left() - 1));
        else
            area.setLeft(qMax(area.left(), cursor.right() + 1));
    }
    return area;
}

Qt::Alignment RQBillTailTextFieldCell::hintAlignment() const
{
    return QStyle::visualAlignment(m_field->layoutDirection(), m_field->alignment()) & Qt::AlignHorizontal_Mask;
}

QRect RQBillTailTextFieldCell::placeholderRect() const
{
    // An edited field that centres its text shows no hint.
    if (m_hintDrawnByCell && (hintAlignment() & Qt::AlignHCenter))
        return QRect();
    const QRect area = placeholderArea();
    const QFontMetrics metrics(m_field->font());
    const int width = qMin(metrics.horizontalAdvance(m_field->placeholderText()), qMax(0, area.width()));
    const int height = qMin(metrics.height(), area.height());
    const int left = (hintAlignment() & Qt::AlignRight) ? area.right() - width + 1
        : (hintAlignment() & Qt::AlignHCenter)          ? area.left() + (area.width() - width) / 2
                                                         : area.left();
    return QRect(left, area.top() + (area.height() - height) / 2, width, height);
}

QString RQBillTailTextFieldCell::leftContent() const
{
    return m_headLabel->text();
}

void RQBillTailTextFieldCell::setTailContent(const QString &text)
{
    if (m_field->text() == text)
        return;
    m_filling = true;
    // What the owner writes stands, however long: the length rule checks it as already shown.
    m_shownLength = text.size();
    m_field->setText(text);
    m_filling = false;
}

QLineEdit *RQBillTailTextFieldCell::tailTextFiled() const
{
    return m_field;
}

void RQBillTailTextFieldCell::setShowDecimalPad(bool show, bool wholeNumber)
{
    m_decimal = show;
    m_wholeNumber = wholeNumber;
    m_field->setKeyboardDisplayMode(show ? XKeyboardTextField::DisplayModeAuto : kNoInputViews);
    m_field->setKeyboardType(show ? RQTextField::KeyboardTypeDecimalPad : RQTextField::KeyboardTypeDefault);
    updateValidator();
}

void RQBillTailTextFieldCell::updateValidator()
{
    if (const QValidator *old = m_field->validator())
        const_cast<QValidator *>(old)->deleteLater();
    m_field->setMaxLength(32767);
    if (!m_decimal) {
        m_field->setValidator(new TextLengthValidator(m_fillLength, &m_shownLength, m_field));
        return;
    }
    // A minus sign only where the form takes negative amounts: on an adjustment bill.
    m_field->setValidator(new MoneyInputValidator(m_fillLength, XKeyboardNumberView::offersMinusKey(), m_wholeNumber, m_field));
}

void RQBillTailTextFieldCell::beginEditing()
{
    if (!m_decimal)
        return;
    updateValidator();
    // A zero is cleared, so that what is typed replaces it instead of joining it.
    const std::optional<RQMoney> shown = RQMoney::fromText(m_field->text());
    if (shown && shown->isZero()) {
        m_clearedZero = m_field->text();
        m_filling = true;
        m_field->clear();
        m_filling = false;
    }
}

bool RQBillTailTextFieldCell::textFieldShouldReturn(RQTextField *textField)
{
    // Return ends the editing, as the keypad's done key does.
    textField->resignFirstResponder();
    return true;
}

void RQBillTailTextFieldCell::setScanHandler(std::function<void(RQBillTailTextFieldCell *cell)> handler)
{
    if (!m_scanButton) {
        m_scanButton = new QPushButton(QStringLiteral("扫描"), this);
        m_scanButton->setObjectName(QStringLiteral("scanButton"));
        m_scanButton->setFont(RQFont::UIFontOfSize(13));
        m_scanButton->setFocusPolicy(Qt::NoFocus);
        m_scanButton->show();
    }
    m_scanButton->disconnect(this);
    connect(m_scanButton, &QPushButton::clicked, this, [this, handler = std::move(handler)] {
        if (handler)
            handler(this);
    });
    layoutFields();
}

void RQBillTailTextFieldCell::setFillLength(qint64 length)
{
    // Text counts every character; an amount counts the digits before its point.
    m_fillLength = qMax<qint64>(0, length);
    updateValidator();
}

bool RQBillTailTextFieldCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_headLabel) {
        if (event->type() == QEvent::PaletteChange && m_placeholderInNameColour)
            paintPlaceholder();
        return BaseTableViewCell::eventFilter(watched, event);
    }
    if (watched == m_field && event->type() == QEvent::InputMethod)
        m_composing = !static_cast<QInputMethodEvent *>(event)->preeditString().isEmpty();
    if (watched == m_field && event->type() == QEvent::Paint && m_hintDrawnByCell && !m_composing
        && m_field->text().isEmpty() && !m_field->placeholderText().isEmpty() && !(hintAlignment() & Qt::AlignHCenter)) {
        // The line edit draws itself and its cursor (its own hint is clear), then the hint goes
        // where it leaves the cursor free.
        static_cast<QObject *>(m_field.data())->event(event);
        QPainter painter(m_field);
        painter.setFont(m_field->font());
        painter.setPen(m_hintColour);
        const QRect area = placeholderArea();
        painter.drawText(area, hintAlignment() | Qt::AlignVCenter,
                         QFontMetrics(m_field->font()).elidedText(m_field->placeholderText(), Qt::ElideRight, area.width()));
        return true;
    }
    if (watched != m_field || event->type() != QEvent::Paint || m_field->hasFocus() || m_field->text().isEmpty()
        || m_field->echoMode() != QLineEdit::Normal)
        return BaseTableViewCell::eventFilter(watched, event);
    // The line edit itself would show the text's end, its first character cut, when the text is
    // longer than the field: the start is what tells one value from another.
    const QMargins text = m_field->textMargins();
    const int inset = RQTextField::kTextInset;
    const QRect area = m_field->contentsRect().adjusted(text.left() + inset, text.top(), -text.right() - inset, -text.bottom());
    const QFontMetrics metrics(m_field->font());
    if (metrics.horizontalAdvance(m_field->text()) <= area.width())
        return BaseTableViewCell::eventFilter(watched, event);
    QPainter painter(m_field);
    painter.fillRect(m_field->rect(), m_field->palette().brush(QPalette::Base));
    painter.setFont(m_field->font());
    painter.setPen(m_field->palette().color(m_field->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_field->text(), Qt::ElideRight, area.width()));
    return true;
}

void RQBillTailTextFieldCell::resizeEvent(QResizeEvent *event)
{
    BaseTableViewCell::resizeEvent(event);
    layoutFields();
}

void RQBillTailTextFieldCell::layoutFields()
{
    m_headLabel->setGeometry(15, 0, 90, height());
    const int scanWidth = m_scanButton ? 50 : 0;
    // The typed value ends where the values of the label rows end (30 points in): the field
    // draws its text 4 points inside its own edge.
    m_field->setGeometry(115, 0, qMax(0, width() - 141 - scanWidth), height());
    if (m_scanButton)
        m_scanButton->setGeometry(width() - 15 - scanWidth + 5, (height() - 28) / 2, scanWidth - 5, 28);
}

#include "moc_RQBillTailTextFieldCell.cpp"
