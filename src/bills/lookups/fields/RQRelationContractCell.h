#pragma once

#include "BaseTableViewCell.h"
#include "RQContractEntity.h"

class QLabel;
class RQBaseButton;

// A contract of the picker: number, name, type and amount, with the mark of the chosen one.
class RQRelationContractCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 64;

    explicit RQRelationContractCell(QWidget *parent = nullptr);

    QLabel *label1() const { return m_labels[0]; }
    QLabel *label2() const { return m_labels[1]; }
    QLabel *label3() const { return m_labels[2]; }
    QLabel *label4() const { return m_labels[3]; }
    RQBaseButton *markBtn() const { return m_markBtn; }
    RQBaseButton *selectBtn() const { return m_selectBtn; }
    const RQContractEntity &entity() const { return m_entity; }
    void setEntity(const RQContractEntity &entity);
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_labels[4] = {};
    RQBaseButton *m_markBtn = nullptr;
    RQBaseButton *m_selectBtn = nullptr;
    RQContractEntity m_entity;
    bool m_marked = false;
};
