#pragma once

#include "BaseTableViewCell.h"
#include "MapPoi.h"

class QLabel;

// One place in a list: its name over its address, a divider and a check mark that the owner
// shows and hides.
class RQLocationCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQLocationCell(QWidget *parent = nullptr);

    void setPoi(const MapPoi &poi);
    const MapPoi &poi() const { return m_poi; }
    // The first rows of the picker's own list are emphasised; the others' names are grey.
    void setIsFirstFour(bool firstFour);
    bool isFirstFour() const { return m_isFirstFour; }
    // Row 0 of the picker shows "[当前]" before the name.
    void setNameText(const QString &text);

    QLabel *locNameLabel() const { return m_locNameLabel; }
    QLabel *locAddressLabel() const { return m_locAddressLabel; }
    QLabel *rightMarkView() const { return m_rightMarkView; }

protected:
    void layoutSubviews() override;

private:
    MapPoi m_poi;
    bool m_isFirstFour = false;
    QLabel *m_locNameLabel = nullptr;
    QLabel *m_locAddressLabel = nullptr;
    QLabel *m_rightMarkView = nullptr;
    QWidget *m_divLine = nullptr;
};
