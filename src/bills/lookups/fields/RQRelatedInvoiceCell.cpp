#include "RQRelatedInvoiceCell.h"

#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLookupText.h"
#include "RQRelatedReceiptCell.h"
#include "XKeyboardTextField.h"

#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kInvoiceAmountLine = 44;

// Each descriptor in the "fieldName"/"fieldId" form the plain related row measures: one with
// "LABEL" is read through "LABEL" and "CODE", any other through "fieldName" and "fieldId".
QJsonArray invoiceNormalised(const QJsonArray &heads)
{
    QJsonArray normal;
    for (const QJsonValue &value : heads) {
        const QJsonObject head = value.toObject();
        const bool coded = head.contains(QLatin1String("LABEL"));
        normal.append(QJsonObject{{QStringLiteral("fieldName"), head.value(coded ? QLatin1String("LABEL") : QLatin1String("fieldName"))},
                                  {QStringLiteral("fieldId"), head.value(coded ? QLatin1String("CODE") : QLatin1String("fieldId"))}});
    }
    return normal;
}
} // namespace

RQRelatedInvoiceCell::RQRelatedInvoiceCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(palette);
    m_select = new BaseImageView(this);
    m_select->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_amountLabel = new QLabel(QStringLiteral("报销金额"), this);
    m_amountLabel->setFont(RQFont::UIFontOfSize(15));
    // An amount types on the application's decimal keypad, as the bill's amount fields do.
    auto *amount = new XKeyboardTextField(this);
    amount->setKeyboardType(RQTextField::KeyboardTypeDecimalPad);
    amount->setFocusPolicy(Qt::ClickFocus);
    m_amountField = amount;
    m_amountField->setObjectName(QStringLiteral("invoiceAmountField"));
    m_amountField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_amountField, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!changeAmountText(text))
            // As the field first showed it: the amount may have come as a number.
            m_amountField->setText(m_tailDictionary.value(QLatin1String("detail_originalCurrencySum")).toVariant().toString());
    });
    m_amountLabel->hide();
    m_amountField->hide();
    m_headLabelColor = RQColor::grayTextColor();
    m_tailLabelColor = RQColor::grayTextColor();
    setIsSelect(false);
}

void RQRelatedInvoiceCell::setHeadLabelColor(const QColor &color)
{
    m_headLabelColor = color;
    applyLabelColors();
}

void RQRelatedInvoiceCell::setTailLabelColor(const QColor &color)
{
    m_tailLabelColor = color;
    applyLabelColors();
}

void RQRelatedInvoiceCell::applyLabelColors()
{
    for (QLabel *label : std::as_const(m_headLabels))
        label->setStyleSheet(QStringLiteral("color: %1;").arg(m_headLabelColor.name()));
    for (QLabel *label : std::as_const(m_tailLabels))
        label->setStyleSheet(QStringLiteral("color: %1;").arg(m_tailLabelColor.name()));
}

void RQRelatedInvoiceCell::setHeadArray(const QJsonArray &headArray, const QJsonObject &tailDictionary)
{
    // The first descriptor decides which form all of them are read in.
    const QJsonObject first = headArray.isEmpty() ? QJsonObject() : headArray.first().toObject();
    for (auto it = m_mapping.cbegin(); it != m_mapping.cend(); ++it) {
        if (first.contains(it.key()) && first.contains(it.value())) {
            m_fieldId = it.key();
            m_fieldName = it.value();
        }
    }
    m_headArray = headArray;
    m_tailDictionary = tailDictionary;
    RQRelatedReceiptCell::replaceFieldLabels(this, headArray, tailDictionary, m_fieldName, m_fieldId, m_headLabels, m_tailLabels);
    applyLabelColors();
    m_amountField->setText(tailDictionary.value(QLatin1String("detail_originalCurrencySum")).toVariant().toString());
    layoutSubviews();
}

void RQRelatedInvoiceCell::setIsShowInvoiceAmount(bool show)
{
    m_isShowInvoiceAmount = show;
    m_amountLabel->setVisible(show);
    m_amountField->setVisible(show);
    layoutSubviews();
}

