#pragma once

#include "MyTripEntity.h"
#include "SWTableViewCell.h"

class QLabel;
class QPushButton;
class BaseImageView;
class RQImagesLayoutView;
class RQLabelLayoutView;

// One trip plan of the trip list: its begin weekday and date, end date, reason, company and
// state; a mark for an unsent plan or for a plan shared with the user, icons of its node kinds, the delegation tag and, in a
// chooser, a selection button in place of the state. An unsent plan swipes to "删除".
class MyTripListCell : public SWTableViewCell
{
    Q_OBJECT
public:
    MyTripListCell(RQTableView *tableView, const MyTripEntity &entity, bool isSelectedMode, bool selected, bool showKinds);

    // 110 for a delegated plan, else 90.
    static double cellHeightWithDataSource(const MyTripEntity &entity);

    const MyTripEntity &entity() const { return m_entity; }
    QPushButton *selectedButton() const { return m_selectedButton; }
    QLabel *travelStatusLabel() const { return m_travelStatusLabel; }
    QLabel *travelReasonLabel() const { return m_travelReasonLabel; }
    BaseImageView *localMark() const { return m_localImageView; }
    RQLabelLayoutView *delegationTag() const { return m_layoutLabel; }
    QStringList kindIcons() const { return m_kindIcons; }
    RQImagesLayoutView *layoutImageView() const { return m_kinds; }
    BaseImageView *shareMark() const { return m_shareImageView; }

signals:
    void didPressSelectedButton(MyTripListCell *cell);

protected:
    void layoutSubviews() override;

private:
    MyTripEntity m_entity;
    bool m_selected = false;
    QStringList m_kindIcons;
    QLabel *m_titleTimeLabel = nullptr;
    QPushButton *m_weekButton = nullptr;
    QLabel *m_travelEndTimeLabel = nullptr;
    QLabel *m_travelReasonLabel = nullptr;
    QLabel *m_companyLabel = nullptr;
    QLabel *m_travelStatusLabel = nullptr;
    BaseImageView *m_localImageView = nullptr;
    BaseImageView *m_shareImageView = nullptr;
    RQImagesLayoutView *m_kinds = nullptr;
    RQLabelLayoutView *m_layoutLabel = nullptr;
    QPushButton *m_selectedButton = nullptr;
};
