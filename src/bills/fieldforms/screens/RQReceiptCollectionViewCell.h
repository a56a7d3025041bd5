#pragma once

#include "BaseTableViewCell.h"
#include "RQQueryBillTypeInfo.h"

#include <QList>
#include <QPointer>
#include <functional>

class QToolButton;

// The bill types the applicant may fill, three to a line, each with its icon and name, with a
// thin line between the lines; a tap on a tile chooses that type.
class RQReceiptCollectionViewCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    using SelectBlock = std::function<void(RQReceiptCollectionViewCell *cell, qint64 index)>;
    static constexpr int kTileHeight = 95;

    explicit RQReceiptCollectionViewCell(QWidget *parent = nullptr);

    void setDataArray(const QList<RQQueryBillTypeInfo> &types);
    const QList<RQQueryBillTypeInfo> &dataArray() const { return m_dataArray; }
    void setSelectBlock(SelectBlock block) { m_block = std::move(block); }
    QList<QToolButton *> tiles() const;
    // The y of each separator line, top to bottom.
    QList<int> separatorOffsets() const;

protected:
    void layoutSubviews() override;

private:
    QList<RQQueryBillTypeInfo> m_dataArray;
    QList<QPointer<QToolButton>> m_tiles;
    QList<QPointer<QWidget>> m_separators;
    SelectBlock m_block;
};
