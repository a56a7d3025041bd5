#pragma once

#include "BaseTableViewCell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

// A row of the car trip form: a grey title on the left and, on the right, either a value chosen
// elsewhere (with an arrow) or a line the user types into (no arrow).
class RQCarTripOrderCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQCarTripOrderCell(QWidget *parent = nullptr);

    QLabel *leftTitleLabel() const { return m_leftTitleLabel; }
    QLabel *rightContentLabel() const { return m_rightContentLabel; }
    QLineEdit *rightField() const { return m_rightField; }
    QLabel *rightArrow() const { return m_rightArrow; }

    // An empty content asks for it: "请选择…" beside an arrow, "请填写…" in the typed line.
    void updataCelltitle(const QString &title, const QString &content, bool isShowArrow);

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_leftTitleLabel;
    QPointer<QLabel> m_rightContentLabel;
    QPointer<QLineEdit> m_rightField;
    QPointer<QLabel> m_rightArrow;
};
