#include "RQBillTailTextFieldCell.h"

#include "RQFont.h"
#include "RQMoney.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

RQBillTailTextFieldCell::RQBillTailTextFieldCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("RQBillTailTextFieldCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_headLabel->setWordWrap(true);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("tailTextFiled"));
    m_field->setFont(RQFont::UIFontOfSize(15));
    m_field->setFrame(false);
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_decimal && !m_filling && m_changeText)
            m_changeText(this, text);
    });
    connect(m_field, &QLineEdit::editingFinished, this, [this] {
        if (m_filling)
            return;
        const QString text = normalizedText(m_field->text(), m_decimal, m_wholeNumber);
        if (m_decimal && text != m_field->text())
            m_field->setText(text);
        if (m_changeText)
            m_changeText(this, text);
    });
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

void RQBillTailTextFieldCell::setShowDecimalPad(bool show, bool wholeNumber)
{
    m_decimal = show;
    m_wholeNumber = wholeNumber;
    if (show)
        m_field->setValidator(new QRegularExpressionValidator(
            QRegularExpression(wholeNumber ? QStringLiteral("-?[0-9]*") : QStringLiteral("-?[0-9]*\\.?[0-9]{0,2}")), m_field));
    else
        m_field->setValidator(nullptr);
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
