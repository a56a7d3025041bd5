#include "RQRelationEntryCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQStringSize.h"

#include <QLabel>
#include <cmath>

namespace {

QLabel *relationEntryLabel(QWidget *parent, const QString &text, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setFont(RQFont::systemFontOfSize(15));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::ordinaryDeepColor().name()));
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

RQRelationEntryCell::RQRelationEntryCell(QWidget *parent)
    : BaseTableViewCell(BaseTableViewCell::identifier<RQRelationEntryCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
}

QList<RQColumnInfoRef> RQRelationEntryCell::shownColumnInfos(const RQBillSingleArea &area)
{
    QList<RQColumnInfoRef> shown;
    for (const RQColumnInfoRef &field : area.areaArray()) {
        if (!RQBillSingleArea::localInvoiceFields().contains(field->dbColumn))
            shown.append(field);
    }
    return shown;
}

void RQRelationEntryCell::setDataSource(const RQBillSingleArea &area, double screenWidth)
{
    qDeleteAll(m_nameLabels);
    qDeleteAll(m_valueLabels);
    m_nameLabels.clear();
    m_valueLabels.clear();
    const QFont font = RQFont::systemFontOfSize(15);
    const double valueWidth = qMax(0.0, screenWidth - kValueMargin);
    double running = 0;
    for (const RQColumnInfoRef &field : shownColumnInfos(area)) {
        running += kGap;
        QLabel *name = relationEntryLabel(this, field->fieldName, Qt::AlignLeft);
        QLabel *value = relationEntryLabel(this, field->rightData.name, Qt::AlignRight);
        const double nameHeight = std::ceil(RQStringSize::heightWithFont(field->fieldName, font, kNameWidth));
        const double valueHeight = std::ceil(RQStringSize::heightWithFont(field->rightData.name, font, valueWidth));
        name->setGeometry(int(kNameX), int(running), int(kNameWidth), int(nameHeight));
        value->setGeometry(int(kValueX), int(running), int(valueWidth), int(valueHeight));
        name->show();
        value->show();
        m_nameLabels.append(name);
        m_valueLabels.append(value);
        running += qMax(nameHeight, valueHeight);
    }
    m_height = running + kGap;
}

#include "moc_RQRelationEntryCell.cpp"
