#pragma once

#include "BaseTableViewCell.h"
#include "RQScreeningEntity.h"

class BaseImageView;
class DispersionAlignLabel;
class QLabel;
class QLineEdit;

// One row of the screening screen: its icon and name, and the criterion as text or a field to
// type in. The list's separator (inset 15 points) is left out under the start date, which pairs
// with the end.
class RQBillScreeningCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 100;

    explicit RQBillScreeningCell(QWidget *parent = nullptr);

    BaseImageView *headImageView() const { return m_headImageView; }
    QLabel *headLabel() const;
    QLabel *tailLabel() const { return m_tailLabel; }
    QLineEdit *tailTextField() const { return m_tailTextField; }
    quint32 type() const { return m_type; }
    // List kind first, then the row kind, then the criteria.
    void setScreeningType(quint32 listKind) { m_listKind = listKind; }
    void setType(quint32 rowKind);
    void setDataSource(const RQScreeningEntity &entity);
    // 50, or the text's height in the 15-point font at the screen width less 175 plus 20.
    static double cellHeight(const QString &text, double screenWidth = 375);

signals:
    // The field's whole text after an accepted edit.
    void textEdited(quint32 rowKind, const QString &text);

protected:
    void layoutSubviews() override;

private:
    quint32 m_listKind = 0;
    quint32 m_type = 0;
    BaseImageView *m_headImageView = nullptr;
    DispersionAlignLabel *m_headLabel = nullptr;
    QLabel *m_tailLabel = nullptr;
    QLineEdit *m_tailTextField = nullptr;
    QLabel *m_arrow = nullptr;
    QString m_acceptedText;
};
