#include "FlightFilterView.h"

#include "RQImageLoader.h"
#include "RQColor.h"
#include "RQFilterCheckDelegate.h"
#include "RQFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FlightFilterView::FlightFilterView(QWidget *parent) : PresentView(parent)
{
    setObjectName(QStringLiteral("FlightFilterView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    resize(width(), 360);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QHBoxLayout();
    bar->setContentsMargins(10, 6, 10, 6);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("filterCancelButton"));
    m_clearFilterBtn = new QPushButton(QStringLiteral("清空筛选"), this);
    m_clearFilterBtn->setObjectName(QStringLiteral("clearFilterBtn"));
    m_clearFilterBtn->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid rgb(0, 122, 255); border-radius: 5px; color: rgb(0, 122, 255); padding: 4px 10px; }"));
    m_confirmButton = new QPushButton(QStringLiteral("确定"), this);
    m_confirmButton->setObjectName(QStringLiteral("filterConfirmButton"));
    bar->addWidget(cancel);
    bar->addStretch(1);
    bar->addWidget(m_clearFilterBtn);
    bar->addStretch(1);
    bar->addWidget(m_confirmButton);
    column->addLayout(bar);

    auto *direct = new QWidget(this);
    direct->setObjectName(QStringLiteral("directionBgView"));
    auto *directRow = new QHBoxLayout(direct);
    directRow->setContentsMargins(15, 0, 15, 0);
    direct->setAutoFillBackground(true);
    auto *directTitle = new QLabel(QStringLiteral("仅看直飞"), direct);
    directTitle->setFont(RQFont::UIFontSizeOften1());
    m_directionFlightSwitch = new RQSwitchControl(direct);
    m_directionFlightSwitch->setObjectName(QStringLiteral("directionFlightSwitch"));
    m_directionFlightSwitch->setFixedSize(m_directionFlightSwitch->sizeHint());
    directRow->addWidget(directTitle, 1);
    directRow->addWidget(m_directionFlightSwitch);
    direct->setFixedHeight(0);
    column->addWidget(direct);

    auto *lists = new QHBoxLayout();
    lists->setSpacing(0);
    m_leftTableView = new QListWidget(this);
    m_leftTableView->setObjectName(QStringLiteral("filterLeftList"));
    m_leftTableView->addItems({QStringLiteral("起飞时段"), QStringLiteral("起飞机场"), QStringLiteral("降落机场"), QStringLiteral("航空公司")});
    m_leftTableView->setFixedWidth(110);
    // Criteria rows of 44 points, option rows of 35, as flat phone lists.
    m_leftTableView->setFrameShape(QFrame::NoFrame);
    m_leftTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_leftTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_leftTableView->setStyleSheet(QStringLiteral("QListWidget { background: %1; border: none; outline: none; }"
                                                  "QListWidget::item { height: 44px; background: %2; color: %3; border: none; }"
                                                  "QListWidget::item:selected { background: white; color: %4; }")
                                       .arg(RQColor::weakWeakColor().name(), RQColor::weakMiddlingColor().name(),
                                            RQColor::ordinaryDeepColor().name(), RQColor::importantBlackColor().name()));
    m_leftTableView->setFont(RQFont::UIFontSizeOften1());
    for (int row = 0; row < m_leftTableView->count(); ++row) {
        m_leftTableView->item(row)->setTextAlignment(Qt::AlignCenter);
        m_leftTableView->item(row)->setSizeHint(QSize(110, 44));
    }
    m_rightTableView = new QListWidget(this);
    m_rightTableView->setObjectName(QStringLiteral("filterRightList"));
    m_rightTableView->setIconSize(QSize(20, 20));
    m_rightTableView->setItemDelegate(new RQFilterCheckDelegate(m_rightTableView));
    m_rightTableView->setFrameShape(QFrame::NoFrame);
    m_rightTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rightTableView->setFont(RQFont::UIFontSizeOften2());
    m_rightTableView->setStyleSheet(QStringLiteral("QListWidget { background: white; border: none; outline: none; }"
                                                   "QListWidget::item { height: 35px; padding-left: 10px; border: none; }"
                                                   "QListWidget::item:selected, QListWidget::item:hover { background: white; }"));
    lists->addWidget(m_leftTableView);
    lists->addWidget(m_rightTableView, 1);
    column->addLayout(lists, 1);

    connect(cancel, &QPushButton::clicked, this, [this] { disMiss(); });
    connect(m_clearFilterBtn, &QPushButton::clicked, this, [this] { clearButtonPressed(); });
    connect(m_confirmButton, &QPushButton::clicked, this, [this] { confirmButtonPressed(); });
    connect(m_directionFlightSwitch, &QAbstractButton::toggled, this, [this](bool on) { m_options.setDirectOnly(on); });
    connect(m_leftTableView, &QListWidget::currentRowChanged, this, [this](int row) {
        m_leftSelectIndex = row < 0 ? 0 : row;
        reloadRight();
    });
    connect(m_rightTableView, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_options.tapRow(m_leftSelectIndex, m_rightTableView->row(item));
        reloadRight();
    });
}

