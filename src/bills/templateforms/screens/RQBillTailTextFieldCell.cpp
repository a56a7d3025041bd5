#include "RQBillTailTextFieldCell.h"

#include "RQFont.h"
#include "RQMoney.h"
#include "XKeyboardNumberView.h"
#include "XKeyboardTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <utility>

namespace {

// Text fields keep the plain keyboard, without keypad or accessory bar.
constexpr quint64 kNoInputViews = 3;

} // namespace

RQBillTailTextFieldCell::RQBillTailTextFieldCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("RQBillTailTextFieldCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_headLabel->setWordWrap(true);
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
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_decimal && !m_filling && m_changeText)
            m_changeText(this, text);
    });
    connect(m_field, &RQTextField::editingDidBegin, this, &RQBillTailTextFieldCell::beginEditing);
    // Left without typing (no editingFinished then): the zero comes back.
    connect(m_field, &RQTextField::editingDidEnd, this, [this] {
        const QString cleared = std::exchange(m_clearedZero, QString());
        if (!cleared.isEmpty() && m_field->text().trimmed().isEmpty())
            setTailContent(cleared);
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
        const QString text = normalizedText(m_field->text(), m_decimal, m_wholeNumber);
        if (m_decimal && text != m_field->text())
            m_field->setText(text);
        if (m_changeText)
            m_changeText(this, text);
    });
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

QString RQBillTailTextFieldCell::leftContent() const
{
    return m_headLabel->text();
}

void RQBillTailTextFieldCell::setTailContent(const QString &text)
{
    if (m_field->text() == text)
        return;
    m_filling = true;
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
    if (!m_decimal) {
        m_field->setValidator(nullptr);
        return;
    }
    // A minus sign only where the form takes negative amounts: on an adjustment bill.
    const QString sign = XKeyboardNumberView::offersMinusKey() ? QStringLiteral("-?") : QString();
    const QString digits = m_wholeNumber ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9]*\\.?[0-9]{0,2}");
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(sign + digits), m_field));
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
    m_field->setMaxLength(length > 0 ? int(qMin<qint64>(length, 32767)) : 32767);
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
    m_field->setGeometry(115, 0, qMax(0, width() - 130 - scanWidth), height());
    if (m_scanButton)
        m_scanButton->setGeometry(width() - 15 - scanWidth + 5, (height() - 28) / 2, scanWidth - 5, 28);
}

#include "moc_RQBillTailTextFieldCell.cpp"
