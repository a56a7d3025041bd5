#include "RQCitySegmentViewController.h"

#include "RQCitySearchBar.h"
#include "RQCityViewController.h"

#include <QLineEdit>

RQCitySegmentViewController::RQCitySegmentViewController(QWidget *parent) : SegmentViewController(parent)
{
    setObjectName(QStringLiteral("citySegmentPicker"));
    m_searchBar = new RQCitySearchBar(this);
    m_searchBar->resize(375, RQCitySearchBar::kBarHeight);
    setTopView(m_searchBar);
    setSegmentDefaultGap(10);
    setDelegateArray({this});
}

void RQCitySegmentViewController::viewDidLoad()
{
    SegmentViewController::viewDidLoad();
    setTitle(QStringLiteral("城市选择"));
    segmentViewControllerDidSelected();
}

RQCityViewController *RQCitySegmentViewController::selectedPicker()
{
    const QList<BaseViewController *> children = viewControllers();
    const quint64 index = selectedIndex();
    return index < quint64(children.size()) ? qobject_cast<RQCityViewController *>(children.at(int(index))) : nullptr;
}

void RQCitySegmentViewController::segmentViewControllerDidSelected()
{
    m_searchBar->endEditing();
    for (BaseViewController *child : viewControllers()) {
        if (auto *picker = qobject_cast<RQCityViewController *>(child))
            picker->detachSearchBar();
    }
    m_searchBar->searchField()->clear();
    if (RQCityViewController *picker = selectedPicker())
        picker->attachSearchBar(m_searchBar);
}

void RQCitySegmentViewController::segmentViewControllerDidSelectedIndex(SegmentViewController *, quint64)
{
    segmentViewControllerDidSelected();
}

#include "moc_RQCitySegmentViewController.cpp"
