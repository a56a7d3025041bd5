#pragma once

#include "SWTableViewCell.h"

#include <QLabel>
#include <QPointer>


// One traveller of a supplementary item: the caption on the first traveller's row, the
// traveller's name and the arrow that opens the traveller chooser. A row that shows a
// traveller swipes to "删除".
class SingleSupplementPersonSelectCell : public SWTableViewCell
{
    Q_OBJECT
public:
    // Where the form's rows start their captions.
    static constexpr int kCaptionLeft = 25;

    SingleSupplementPersonSelectCell(RQTableView *tableView, bool deletable);

    void setLeftContent(const QString &caption, const QString &name, bool showDetailImage);
    QLabel *captionLabel() const { return m_captionLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *arrowView() const { return m_arrowView; }
    // The row preset of the travellers it belongs to (14, 21 or 34).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The position of its traveller among the travellers of its kind.
    int travellerIndex() const { return m_travellerIndex; }
    void setTravellerIndex(int index) { m_travellerIndex = index; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_captionLabel;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_arrowView;
    int m_travellerIndex = 0;
    int m_tag = 0;
};
