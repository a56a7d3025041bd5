#pragma once

#include "BaseCollectionViewCell.h"
#include "RQQryBillType.h"

#include <QPoint>

class BaseImageView;
class QLabel;

// One bill type of the fill-a-bill grid: its icon over its name.
class RQBillTypeCollectionCell : public BaseCollectionViewCell
{
    Q_OBJECT
public:
    explicit RQBillTypeCollectionCell(QWidget *parent = nullptr);

    BaseImageView *typeImageView() const { return m_typeImageView; }
    QLabel *typeNameLabel() const { return m_typeNameLabel; }
    const RQQryBillType &typeInfo() const { return m_typeInfo; }
    void setTypeInfo(const RQQryBillType &info);
    static QString imageWithEntity(const RQQryBillType &info);

signals:
    void tapped(RQBillTypeCollectionCell *cell);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    BaseImageView *m_typeImageView = nullptr;
    QLabel *m_typeNameLabel = nullptr;
    RQQryBillType m_typeInfo;
    bool m_pressed = false;
    QPoint m_pressGlobal;
};
