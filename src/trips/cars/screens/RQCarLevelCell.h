#pragma once

#include "BaseTableViewCell.h"
#include "RQCarSelectEntity.h"

class QLabel;
class QPushButton;

// A car class on the fare rules screen: picture, name and brands, start fee, and when open the
// per-minute and per-kilometre prices.
class RQCarLevelCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr double kClosedHeight = 65;
    static constexpr double kOpenHeight = 200;

    explicit RQCarLevelCell(QWidget *parent = nullptr);

    void setEntity(const RQCarSelectEntity &entity);
    const RQCarSelectEntity &entity() const { return m_entity; }

    QPushButton *headBtn() const { return m_headBtn; }
    QLabel *carTypeLabel() const { return m_carTypeLabel; }
    QLabel *carTypeSubLabel() const { return m_carTypeSubLabel; }
    QLabel *startPriceNumLabel() const { return m_startPriceNumLabel; }
    QLabel *priceMinLabel() const { return m_priceMinLabel; }
    QLabel *priceKmLabel() const { return m_priceKmLabel; }
    QLabel *carImageView() const { return m_carImageView; }
    QWidget *cellFootView() const { return m_cellFootView; }
    QLabel *arrowImageView() const { return m_arrowImageView; }
    // "car_arrow_down" open, "public_arrow_icon" closed ("arrow_top" before a class fills the row).
    QString arrowImageName() const { return m_arrowImageName; }

protected:
    void layoutSubviews() override;

private:
    void showOpen(bool open);
    void setArrowImage(const QString &name);

    RQCarSelectEntity m_entity;
    QLabel *m_carImageView = nullptr;
    QLabel *m_carTypeLabel = nullptr;
    QLabel *m_carTypeSubLabel = nullptr;
    QLabel *m_startPriceLabel = nullptr;
    QLabel *m_startPriceNumLabel = nullptr;
    QLabel *m_arrowImageView = nullptr;
    QWidget *m_cellFootView = nullptr;
    QLabel *m_footStartLabel = nullptr;
    QLabel *m_priceMinLabel = nullptr;
    QLabel *m_priceKmLabel = nullptr;
    QList<QLabel *> m_wordLabels;
    QWidget *m_divLine = nullptr;
    QPushButton *m_headBtn = nullptr;
    QString m_arrowImageName;
};
