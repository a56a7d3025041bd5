#pragma once

#include "SegmentViewController.h"
#include "SegmentViewControllerDelegate.h"

class RQCitySearchBar;
class RQCityViewController;

// A domestic and an international city picker of one kind as two tabs under one search bar;
// the tab shown does the searching.
class RQCitySegmentViewController : public SegmentViewController, public SegmentViewControllerDelegate
{
    Q_OBJECT
public:
    explicit RQCitySegmentViewController(QWidget *parent = nullptr);

    RQCitySearchBar *searchBar() const { return m_searchBar; }
    RQCityViewController *selectedPicker();
    void segmentViewControllerDidSelected();
    void segmentViewControllerDidSelectedIndex(SegmentViewController *controller, quint64 index) override;

protected:
    void viewDidLoad() override;

private:
    RQCitySearchBar *m_searchBar = nullptr;
};
