#include "RQIntlContactCell.h"

#include "NqUtilityButtons.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QPainter>

namespace {

bool isAbsentOrNullText(const QString &text)
{
    return text.isNull() || text == QLatin1String("null");
}

QLabel *intlContactLabel(QWidget *parent, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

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
    m_nameLabel = intlContactLabel(content, RQFont::UIFontSizeOften1(), RQColor::importantBlackColor());
    m_nameLabel->setObjectName(QStringLiteral("intlContactName"));
    m_centerLabel = intlContactLabel(content, RQFont::UIFontSizeOften3(), RQColor::ordinaryDeepColor());
    m_bottomLabel = intlContactLabel(content, RQFont::UIFontSizeOften3(), RQColor::ordinaryDeepColor());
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
    if (isAbsentOrNullText(entity.deptname))
        return QStringLiteral("暂无部门信息");
    if (!isAbsentOrNullText(entity.corpname))
        return QStringLiteral("%1-%2").arg(entity.corpname, entity.deptname);
    return entity.deptname;
}

QString RQIntlContactCell::numberText(const PassengerEntity &entity)
{
    return QStringLiteral("%1 - %2")
        .arg(isAbsentOrNullText(entity.no) ? QStringLiteral("暂无工号信息") : entity.no,
             isAbsentOrNullText(entity.rankname) ? QStringLiteral("暂无职级信息") : entity.rankname);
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
