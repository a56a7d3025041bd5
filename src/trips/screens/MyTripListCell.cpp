#include "MyTripListCell.h"

#include "BaseImageView.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQImagesLayoutView.h"
#include "RQLabelLayoutView.h"
#include "UserInfo.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

QList<RQBaseButton *> deleteButtonOf(const MyTripEntity &entity)
{
    if (!entity.itineraryEntity.isLocalData)
        return {};
    return {SWButton::buttonWithTitle(QStringLiteral("删除"), QColor(251, 70, 76), 2)};
}

QLabel *rowLabel(QWidget *parent, const QString &name, int size, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(RQFont::systemFontOfSize(size));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

bool isTrueText(const QString &flag)
{
    return flag == QLatin1String("1") || flag.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
           || flag.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

} // namespace

double MyTripListCell::cellHeightWithDataSource(const MyTripEntity &entity)
{
    return entity.itineraryEntity.isDelegateTask() ? 110 : 90;
}

MyTripListCell::MyTripListCell(RQTableView *tableView, const MyTripEntity &entity, bool isSelectedMode, bool selected,
                               bool showKinds)
    : SWTableViewCell(QStringLiteral("MyTripListCell"), tableView, {}, deleteButtonOf(entity)), m_entity(entity), m_selected(selected)
{
    setSelectionStyle(SelectionStyleNone);
    QWidget *content = scrollViewContentView();
    const ItineraryEntity &plan = m_entity.itineraryEntity;
    m_titleTimeLabel = rowLabel(content, QStringLiteral("tripListWeekday"), 14, QColor(0x20, 0x20, 0x20));
    m_weekButton = new QPushButton(content);
    m_weekButton->setObjectName(QStringLiteral("tripListBeginDate"));
    m_weekButton->setFlat(true);
    m_weekButton->setStyleSheet(QStringLiteral("QPushButton { color: #FF9A14; border: none; text-align: left; }"
                                               "QPushButton:disabled { color: #999999; }"));
    m_travelEndTimeLabel = rowLabel(content, QStringLiteral("tripListEndDate"), 14, QColor(0x99, 0x99, 0x99));
    m_travelReasonLabel = rowLabel(content, QStringLiteral("tripListReason"), 15, QColor(0x20, 0x20, 0x20));
    m_companyLabel = rowLabel(content, QStringLiteral("tripListCompany"), 12, QColor(0x99, 0x99, 0x99));
    m_travelStatusLabel = rowLabel(content, QStringLiteral("tripListStatus"), 13, QColor(0xFF, 0x9A, 0x14));
    m_localImageView = new BaseImageView(content);
    m_localImageView->setObjectName(QStringLiteral("tripListLocalMark"));
    m_localImageView->setImageName(QStringLiteral("tripListLocal"));
    m_shareImageView = new BaseImageView(content);
    m_shareImageView->setObjectName(QStringLiteral("tripListShareMark"));
    m_shareImageView->setImageName(QStringLiteral("shareTrip"));
    m_kinds = new RQImagesLayoutView(content);
    m_kinds->setObjectName(QStringLiteral("tripListKinds"));
    m_kinds->setLayoutDirection(RQImagesLayoutView::FromRight);
    m_layoutLabel = new RQLabelLayoutView(content);
    m_selectedButton = new QPushButton(content);
    m_selectedButton->setObjectName(QStringLiteral("tripListSelectButton"));
    m_selectedButton->setCheckable(true);
    m_selectedButton->setFlat(true);
    // The picture keeps 15 points clear at the button's right.
    m_selectedButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding-right: 15px; }"));
    QIcon selectIcon;
    selectIcon.addPixmap(RQImage::pixmapNamed(QStringLiteral("tripListSelect_normal")), QIcon::Normal, QIcon::Off);
    selectIcon.addPixmap(RQImage::pixmapNamed(QStringLiteral("tripListSelect_selected")), QIcon::Normal, QIcon::On);
    m_selectedButton->setIcon(selectIcon);
    m_selectedButton->setIconSize(QSize(22, 22));
    // The mark shows what the chooser took, not the tap: a refused plan stays unticked, and an
    // accepted one is ticked when the list redraws.
    connect(m_selectedButton, &QPushButton::clicked, this, [this] {
        m_selectedButton->setChecked(m_selected);
        emit didPressSelectedButton(this);
    });

    const RQDate begin = plan.beginDate();
    m_titleTimeLabel->setText(begin.weekday2());
    m_weekButton->setText(begin.dateStringWithDateFormat(QStringLiteral("yyyy.MM.dd")));
    m_weekButton->setEnabled(plan.finishflag >= 0 && plan.finishflag <= 3);
    m_travelEndTimeLabel->setText(plan.endDate().dateStringWithDateFormat(QStringLiteral("yyyy.MM.dd")));
    m_travelReasonLabel->setText(plan.memo);
    const std::optional<UserInfo> user = UserInfo::userInfo();
    m_companyLabel->setText(plan.companyname.isEmpty() && user ? user->corpname : plan.companyname);
    m_travelStatusLabel->setText(plan.billStatusName());
    m_travelStatusLabel->setVisible(!isSelectedMode);
    m_localImageView->setVisible(plan.isLocalData && !plan.isProccessing);
    m_selectedButton->setVisible(isSelectedMode);
    m_selectedButton->setChecked(selected);
    // A colleague's plan that the user travels in.
    m_shareImageView->setVisible(!plan.isLocalData && isTrueText(plan.shareflag));
    if (showKinds) {
        m_kindIcons = m_entity.tripImageArray();
        m_kinds->setImageNames(m_kindIcons);
    }
    const int delegation = plan.delegateTaskType();
    m_layoutLabel->setVisible(delegation == 1 || delegation == 2);
    if (delegation == 1 || delegation == 2)
        m_layoutLabel->setTextArray({delegation == 1 ? QStringLiteral("代办") : QStringLiteral("委托")});
    setRowHeight(cellHeightWithDataSource(m_entity));
    layoutSubviews();
}

void MyTripListCell::layoutSubviews()
{
    SWTableViewCell::layoutSubviews();
    if (!m_titleTimeLabel)
        return;
    const int width = this->width() > 0 ? this->width() : 375;
    m_weekButton->setGeometry(15, 8, 90, 22);
    m_titleTimeLabel->setGeometry(105, 8, 70, 22);
    m_travelEndTimeLabel->setGeometry(175, 8, 120, 22);
    m_travelReasonLabel->setGeometry(15, 34, width - 120, 22);
    m_companyLabel->setGeometry(15, 60, width - 120, 18);
    m_travelStatusLabel->setGeometry(width - 95, 8, 80, 22);
    m_travelStatusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_localImageView->setGeometry(width - 15 - 42, 36, 42, 18);
    m_shareImageView->setGeometry(width - 15 - 18, 38, 18, 18);
    m_kinds->setGeometry(width - 130, 60, 115, 18);
    m_selectedButton->setGeometry(width - 70, 8, 55, 28);
    m_layoutLabel->setGeometry(15, 84, 60, 20);
}

#include "moc_MyTripListCell.cpp"
