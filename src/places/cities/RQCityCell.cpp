#include "RQCityCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

namespace {

QLabel *makeCityCellLabel(QWidget *parent, const QString &name, const QColor &colour, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(RQFont::UIFontOfSize(15));
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

RQCityCell::RQCityCell(QWidget *parent) : BaseTableViewCell(identifier<RQCityCell>(), parent)
{
    m_leftLabel = makeCityCellLabel(this, QStringLiteral("leftLabel"), RQColor::importantBlackColor(), Qt::AlignLeft);
    m_rightLabel = makeCityCellLabel(this, QStringLiteral("rightLabel"), RQColor::ordinaryMiddlingColor(), Qt::AlignRight);
}

void RQCityCell::layoutSubviews()
{
    // The side index runs along the right edge; the code stays clear of it.
    m_leftLabel->setGeometry(15, 0, qMax(0, width() - 120), height());
    m_rightLabel->setGeometry(width() - 110, 0, 80, height());
}

#include "moc_RQCityCell.cpp"