void RQRelatedInvoiceCell::setIsSelect(bool selected)
{
    m_isSelect = selected;
    m_select->setImageName(selected ? QStringLiteral("selectYES") : QStringLiteral("contact_def"));
}

void RQRelatedInvoiceCell::updateUIWithOpen(bool open)
{
    m_select->setImageName(open ? QStringLiteral("arrow_down_blue") : QStringLiteral("arrow_right_blue"));
}

std::optional<QString> RQRelatedInvoiceCell::acceptedAmount(const QString &entry, const QString &balance)
{
    const QString text = entry.trimmed();
    if (text.isEmpty())
        return QString();
    // While typing, "12." is on its way to an amount.
    const QString complete = text.endsWith(QLatin1Char('.')) ? text.chopped(1) : text;
    // A point after an amount that already has one ("21.00.") is no amount at all.
    if (complete.size() < text.size() && complete.contains(QLatin1Char('.')))
        return std::nullopt;
    const std::optional<RQMoney> amount = RQMoney::fromText(complete);
    if (!amount || amount->isNegative() || complete.contains(QLatin1Char(',')))
        return std::nullopt;
    const int dot = complete.indexOf(QLatin1Char('.'));
    if (dot >= 0 && complete.size() - dot - 1 > 2)
        return std::nullopt;
    const std::optional<RQMoney> limit = RQMoney::fromText(balance);
    // No balance to claim against: nothing above zero can be claimed, the field is emptied.
    if (!limit || limit->isNegative())
        return amount->isZero() ? text : QString();
    if (*amount > *limit)
        return limit->toText();
    return text;
}

bool RQRelatedInvoiceCell::changeAmountText(const QString &entry)
{
    const std::optional<QString> accepted =
        acceptedAmount(entry, RQLookupText::valueText(m_tailDictionary, QStringLiteral("balance_amount")).remove(QLatin1Char(',')));
    if (!accepted)
        return false;
    m_tailDictionary.insert(QStringLiteral("detail_originalCurrencySum"), *accepted);
    if (m_amountField->text() != *accepted)
        m_amountField->setText(*accepted);
    emit amountChanged(m_tailDictionary);
    return true;
}

double RQRelatedInvoiceCell::cellHeightWithArray(const QJsonArray &headArray, const QJsonObject &info, bool showAmount,
                                                 double width)
{
    return RQRelatedReceiptCell::cellHeightWithArray(invoiceNormalised(headArray), info, width - 30)
           + (showAmount ? kInvoiceAmountLine : 0);
}

void RQRelatedInvoiceCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    const int w = width() > 0 ? width() : 375;
    m_select->setGeometry(10, 12, 20, 20);
    QJsonArray normal;
    for (const QJsonValue &value : std::as_const(m_headArray)) {
        const QJsonObject head = value.toObject();
        normal.append(QJsonObject{{QStringLiteral("fieldName"), head.value(m_fieldName)}, {QStringLiteral("fieldId"), head.value(m_fieldId)}});
    }
    double y = 5;
    for (qsizetype i = 0; i < m_headLabels.size() && i < normal.size(); ++i) {
        const double line = RQRelatedReceiptCell::cellHeightWithHeadData(normal.at(i).toObject(), m_tailDictionary, w - 30);
        m_headLabels.at(i)->setGeometry(40, int(y + 5), int(kLabelWidth), int(line - 10));
        // The tick takes 30 points at the left; the value keeps the width its height was measured in.
        m_tailLabels.at(i)->setGeometry(40 + int(kLabelWidth) + 10, int(y + 5),
                                        qMax(0, w - 30 - int(RQRelatedReceiptCell::kValueRoom)), int(line - 10));
        y += line;
    }
    m_amountLabel->setGeometry(40, int(y), 90, kInvoiceAmountLine);
    m_amountField->setGeometry(140, int(y) + 7, w - 155, kInvoiceAmountLine - 14);
}

#include "moc_RQRelatedInvoiceCell.cpp"
