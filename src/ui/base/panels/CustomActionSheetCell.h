#pragma once

#include "BaseTableViewCell.h"
#include "CustomActionSheetModel.h"

class QLabel;

// A row of the custom list sheet: its title on the left and a check mark that shows while the
// row is selected. The sheet's title row carries the tag 99 and never shows the selected look.
class CustomActionSheetCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr qint64 kTitleRowTag = 99;

    explicit CustomActionSheetCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    QLabel *RightView() const { return m_rightView; }
    QLabel *InfoLeftLabel() const { return m_infoLeftLabel; }
    CustomActionSheetModel cellData() const { return m_cellData; }
    void setData(const CustomActionSheetModel &data);

    // The tag that marks the title row.
    qint64 tag() const { return property("tag").toLongLong(); }
    void setTag(qint64 tag) { setProperty("tag", tag); }

    void setSelected(bool selected, bool animated = false) override;

protected:
    void layoutSubviews() override;

private:
    QLabel *m_rightView = nullptr;
    QLabel *m_infoLeftLabel = nullptr;
    CustomActionSheetModel m_cellData;
};
