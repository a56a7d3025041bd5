#include "TripAndBillFlowFooterView.h"

#include "BaseEntity.h"
#include "BaseImageView.h"
#include "BaseNavigationController.h"
#include "RQApprovalProcessViewController.h"
#include "RQScreenRegistry.h"
#include "RQColor.h"
#include "RQScreen.h"
#include "RQBillScreenRoute.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "TripAndBillFlowCell.h"

#include <QLabel>
#include <QTimer>

namespace {
double g_flowFooterDelayScale = 1.0;
constexpr int kFlowFooterScrollDelayMs = 500;
} // namespace

TripAndBillFlowFooterView::TripAndBillFlowFooterView(QWidget *parent) : BaseTableViewHeaderFooterView(parent)
{
    setObjectName(QStringLiteral("tripAndBillFlowFooter"));
    m_tableView = new RQTableView(this);
    m_tableView->setObjectName(QStringLiteral("tripAndBillFlowTable"));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setBackgroundColor(RQColor::clearColor());
    setAttribute(Qt::WA_TranslucentBackground);
}

TripAndBillFlowFooterView *TripAndBillFlowFooterView::footerViewWithMode(quint64 mode)
{
    auto *footer = new TripAndBillFlowFooterView();
    footer->setMode(mode);
    return footer;
}

void TripAndBillFlowFooterView::setDelayScale(double scale)
{
    g_flowFooterDelayScale = scale;
}

void TripAndBillFlowFooterView::setDataSource(const TripPlanBottomData &data)
{
    m_dataSource = data;
    updateSectionArray();
    m_tableView->reloadData();
}

void TripAndBillFlowFooterView::addTableCellType(qint64 type)
{
    if (!m_sectionArray.contains(type))
        m_sectionArray.append(type);
}

void TripAndBillFlowFooterView::updateSectionArray()
{
    m_sectionArray.clear();
    if (!m_dataSource)
        return;
    const TripPlanBottomData &data = *m_dataSource;
    if (!data.isLocalData)
        addTableCellType(CellState);
    if ((m_mode == 0 || m_mode == 3)
        && (!data.agent.isEmpty() || (data.finishflag == 1 && data.receiptEntity.isApprover())))
        addTableCellType(CellInput);
    if (data.dataType == 1) {
        const TripPlanBottomData::BillForm &form = data.billFormEntity;
        if ((form.main_redStatus != 0 || form.billredflag) && !form.redbillnumber.isEmpty()
            && !data.receiptEntity.billId.isEmpty())
            addTableCellType(CellHongchong);
        if (form.billredflag)
            addTableCellType(CellVoucher);
    } else if (data.dataType == 0) {
        if ((data.finishflag == 4 || data.finishflag == 5) && !data.itineraryEntity.billId.isEmpty()
            && !data.itineraryEntity.billNo.isEmpty())
            addTableCellType(CellBaoxiao);
    }
}

void TripAndBillFlowFooterView::layoutTripAndBillFlowFooterViewWithDataSource(const TripPlanBottomData &data)
{
    setDataSource(data);
    const int width = int(RQScreen::mainScreenBounds().width());
    int height = 0;
    if (!m_sectionArray.isEmpty()) {
        auto *header = new QWidget();
        header->setFixedSize(width, 15);
        auto *footer = new QWidget();
        footer->setFixedSize(width, 15);
        m_tableView->setTableHeaderView(header);
        m_tableView->setTableFooterView(footer);
        height = int(m_sectionArray.size() * kRowHeight + 30);
    }
    setGeometry(0, 0, width, height);
    m_tableView->setGeometry(0, 0, width, height);
}

void TripAndBillFlowFooterView::resizeEvent(QResizeEvent *event)
{
    BaseTableViewHeaderFooterView::resizeEvent(event);
    m_tableView->setGeometry(rect());
}

qint64 TripAndBillFlowFooterView::cellTypeAtIndexPath(const RQIndexPath &indexPath) const
{
    return indexPath.row >= 0 && indexPath.row < m_sectionArray.size() ? m_sectionArray.at(indexPath.row) : -1;
}

int TripAndBillFlowFooterView::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_sectionArray.size());
}

double TripAndBillFlowFooterView::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return kRowHeight;
}

