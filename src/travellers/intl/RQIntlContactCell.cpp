#include "RQIntlContactCell.h"

#include "NqUtilityButtons.h"
#include "RQColor.h"
#include "RQContactRowParts.h"
#include "RQFont.h"

#include <QPainter>

QList<RQBaseButton *> RQIntlContactCell::deleteButtons()
{
    QList<RQBaseButton *> buttons;
    NqUtilityButtons::addUtilityButtonWithText(buttons, QStringLiteral("删除"), QColor(251, 70, 76));
    return buttons;
}

RQIntlContactCell::RQIntlContactCell(RQTableView *tableView, bool deletable, QWidget *parent)
    : NqTableViewCell(QStringLiteral("RQIntlContactCell"), tableView, {}, deletable ? deleteButtons() : QList<RQBaseButton *>(), parent)
{
    QWidget *content = scrollViewContentView();
    m_nameLabel = RQContactRowParts::label(content, RQFont::UIFontSizeOften1(), RQColor::importantBlackColor());
    m_nameLabel->setObjectName(QStringLiteral("intlContactName"));
    m_centerLabel = RQContactRowParts::label(content, RQFont::UIFontSizeOften3(), RQColor::ordinaryDeepColor());
    m_bottomLabel = RQContactRowParts::label(content, RQFont::UIFontSizeOften3(), RQColor::ordinaryDeepColor());
}

QString RQIntlContactCell::nameText(const PassengerEntity &entity)
{
    if (!entity.chineseName.isEmpty() && !entity.familyName.isEmpty() && !entity.englishName.isEmpty())
        return QStringLiteral("%1  %2\u00B7%3").arg(entity.chineseName, entity.englishName, entity.familyName);
    if (!entity.chineseName.isNull())
        return entity.chineseName;
    return entity.passengerName();
}

QString RQIntlContactCell::departmentText(const PassengerEntity &entity)
{
    if (RQContactRowParts::isMissingText(entity.deptname))
        return QStringLiteral("暂无部门信息");
    if (!RQContactRowParts::isMissingText(entity.corpname))
        return QStringLiteral("%1-%2").arg(entity.corpname, entity.deptname);
    return entity.deptname;
}

QString RQIntlContactCell::numberText(const PassengerEntity &entity)
{
    return RQContactRowParts::numberLine(entity.no, entity.rankname);
}

void RQIntlContactCell::setEntity(const PassengerEntity &entity)
{
    m_entity = entity;
    m_nameLabel->setText(nameText(entity));
    m_centerLabel->setText(departmentText(entity));
    m_bottomLabel->setText(numberText(entity));
}

void RQIntlContactCell::layoutSubviews()
{
    NqTableViewCell::layoutSubviews();
    m_nameLabel->setGeometry(15, 8, width() - 30, 22);
    m_centerLabel->setGeometry(15, 32, width() - 30, 15);
    m_bottomLabel->setGeometry(15, 49, width() - 30, 15);
}

void RQIntlContactCell::paintEvent(QPaintEvent *event)
{
    NqTableViewCell::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRectF(15, height() - 0.5, width() - 15, 0.5), RQColor::ordinaryWeakColor());
}

#include "moc_RQIntlContactCell.cpp"
