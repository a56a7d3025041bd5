#pragma once

#include "PresentView.h"

#include <functional>

class HotelFilterInfo;
class QListWidget;
class QPushButton;

// The hotel list's filter panel: business area, brands and distance on the list's filter data.
// Choices go straight into the data, so they stay when the panel is cancelled.
class HotelFilterView : public PresentView
{
    Q_OBJECT
public:
    explicit HotelFilterView(QWidget *parent = nullptr);

    // Called on confirm; the opener then reads the results from the filter data.
    void setDelegate(std::function<void()> filterViewDidFilterResults) { m_delegate = std::move(filterViewDidFilterResults); }
    // Not owned: the opener keeps the data for as long as the panel is shown.
    void showWithHotelFilterInfo(HotelFilterInfo *info);
    void selectGroup(int row);
    void selectOption(int row);
    void confirmButtonPressed();
    void cancelButtonPressed();
    void clearButtonPressed();

    QListWidget *leftTableView() const { return m_leftTableView; }
    QListWidget *rightTableView() const { return m_rightTableView; }

private:
    void reloadLists();

    HotelFilterInfo *m_filerInfo = nullptr;
    QListWidget *m_leftTableView = nullptr;
    QListWidget *m_rightTableView = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    std::function<void()> m_delegate;
};