void FlightFilterView::showWithSelectIndexs(const FlightFilterOptions::Selection &choices, const QList<FlightsEntity> &flights)
{
    m_options.setDataSource(flights);
    m_options.selection = choices;
    {
        const QSignalBlocker blocker(m_directionFlightSwitch);
        m_directionFlightSwitch->setChecked(m_options.isDirectOnly());
    }
    // The direct-flights row shows for international results only: 44.5 points, rounded up to whole pixels.
    if (QWidget *direct = findChild<QWidget *>(QStringLiteral("directionBgView")))
        direct->setFixedHeight(!flights.isEmpty() && flights.first().isChinaOutFlight() ? 45 : 0);
    m_leftTableView->setCurrentRow(m_leftSelectIndex);
    reloadRight();
    show();
}

void FlightFilterView::reloadRight()
{
    ++m_rightGeneration;
    m_rightTableView->clear();
    const bool anyChosen = m_options.hasChoice(m_leftSelectIndex);
    for (int row = 0; row < m_options.rowCount(m_leftSelectIndex); ++row) {
        const bool checked = row == 0 ? !anyChosen : m_options.isChosen(m_leftSelectIndex, row);
        auto *item = new QListWidgetItem(m_options.textAt(m_leftSelectIndex, row));
        RQFilterCheckDelegate::setChecked(item, checked);
        item->setForeground(checked ? RQColor::importantBlueColor() : RQColor::importantBlackColor());
        item->setSizeHint(QSize(0, 35));
        m_rightTableView->addItem(item);
        if (m_leftSelectIndex == kAirlineCriterion && row > 0)
            loadAirlineLogo(row);
    }
}

void FlightFilterView::loadAirlineLogo(int row)
{
    const QString address = m_options.airlines().value(row).url;
    if (address.isEmpty())
        return;
    // The rows are made again at every tap: a logo lands only on the list it was asked for.
    const quint64 generation = m_rightGeneration;
    QPointer<FlightFilterView> self(this);
    RQImageLoader::sharedManager()->loadImage(QUrl(address), m_rightTableView, [self, generation, row](const QImage &image) {
        if (!self || image.isNull() || self->m_rightGeneration != generation)
            return;
        if (QListWidgetItem *item = self->m_rightTableView->item(row))
            item->setIcon(QIcon(QPixmap::fromImage(image.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
    });
}

void FlightFilterView::clearButtonPressed()
{
    m_options.clear();
    const QSignalBlocker blocker(m_directionFlightSwitch);
    m_directionFlightSwitch->setChecked(false);
    reloadRight();
}

void FlightFilterView::confirmButtonPressed()
{
    if (m_delegate)
        m_delegate(m_options.filteredPositions(), m_options.selection);
    disMiss();
}

#include "moc_FlightFilterView.cpp"
