#include "RQDDCarViewController.h"

#include "PlaceholderTextView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQTableView.h"
#include "UserInfo.h"

#include <QLabel>

RQDDCarViewController::RQDDCarViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("fastCarForm"));
}

void RQDDCarViewController::setEntity(const RQDDEntity &entity)
{
    m_entity = entity;
    m_hasEntity = true;
}

void RQDDCarViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("快车叫车"));
    setResignFirstResponderWhenTap(true);
    if (!m_hasEntity) {
        if (const auto user = UserInfo::userInfo()) {
            m_entity.proposer = user->name;
            m_entity.passenger = user->name;
            m_entity.passengerPhone = user->empMobileNo;
        }
        m_entity.departureTime = QStringLiteral("即刻出发");
        m_hasEntity = true;
    }
    // Calling a car is not offered: the button is there, and does nothing.
    setBottomViewButtonWithTitle(QStringLiteral("确定"), this, [this] { confirmClick(); }, QString());
    tableView()->reloadData();
}

QString RQDDCarViewController::rowTitle(int row)
{
    static const char *const titles[] = {"申请人", "乘车人", "时间", "出发地", "目的地", "预估价格", "备注"};
    return row >= 0 && row < kRowCount ? QString::fromUtf8(titles[row]) : QString();
}

QString RQDDCarViewController::rowContent(int row) const
{
    switch (row) {
    case 0:
        return m_entity.proposer;
    case 1:
        return m_entity.passenger;
    case 2:
        return m_entity.departureTime.isEmpty() ? QStringLiteral("即刻出发") : m_entity.departureTime;
    case 3:
        return m_entity.fromAddr.isEmpty() ? QStringLiteral("选择出发地点") : m_entity.fromAddr;
    case 4:
        return m_entity.toAddr.isEmpty() ? QStringLiteral("选择目的地点") : m_entity.toAddr;
    case 5:
        return QStringLiteral("¥20");
    default:
        return QString();
    }
}

int RQDDCarViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return kRowCount;
}

double RQDDCarViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    return indexPath.row == kRemarkRow ? 100 : 50;
}

BaseTableViewCell *RQDDCarViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new BaseTableViewCell();
    cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
    if (indexPath.row == kRemarkRow) {
        // The remark lives with its row; what was typed is kept in the order.
        auto *remark = new PlaceholderTextView(cell);
        remark->setObjectName(QStringLiteral("fastCarRemark"));
        remark->setPlaceholder(QStringLiteral("请填写出差事由"));
        remark->setMaxLength(100);
        remark->setShowWordCountLabel(true);
        remark->setText(m_entity.memo);
        remark->setGeometry(10, 5, 355, 90);
        connect(remark, &QPlainTextEdit::textChanged, this, [this, remark] { m_entity.memo = remark->text(); });
        m_remarkView = remark;
        return cell;
    }
    cell->textLabel()->setText(rowTitle(indexPath.row));
    cell->detailTextLabel()->setText(rowContent(indexPath.row));
    return cell;
}

#include "moc_RQDDCarViewController.cpp"
