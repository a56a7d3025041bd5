#include "TripPlanBaseCell.h"

#include "BaseImageView.h"
#include "RQFont.h"
#include "RQImagesLayoutView.h"
#include "RQLabelLayoutView.h"
#include "RQStringSize.h"
#include "RQTableView.h"
#include "SeparatorLineView.h"
#include "TripPlanCarCell.h"
#include "TripPlanHotelCell.h"
#include "TripPlanOtherCell.h"
#include "TripPlanPlainCell.h"
#include "TripPlanTrainCell.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {
const QColor kOrangeButton(251, 154, 46);
const QColor kRedButton(251, 70, 76);
constexpr int kMarkStripHeight = 20;

// A mark tag's height as the strip makes it: its text's height and a point of border each side.
int markTagHeight()
{
    return int(std::ceil(RQStringSize::heightWithFont(QStringLiteral("超"), RQFont::systemFontOfSize(11), RQStringSize::kUnlimited) + 2));
}
} // namespace

TripPlanBaseCell::TripPlanBaseCell(const QString &reuseIdentifier, RQTableView *tableView, const QList<RQBaseButton *> &buttons)
    : SWTableViewCell(reuseIdentifier, tableView, {}, buttons)
{
    setSelectionStyle(SelectionStyleNone);
    initViews();
}

QString TripPlanBaseCell::cellIdentifyWithTripType(quint32 type)
{
    switch (type) {
    case 1:
        return QStringLiteral("TripPlanPlainCell");
    case 2:
        return QStringLiteral("TripPlanTrainCell");
    case 4:
        return QStringLiteral("TripPlanHotelCell");
    case 8:
        return QStringLiteral("TripPlanCarCell");
    case 16:
        return QStringLiteral("TripPlanOtherCell");
    default:
        return QString();
    }
}

double TripPlanBaseCell::cellHeightWithDataSource(const BaseTripEntity &node)
{
    if (!node.isOverrankFlag() && !node.isDelayFlag() && !node.isBudanFlag())
        return 70;
    const int lines = node.tripType() == 1 ? TripPlanPlainCell::kLineCount : node.tripType() == 2 ? TripPlanRouteCell::kLineCount : 0;
    if (lines == 0)
        return 80;
    // The route's lines stand above the marks, which stand whole inside the row.
    const int needed = TripPlanRouteCell::kLinesMargin + TripPlanRouteCell::lineBlockHeight(lines) + TripPlanRouteCell::kLinesMargin
                       + markStripHeight();
    return std::max(80, needed);
}

int TripPlanBaseCell::markStripHeight()
{
    return std::max(kMarkStripHeight, markTagHeight());
}

int TripPlanBaseCell::markTagTop(int rowHeight)
{
    const int strip = markStripHeight();
    return rowHeight - strip + int(std::lround((strip - markTagHeight()) / 2.0));
}

QStringList TripPlanBaseCell::displayOverTextWithDataSource(const BaseTripEntity &node)
{
    QStringList marks;
    if (node.isOverrankFlag())
        marks << QStringLiteral("超");
    if (node.isDelayFlag())
        marks << QStringLiteral("延");
    if (node.isBudanFlag())
        marks << QStringLiteral("补");
    return marks;
}

QList<RQBaseButton *> TripPlanBaseCell::rightButtons(const BaseTripEntity &node, bool needDeleteButton, bool needEditButton,
                                                     bool needMergeButton, bool needCancelGaiqian)
{
    QList<RQBaseButton *> buttons;
    if (needMergeButton)
        buttons << SWButton::buttonWithTitle(QStringLiteral("转移"), kOrangeButton, TagMove);
    if (needEditButton)
        buttons << SWButton::buttonWithTitle(QStringLiteral("编辑"), kOrangeButton, TagEdit);
    if (needDeleteButton)
        buttons << SWButton::buttonWithTitle(node.isLocalData ? QStringLiteral("删除") : QStringLiteral("取消"), kRedButton,
                                             TagDelete);
    if (needCancelGaiqian)
        buttons << SWButton::buttonWithTitle(QStringLiteral("取消"), kRedButton, TagCancelGaiqian);
    return buttons;
}

