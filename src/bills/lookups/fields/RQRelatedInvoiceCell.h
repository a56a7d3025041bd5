#pragma once

#include "BaseTableViewCell.h"
#include "RQMoney.h"

#include <QJsonArray>
#include <QJsonObject>
#include <optional>

class BaseImageView;
class QLabel;
class QLineEdit;

// A related invoice line with its tick: fields named by descriptors in either form
// ("fieldId"/"fieldName" or "CODE"/"LABEL") and, when asked, the amount to claim ("报销金额"),
// kept in cents and never above the line's balance.
class RQRelatedInvoiceCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr double kLabelWidth = 100;

    explicit RQRelatedInvoiceCell(QWidget *parent = nullptr);

    void setHeadArray(const QJsonArray &headArray, const QJsonObject &tailDictionary);
    const QJsonObject &tailDictionary() const { return m_tailDictionary; }
    QString fieldName() const { return m_fieldName; }
    QString fieldId() const { return m_fieldId; }
    void setIsShowInvoiceAmount(bool show);
    void setIsSelect(bool selected);
    bool isSelect() const { return m_isSelect; }
    BaseImageView *selectImageView() const { return m_select; }
    QLineEdit *amountField() const { return m_amountField; }
    QList<QLabel *> tailLabels() const { return m_tailLabels; }

    // The amount line's rule: a decimal entry, not negative, at most the balance. Nothing for an
    // entry that is refused (the field then keeps the previous amount).
    static std::optional<QString> acceptedAmount(const QString &entry, const QString &balance);
    // Applies an entry as the amount line does; answers whether it was taken.
    bool changeAmountText(const QString &entry);

    static double cellHeightWithArray(const QJsonArray &headArray, const QJsonObject &info, bool showAmount = false,
                                      double width = 375);

signals:
    void amountChanged(const QJsonObject &row);

protected:
    void layoutSubviews() override;

private:
    QJsonArray m_headArray;
    QJsonObject m_tailDictionary;
    QString m_fieldName = QStringLiteral("fieldName");
    QString m_fieldId = QStringLiteral("fieldId");
    bool m_isShowInvoiceAmount = false;
    bool m_isSelect = false;
    QList<QLabel *> m_headLabels;
    QList<QLabel *> m_tailLabels;
    BaseImageView *m_select = nullptr;
    QLabel *m_amountLabel = nullptr;
    QLineEdit *m_amountField = nullptr;
};
