#include "RQContactCell.h"

#include "RQColor.h"
#include "RQContactRowParts.h"
#include "RQFont.h"
#include "RQImage.h"
#include "SeparatorLineView.h"

#include <QPushButton>

RQContactCell::RQContactCell(QWidget *parent) : BaseTableViewCell(identifier<RQContactCell>(), parent)
{
    m_selectBtn = new QPushButton(this);
    m_selectBtn->setObjectName(QStringLiteral("contactSelectButton"));
    m_selectBtn->setFlat(true);
    m_selectBtn->setFocusPolicy(Qt::NoFocus);
    m_selectBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_selectBtn->setIconSize(QSize(20, 20));
    m_nameLabel = RQContactRowParts::label(this, RQFont::UIFontSizeOften1(), RQColor::importantBlackColor(),
                                           QStringLiteral("contactName"));
    m_departLabel = RQContactRowParts::label(this, RQFont::UIFontSizeOften3(), RQColor::ordinaryDeepColor(),
                                             QStringLiteral("contactDepartment"));
    m_userLabel = RQContactRowParts::label(this, RQFont::UIFontSizeOften3(), RQColor::ordinaryDeepColor(),
                                           QStringLiteral("contactUser"));
    // The list draws no separators: the row's own half-point divider parts the people, one pixel
    // on a screen of one pixel a point.
    m_divider = new SeparatorLineView(QRect(), this);
    m_divider->setObjectName(QStringLiteral("contactDivider"));
    m_divider->setLineColor(RQColor::ordinaryWeakColor());
    m_divider->setLineWidth(0.5 * SeparatorLineView::lineScale());
    setChosen(false);
}

QString RQContactCell::departmentText(const PassengerEntity &entity)
{
    if (RQContactRowParts::isMissingText(entity.dept_name))
        return QStringLiteral("暂无部门信息");
    return QStringLiteral("%1-%2").arg(entity.org_name, entity.dept_name);
}

QString RQContactCell::userText(const PassengerEntity &entity)
{
    return RQContactRowParts::numberLine(entity.no, entity.post_name);
}

void RQContactCell::setEntity(const PassengerEntity &entity)
{
    m_nameLabel->setText(entity.name.isNull() ? entity.passengerName() : entity.name);
    m_departLabel->setText(departmentText(entity));
    m_userLabel->setText(userText(entity));
}

void RQContactCell::setChosen(bool chosen)
{
    m_chosen = chosen;
    m_selectBtn->setIcon(QIcon(RQImage::pixmapNamed(chosen ? QStringLiteral("contact_select_selected")
                                                           : QStringLiteral("contact_select_normal"))));
}

void RQContactCell::layoutSubviews()
{
    const int left = m_selectBtn->isHidden() ? 15 : 50;
    m_selectBtn->setGeometry(10, (height() - 30) / 2, 30, 30);
    m_nameLabel->setGeometry(left, 8, width() - left - 15, 22);
    m_departLabel->setGeometry(left, 31, width() - left - 15, 16);
    m_userLabel->setGeometry(left, 48, width() - left - 15, 16);
    if (m_divider)
        m_divider->setGeometry(15, height() - 1, width() - 15, 1);
}

#include "moc_RQContactCell.cpp"
