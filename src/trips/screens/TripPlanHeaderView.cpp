#include "TripPlanHeaderView.h"

#include "LayoutLeftRightLabelView.h"
#include "RQAttributedString.h"
#include "RQColor.h"
#include "RQColumnInfo.h"
#include "RQFont.h"
#include "RQNumber.h"
#include "RQScreen.h"
#include "UserInfo.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

TripPlanHeaderView::TripPlanHeaderView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("tripPlanHeaderView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(palette);
    const int width = int(RQScreen::mainScreenBounds().width());
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("tripHeaderName"));
    m_nameLabel->setFont(RQFont::systemFontOfSize(17));
    m_nameLabel->setGeometry(15, 12, 120, 24);
    m_orderIDLabel = new QLabel(this);
    m_orderIDLabel->setObjectName(QStringLiteral("tripHeaderBillNumber"));
    m_orderIDLabel->setFont(RQFont::systemFontOfSize(14));
    QPalette orange = m_orderIDLabel->palette();
    orange.setColor(QPalette::WindowText, RQColor::importantOrangeColor());
    m_orderIDLabel->setPalette(orange);
    m_orderIDLabel->setGeometry(140, 12, width - 250, 24);
    m_editButton = new QPushButton(QStringLiteral("编辑"), this);
    m_editButton->setObjectName(QStringLiteral("tripHeaderEditButton"));
    m_editButton->setGeometry(width - 60, 8, 50, 30);
    m_budgeButton = new QPushButton(QStringLiteral("预算"), this);
    m_budgeButton->setObjectName(QStringLiteral("tripHeaderBudgetButton"));
    m_budgeButton->setGeometry(width - 115, 8, 50, 30);
    m_labelView = new LayoutLeftRightLabelView(this);
    m_labelView->setObjectName(QStringLiteral("tripHeaderRows"));
    m_showDetailButton = new QPushButton(QStringLiteral("详情"), this);
    m_showDetailButton->setObjectName(QStringLiteral("tripHeaderShowDetail"));
    m_showDetailButton->setCheckable(true);
    connect(m_showDetailButton, &QPushButton::clicked, this, [this] { pressShowDetailButton(); });
    resize(width, kMinimumHeight);
}

QString TripPlanHeaderView::amountText(const ItineraryEntity &plan)
{
    QString text = QStringLiteral("¥ ") + RQNumber::currencyFormatterToDouble(plan.totalMoney);
    if (plan.isOverBudge())
        text += QStringLiteral("   已超预算");
    return text;
}

void TripPlanHeaderView::setDataSource(const ItineraryEntity &plan)
{
    m_dataSource = plan;
    m_dataSource.calculateTotalMoney();
    updateLabelViewWithEntity(m_dataSource);
}

bool TripPlanHeaderView::isShowDetailText() const
{
    return m_showDetailButton->isChecked();
}

void TripPlanHeaderView::pressShowDetailButton()
{
    updateLabelViewWithEntity(m_dataSource);
    emit heightChanged();
}

