#include "RQBillAmountCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>
#include <QPushButton>

RQBillAmountCell::RQBillAmountCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("RQBillAmountCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(RQFont::UIFontOfSize(14));
    m_amountLabel = new QLabel(this);
    m_amountLabel->setObjectName(QStringLiteral("amountLabel"));
    m_amountLabel->setFont(RQFont::UIFontOfSize(15));
    m_amountLabel->setTextFormat(Qt::RichText);
    m_amountLabel->setWordWrap(true);
    m_tailLabel = new QLabel(QStringLiteral("超预算"), this);
    m_tailLabel->setObjectName(QStringLiteral("overBudgetLabel"));
    m_tailLabel->setFont(RQFont::UIFontOfSize(12));
    QPalette palette = m_tailLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::redTextColor());
    m_tailLabel->setPalette(palette);
    m_tailButton = new QPushButton(QStringLiteral("预算明细"), this);
    m_tailButton->setObjectName(QStringLiteral("budgetDetailButton"));
    m_tailButton->setFont(RQFont::UIFontOfSize(14));
    m_tailButton->setFocusPolicy(Qt::NoFocus);
    setTailLabelHidden(true);
    setTailButtonHidden(true);
}

void RQBillAmountCell::setAmount(const QString &amountWithUnit)
{
    m_amount = amountWithUnit;
    m_unitLength = 1;
    paintAmount();
}

void RQBillAmountCell::configModel(const RQColumnViewModel &model)
{
    m_model = model;
    const RQColumnEntity *column = model.columnEntity();
    m_titleLabel->setText(column ? column->displayName() : QString());
    m_amount = column ? column->displayValueAndUnit() : QString();
    m_unitLength = column && m_amount.endsWith(column->COL_UNIT) ? column->COL_UNIT.size() : 0;
    m_tailButton->setHidden(model.hiddenTailButton);
    // Hiding or showing the mark paints the amount in its colour.
    setTailLabelHidden(model.hiddenTailLabel);
}

void RQBillAmountCell::paintAmount()
{
    const QColor color = m_tailLabel->isHidden() ? RQColor::goldenColor() : RQColor::redTextColor();
    const qsizetype unitLength = qMin(m_unitLength, m_amount.size());
    const QString number = m_amount.left(m_amount.size() - unitLength).toHtmlEscaped();
    const QString unit = m_amount.right(unitLength).toHtmlEscaped();
    m_amountLabel->setText(QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span>")
                               .arg(color.name(), number, RQColor::blackRightTextColor().name(), unit));
    // The plain text stays readable for assistive tools and tests.
    m_amountLabel->setAccessibleName(m_amount);
}

void RQBillAmountCell::setTailLabelHidden(bool hidden)
{
    m_tailLabel->setHidden(hidden);
    paintAmount();
    layoutSubviews();
}

void RQBillAmountCell::setTailButtonHidden(bool hidden)
{
    m_tailButton->setHidden(hidden);
    layoutSubviews();
}

void RQBillAmountCell::layoutSubviews()
{
    const int buttonWidth = m_tailButton->isHidden() ? 0 : 80;
    const int markWidth = m_tailLabel->isHidden() ? 0 : 60;
    m_titleLabel->setGeometry(15, 0, 90, height());
    const int amountWidth = qMax(0, width() - 120 - buttonWidth - markWidth);
    m_amountLabel->setGeometry(105, 0, amountWidth, height());
    m_tailLabel->setGeometry(105 + amountWidth, 0, markWidth, height());
    m_tailButton->setGeometry(width() - 15 - buttonWidth, (height() - 30) / 2, buttonWidth, 30);
}

#include "moc_RQBillAmountCell.cpp"
