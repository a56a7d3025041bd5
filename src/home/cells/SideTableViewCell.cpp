#include "SideTableViewCell.h"

SideTableViewCell::SideTableViewCell(LayoutResource resource, QWidget *parent) : SWTableViewCell(resource, parent)
{
}

void SideTableViewCell::setSideDelegate(SideTableViewCellDelegate *delegate)
{
    setDelegate(delegate);
    m_sideDelegate = delegate;
}

void SideTableViewCell::rightUtilityButtonHandler(RQBaseButton *button)
{
    SWTableViewCell::rightUtilityButtonHandler(button);
    if (m_sideDelegate)
        m_sideDelegate->swippableTableViewCellDidTriggerRightUtilityButton(this, button);
}

#include "moc_SideTableViewCell.cpp"