void TripPlanHeaderView::updateLabelViewWithEntity(ItineraryEntity &plan)
{
    const int width = int(RQScreen::mainScreenBounds().width());
    m_nameLabel->setText(plan.reqUser.isEmpty() ? plan.uname : plan.reqUser);
    m_orderIDLabel->setText(plan.isLocalData ? QString() : plan.billnumber);
    m_budgeButton->setVisible(plan.isShowBudge());
    // The number takes the room between the name and the buttons (the edit button's place is
    // kept, the screen shows it later); a number too long for it ends in an ellipsis.
    const int nameRight = 15 + std::min(m_nameLabel->fontMetrics().horizontalAdvance(m_nameLabel->text()) + 1, 120);
    const int buttonsLeft = (m_budgeButton->isVisibleTo(this) ? m_budgeButton->x() : m_editButton->x()) - 8;
    m_orderIDLabel->setGeometry(nameRight + 10, 12, std::max(0, buttonsLeft - nameRight - 10), 24);

    const bool details = isShowDetailText();
    m_labelView->removeLeftViewsAndRightViews();
    const QFont font = RQFont::systemLightFontOfSize(15);
    m_labelView->setLeftTextFont(font);
    m_labelView->setRightTextFont(font);
    m_labelView->leftViewOriginX = 0;
    m_labelView->leftViewWidth = 80;
    m_labelView->leftDispersionAlign = false;
    m_labelView->rightViewOriginX = 100;
    m_labelView->rightViewRightMargin = 5;
    m_labelView->verticalSpacing = 5;
    m_labelView->isHiddenCurrentViewWhenRightViewNoText = true;

    // Rows take their widths from the view as they are added.
    m_labelView->setGeometry(15, 44, width - 30, 10);
    m_labelView->addLeftLabelText(QStringLiteral("行程期间"), plan.beginEndDateUI());
    if (details) {
        if (const std::optional<RQDate> advance = plan.minDelayDate())
            m_labelView->addLeftLabelText(QStringLiteral("提前时间"), advance->dateStringWithDateFormat(QStringLiteral("yyyy.MM.dd")));
        if (const std::optional<RQDate> delay = plan.maxDelayDate())
            m_labelView->addLeftLabelText(QStringLiteral("延期时间"), delay->dateStringWithDateFormat(QStringLiteral("yyyy.MM.dd")));
        if (UserInfo::isMultiDepartment())
            m_labelView->addLeftLabelText(QStringLiteral("申请部门"), plan.deptname);
    }
    QString memo = plan.memo;
    while (memo.endsWith(QLatin1Char('\n')) || memo.endsWith(QLatin1Char('\r')))
        memo.chop(1);
    m_labelView->addLeftLabelText(QStringLiteral("出差事由"), memo);
    if (details && plan.billSingleArea) {
        for (const RQColumnInfoRef &column : plan.billSingleArea->areaArray()) {
            if (column)
                m_labelView->addLeftLabelText(column->fieldName, column->showContent());
        }
    }
    // The amount in the rows' font, red over budget and orange otherwise, with the over-budget
    // words smaller.
    const bool over = plan.isOverBudge();
    m_labelView->addLeftLabelAttributedText(
        QStringLiteral("申请金额"),
        RQAttributedString::attributedStringWithHighlightText(amountText(plan), QStringLiteral("已超预算"),
                                                              RQFont::systemFontOfSize(12), RQColor::redTextColor(), font,
                                                              over ? RQColor::redTextColor() : RQColor::importantOrangeColor()));
    m_labelView->setGeometry(15, 44, width - 30, 10);
    m_labelView->setNeedsLayoutUI(true);
    const int rowsHeight = m_labelView->height();
    m_showDetailButton->setGeometry(width - 60, 44 + rowsHeight, 50, 22);
    const int height = std::max(kMinimumHeight, rowsHeight + 70);
    setFixedSize(width, height);
}

QList<std::pair<QString, QString>> TripPlanHeaderView::rows() const
{
    QList<std::pair<QString, QString>> rows;
    const QList<QWidget *> lefts = m_labelView->leftViews();
    const QList<QWidget *> rights = m_labelView->rightViews();
    for (qsizetype i = 0; i < lefts.size() && i < rights.size(); ++i) {
        if (lefts.at(i)->isHidden())
            continue;
        auto text = [](QWidget *view) {
            if (auto *label = qobject_cast<QLabel *>(view))
                return label->property("tvxPlainText").isValid() ? label->property("tvxPlainText").toString() : label->text();
            if (auto *button = qobject_cast<QAbstractButton *>(view))
                return button->text();
            return view->property("text").toString();
        };
        rows.append({text(lefts.at(i)), text(rights.at(i))});
    }
    return rows;
}

#include "moc_TripPlanHeaderView.cpp"
