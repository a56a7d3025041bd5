#pragma once

#include "BaseTableViewCell.h"
#include "RQMoney.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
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
    static constexpr double kLabelWidth = 90;

    explicit RQRelatedInvoiceCell(QWidget *parent = nullptr);

    void setHeadArray(const QJsonArray &headArray, const QJsonObject &tailDictionary);
    const QJsonObject &tailDictionary() const { return m_tailDictionary; }
    QString fieldName() const { return m_fieldName; }
    QString fieldId() const { return m_fieldId; }
    // The descriptor forms taken: the key naming the row's key, to the key naming the label.
    const QMap<QString, QString> &mapping() const { return m_mapping; }
    // Colours of the field labels and of their values (grey unless the screen sets them).
    QColor headLabelColor() const { return m_headLabelColor; }
    void setHeadLabelColor(const QColor &color);
    QColor tailLabelColor() const { return m_tailLabelColor; }
    void setTailLabelColor(const QColor &color);
    void setIsShowInvoiceAmount(bool show);
    void setIsSelect(bool selected);
    // As a section head: the arrow in the tick's place, down when open, right when closed.
    void updateUIWithOpen(bool open);
    bool isSelect() const { return m_isSelect; }
    BaseImageView *selectImageView() const { return m_select; }
    QLineEdit *amountField() const { return m_amountField; }
    QList<QLabel *> headLabels() const { return m_headLabels; }
    QList<QLabel *> tailLabels() const { return m_tailLabels; }

    // The amount line's rule: a decimal entry, not negative, at most the balance. Nothing for an
    // entry that is refused (the field then keeps the previous amount).
    static std::optional<QString> acceptedAmount(const QString &entry, const QString &balance);
    // Applies an entry as the amount line does; answers whether it was taken.
    bool changeAmountText(const QString &entry);

    // 10 points plus each field line (a descriptor with "LABEL" read through "LABEL" and "CODE",
    // any other through "fieldName" and "fieldId"), plus the amount line when it is shown.
    static double cellHeightWithArray(const QJsonArray &headArray, const QJsonObject &info, bool showAmount = false,
                                      double width = 375);

signals:
    void amountChanged(const QJsonObject &row);

protected:
    void layoutSubviews() override;

private:
    void applyLabelColors();

    QJsonArray m_headArray;
    QJsonObject m_tailDictionary;
    QString m_fieldName = QStringLiteral("fieldName");
    QString m_fieldId = QStringLiteral("fieldId");
    QMap<QString, QString> m_mapping{{QStringLiteral("fieldId"), QStringLiteral("fieldName")},
                                     {QStringLiteral("CODE"), QStringLiteral("LABEL")}};
    QColor m_headLabelColor;
    QColor m_tailLabelColor;
    bool m_isShowInvoiceAmount = false;
    bool m_isSelect = false;
    QList<QLabel *> m_headLabels;
    QList<QLabel *> m_tailLabels;
    BaseImageView *m_select = nullptr;
    QLabel *m_amountLabel = nullptr;
    QLineEdit *m_amountField = nullptr;
};
