#include "RQAppSettingCell.h"

#include "RQColor.h"
#include "RQDisclosureArrow.h"
#include "RQFont.h"

#include <QLabel>
#include <QPainter>

namespace {

QLabel *makeAppSettingLabel(QWidget *parent, const QString &name, const QColor &colour, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(RQFont::UIFontOfSize(17.0));
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

RQAppSettingCell::RQAppSettingCell(QWidget *parent) : BaseTableViewCell(identifier<RQAppSettingCell>(), parent)
{
    m_headLabel = makeAppSettingLabel(this, QStringLiteral("headLabel"), RQColor::ordinaryMiddlingColor(), Qt::AlignLeft);
    m_descLabel = makeAppSettingLabel(this, QStringLiteral("descLabel"), RQColor::importantBlackColor(), Qt::AlignRight);
}

void RQAppSettingCell::layoutSubviews()
{
    const int half = width() / 2;
    m_headLabel->setGeometry(15, 0, qMax(0, half - 15), height());
    m_descLabel->setGeometry(half, 0, qMax(0, width() - half - 35), height());
}

void RQAppSettingCell::paintEvent(QPaintEvent *event)
{
    BaseTableViewCell::paintEvent(event);
    QPainter painter(this);
    RQDisclosureArrow::paint(painter, this);
}

#include "moc_RQAppSettingCell.cpp"