void TripAndBillFlowFooterView::updateCellShenpiJili(TripAndBillFlowCell *cell) const
{
    if (!cell || !m_dataSource)
        return;
    const TripPlanBottomData &data = *m_dataSource;
    QPalette p = cell->leftLabel()->palette();
    p.setColor(QPalette::WindowText, RQColor::blueFillColor());
    cell->leftLabel()->setPalette(p);
    QString text;
    QString icon = QStringLiteral("invoice_other_icon");
    switch (data.finishflag) {
    case 0:
        text = data.isLocalData ? QStringLiteral("待提交审批") : QStringLiteral("未提交");
        break;
    case 1:
        text = QStringLiteral("审批中");
        icon = QStringLiteral("invoice_wait_icon");
        break;
    case 2:
        if (data.billFormEntity.main_redStatus == 1) {
            text = QStringLiteral("红冲中");
            icon = QStringLiteral("invoice_wait_icon");
        } else {
            text = data.billFormEntity.main_redStatus == 2 ? QStringLiteral("已红冲") : QStringLiteral("审批结束");
            icon = QStringLiteral("invoice_pass_icon");
        }
        break;
    case 3:
        text = data.rejectType == 1   ? QStringLiteral("已撤回待处理")
               : data.rejectType == 2 ? QStringLiteral("已退回待处理")
               : data.rejectType == 3 ? QStringLiteral("已驳回待处理")
                                      : QStringLiteral("待处理");
        break;
    default: {
        const QStringList pair = BaseEntity::billStatusNameAndImageNameWithFinishFlag(data.finishflag, data.isLocalData);
        text = pair.value(0);
        icon = pair.value(1);
        break;
    }
    }
    cell->leftLabel()->setText(text);
    cell->rightImageView()->setVisible(!icon.isEmpty());
    if (!icon.isEmpty())
        cell->rightImageView()->setImageName(icon);
}

BaseTableViewCell *TripAndBillFlowFooterView::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const qint64 type = cellTypeAtIndexPath(indexPath);
    if (type < 0 || !m_dataSource)
        return nullptr;
    if (type == CellState) {
        auto *cell = new TripAndBillFlowCell(QStringLiteral("LabelImage"));
        updateCellShenpiJili(cell);
        return cell;
    }
    if (type == CellInput) {
        auto *cell = new TripAndBillFlowCell(QStringLiteral("LabelTextFiled"));
        connect(cell->middleTextField(), &RQTextField::editingDidBegin, this, [this] { textFieldDidBegin(); });
        connect(cell->middleTextField(), &QLineEdit::textChanged, this, [this](const QString &text) { textFieldDidChange(text); });
        return cell;
    }
    auto *cell = new TripAndBillFlowCell(QStringLiteral("LabelLabelImage"));
    if (type == CellBaoxiao) {
        cell->leftLabel()->setText(QStringLiteral("报销单号"));
        cell->middleLabel()->setText(m_dataSource->itineraryEntity.billNo);
    } else if (type == CellHongchong) {
        cell->leftLabel()->setText(QStringLiteral("关联单据号"));
        cell->middleLabel()->setText(m_dataSource->billFormEntity.redbillnumber);
    } else {
        cell->leftLabel()->setText(QStringLiteral("凭证日期"));
        const QString date = m_dataSource->billFormEntity.voucherDate;
        cell->middleLabel()->setText(date.isEmpty() ? QStringLiteral("默认") : date);
    }
    return cell;
}

void TripAndBillFlowFooterView::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    switch (cellTypeAtIndexPath(indexPath)) {
    case CellState:
        pressLookApprovalingButton();
        break;
    case CellBaoxiao:
        pressBaoxiaoDanhaoButton();
        break;
    case CellHongchong:
        pressHongchongDanhaoButton();
        break;
    default:
        break;
    }
}

void TripAndBillFlowFooterView::textFieldDidBegin()
{
    QPointer<TripAndBillFlowFooterView> self(this);
    QTimer::singleShot(int(kFlowFooterScrollDelayMs * g_flowFooterDelayScale), this, [self] {
        if (!self)
            return;
        // The nearest list holding the footer glides so the input row shows above the keyboard.
        for (QWidget *up = self->parentWidget(); up; up = up->parentWidget()) {
            if (auto *table = qobject_cast<RQTableView *>(up)) {
                const int offset = table->contentHeight() - table->height();
                if (offset > 0)
                    table->setContentOffsetY(offset, true);
                break;
            }
        }
    });
}

void TripAndBillFlowFooterView::textFieldDidChange(const QString &text)
{
    if (m_textDidChangeBlock)
        m_textDidChangeBlock(text);
}

void TripAndBillFlowFooterView::pressLookApprovalingButton()
{
    BaseViewController::resignViewFirstResponder();
    // The history is opened without a main id, as the footer has none to give.
    RQScreenRegistry::pushScreen(m_navigationController, RQApprovalProcessViewController::kScreenName);
}

void TripAndBillFlowFooterView::pressBaoxiaoDanhaoButton()
{
    if (!m_dataSource)
        return;
    BaseViewController::resignViewFirstResponder();
    RQBillScreenRoute::pushToInvoiceEntity(m_navigationController, m_dataSource->itineraryEntity.billId,
                                           m_dataSource->itineraryEntity.billNo);
}

void TripAndBillFlowFooterView::pressHongchongDanhaoButton()
{
    if (!m_dataSource)
        return;
    BaseViewController::resignViewFirstResponder();
    RQBillScreenRoute::pushToInvoiceEntity(m_navigationController, m_dataSource->receiptEntity.billId,
                                           m_dataSource->billFormEntity.redbillnumber);
}

#include "moc_TripAndBillFlowFooterView.cpp"
