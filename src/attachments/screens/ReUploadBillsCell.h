#pragma once

#include "AttachUploadInformation.h"
#include "CommonTableViewCell.h"

#include <QLabel>
#include <QPointer>

// One bill with kept uploads: who, what kind, the bill number, the date, the memo and how many
// of its pictures are waiting.
class ReUploadBillsCell : public CommonTableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("reUploadBillsCellIdentifier");

    explicit ReUploadBillsCell(QWidget *parent = nullptr);

    const AttachUploadInformation &info() const { return m_info; }
    void setInfo(const AttachUploadInformation &info);
    // What the count line says, without its colours.
    QString countText() const;
    // The name of a one-letter bill kind.
    static QString typeNameWithKey(const QString &key);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *typeLabel() const { return m_typeLabel; }
    QLabel *billNumberLabel() const { return m_billNumberLabel; }
    QLabel *numberLabel() const { return m_numberLabel; }
    QLabel *timeLabel() const { return m_timeLabel; }
    QLabel *memoLabel() const { return m_memoLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *makeLabel(const char *name, double fontSize);

    AttachUploadInformation m_info;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_typeLabel;
    QPointer<QLabel> m_billNumberPlaceholderLabel;
    QPointer<QLabel> m_billNumberLabel;
    QPointer<QLabel> m_numberLabel;
    QPointer<QLabel> m_timeLabel;
    QPointer<QLabel> m_memoPlaceholderLabel;
    QPointer<QLabel> m_memoLabel;
};
