#pragma once

#include "NqTableViewCell.h"
#include "PassengerEntity.h"

// A traveller of the international contacts: the names, "company-department" and
// "job number - rank". A swipe offers "删除" when the list allows it.
class RQIntlContactCell : public NqTableViewCell
{
    Q_OBJECT
public:
    RQIntlContactCell(RQTableView *tableView, bool deletable, QWidget *parent = nullptr);
    // The swipe's one button.
    static QList<RQBaseButton *> deleteButtons();

    void setEntity(const PassengerEntity &entity);
    const PassengerEntity &entity() const { return m_entity; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *centerLabel() const { return m_centerLabel; }
    QLabel *bottomLabel() const { return m_bottomLabel; }

    static QString nameText(const PassengerEntity &entity);
    static QString departmentText(const PassengerEntity &entity);
    static QString numberText(const PassengerEntity &entity);

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    PassengerEntity m_entity;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_centerLabel = nullptr;
    QLabel *m_bottomLabel = nullptr;
};