TripPlanBaseCell *TripPlanBaseCell::xibViewWithDataSource(const BaseTripEntity &node, const ItineraryEntity &plan,
                                                          RQTableView *tableView, bool needDeleteButton, bool needEditButton,
                                                          bool needMergeButton, bool needCancelGaiqian)
{
    const quint32 type = node.tripType();
    if (cellIdentifyWithTripType(type).isEmpty())
        return nullptr;
    if (tableView)
        tableView->setRowHeight(cellHeightWithDataSource(node));
    const QList<RQBaseButton *> buttons = rightButtons(node, needDeleteButton, needEditButton, needMergeButton, needCancelGaiqian);
    TripPlanBaseCell *cell = nullptr;
    switch (type) {
    case 1:
        cell = new TripPlanPlainCell(tableView, buttons);
        break;
    case 2:
        cell = new TripPlanTrainCell(tableView, buttons);
        break;
    case 4:
        cell = new TripPlanHotelCell(tableView, buttons);
        break;
    case 8:
        cell = new TripPlanCarCell(tableView, buttons);
        break;
    default:
        cell = new TripPlanOtherCell(tableView, buttons);
        break;
    }
    cell->setItineraryEntity(plan);
    cell->setDataSource(node);
    return cell;
}

QLabel *TripPlanBaseCell::makeLabel(const QString &name, int pointSize, const QColor &color)
{
    auto *label = new QLabel(scrollViewContentView());
    label->setObjectName(name);
    label->setFont(RQFont::systemFontOfSize(pointSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

void TripPlanBaseCell::initViews()
{
    QWidget *content = scrollViewContentView();
    m_logoImageView = new BaseImageView(content);
    m_logoImageView->setObjectName(QStringLiteral("tripNodeLogo"));
    m_warnImageView = new QLabel(content);
    m_warnImageView->setObjectName(QStringLiteral("tripNodeWarn"));
    m_tagStrip = new RQImagesLayoutView(content);
    m_tagStrip->setObjectName(QStringLiteral("tripNodeTags"));
    m_overLabel = new RQLabelLayoutView(content);
    m_overLabel->setObjectName(QStringLiteral("tripNodeMarks"));
    m_separatorLineView = new SeparatorLineView(content);
    m_statusLabel = makeLabel(QStringLiteral("tripNodeStatus"), 13, QColor(0xFF, 0x9A, 0x14));
}

void TripPlanBaseCell::setLogo(const QString &name)
{
    m_logoImageView->setImageName(m_dataSource && m_dataSource->isCancelUseFlagType() ? name + QStringLiteral("_gray") : name);
}

void TripPlanBaseCell::setStatusText(const QString &text, bool cancelled)
{
    m_statusLabel->setText(text);
    QPalette palette = m_statusLabel->palette();
    palette.setColor(QPalette::WindowText, cancelled ? QColor(0x99, 0x99, 0x99) : QColor(0xFF, 0x9A, 0x14));
    m_statusLabel->setPalette(palette);
    m_statusLabel->adjustSize();
}

QStringList TripPlanBaseCell::displayOverText() const
{
    return m_dataSource ? displayOverTextWithDataSource(*m_dataSource) : QStringList();
}

void TripPlanBaseCell::setDataSource(const BaseTripEntity &node)
{
    m_dataSource.reset(node.clone());
    m_logoImageView->setImageName(QString());
    m_tagImageNames.clear();
    if (node.isShareNode())
        m_tagImageNames << QStringLiteral("shareTrip");
    if (node.isMoveNodeFlag())
        m_tagImageNames << QStringLiteral("moveNode");
    if (node.isKefuGaidanFlag())
        m_tagImageNames << QStringLiteral("kefugaidan");
    m_warnImageView->clear();
    m_tagStrip->setImageNames(m_tagImageNames);
    const QStringList marks = displayOverText();
    if (!marks.isEmpty()) {
        // The colour is chosen first: it styles only the tags made after it.
        m_overLabel->setEnabled(!node.isCancelUseFlagType());
        m_overLabel->setTextArray(marks);
    }
    m_overLabel->setVisible(!marks.isEmpty());
    setStatusText(node.statusNameDescription(), node.isCancelStatus());
    layoutSubviews();
}

void TripPlanBaseCell::layoutSubviews()
{
    SWTableViewCell::layoutSubviews();
    if (!m_logoImageView)
        return;
    const int width = this->width() > 0 ? this->width() : 375;
    const int height = int(rowHeight());
    m_logoImageView->setGeometry(15, (height - 45) / 2, 45, 45);
    m_warnImageView->setGeometry(15 + 45 + 5, (height - 21) / 2, 6, 21);
    m_tagStrip->setGeometry(0, 0, 80, 18);
    // The strip ends at the row's bottom rather than past it, so its tags show whole.
    const int strip = markStripHeight();
    m_overLabel->setGeometry(75, height - strip, 100, strip);
    m_separatorLineView->setGeometry(15, height - 1, width - 30, 1);
    layoutNodeViews(width, height);
}

#include "moc_TripPlanBaseCell.cpp"
