#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// The row of one payee's bank account: name, code or city, account number, bank or branch and
// account holder. The payee lookups fill its labels.
class RQAccountInfoCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQAccountInfoCell(QWidget *parent = nullptr);

    // The height of a row whose labels hold one line each.
    static constexpr double kRowHeight = 100;
    // A row sized to its content: the bank or branch may wrap onto more lines.
    static double cellHeight(const QString &bankBranch, double width);

    QLabel *cityLabel() const { return m_cityLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *accountLabel() const { return m_accountLabel; }
    QLabel *bankBranchLabel() const { return m_bankBranchLabel; }
    QLabel *accountNameLabel() const { return m_accountNameLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_cityLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_accountLabel = nullptr;
    QLabel *m_bankBranchLabel = nullptr;
    QLabel *m_accountNameLabel = nullptr;
};
