/*
 * Shows the guide's topics as picture buttons, two to a row, inside the table's header view
 * instead of in table rows. The topic list drives everything: initViews makes one button per
 * topic, and a click carries the button's index to openTopic, which pushes a pager with that
 * topic's pictures. Buttons and list must therefore change together, which is why a new list on a
 * loaded page rebuilds them all.
 */
#include "RQOperationGuideViewController.h"

#include "BaseNavigationController.h"
#include "RQImage.h"
#include "RQOperationProcessViewController.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"

#include <QIcon>
#include <QPointer>
#include <QPushButton>

RQOperationGuideViewController::RQOperationGuideViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("operationGuide"));
}

// Each entry gives the title, the button's picture and the pictures of its pages, in page order.
QList<RQOperationGuideViewController::GuideTopic> RQOperationGuideViewController::defaultTopics()
{
    // The hotel pages are named "Maunal_…", as their pictures are.
    return {
        {QStringLiteral("机票"), QStringLiteral("Manual-0"),
         {QStringLiteral("Manual_Flights0"), QStringLiteral("Manual_Flights1"), QStringLiteral("Manual_Flights2"),
          QStringLiteral("Manual_Flights3")}},
        {QStringLiteral("酒店"), QStringLiteral("Manual-1"),
         {QStringLiteral("Maunal_Hotels0"), QStringLiteral("Maunal_Hotels1"), QStringLiteral("Maunal_Hotels2"),
          QStringLiteral("Maunal_Hotels3"), QStringLiteral("Maunal_Hotels4")}},
        {QStringLiteral("租车"), QStringLiteral("Manual-2"), {QStringLiteral("Manual_Car0"), QStringLiteral("Manual_Car1")}},
        {QStringLiteral("火车"), QStringLiteral("Manual-3"),
         {QStringLiteral("Manual_Train0"), QStringLiteral("Manual_Train1"), QStringLiteral("Manual_Train2"),
          QStringLiteral("Manual_Train3")}},
        {QStringLiteral("补单"), QStringLiteral("Manual-4"),
         {QStringLiteral("Manual_FillSingle0"), QStringLiteral("Manual_FillSingle1"), QStringLiteral("Manual_FillSingle2")}},
    };
}

// Two buttons take 70% of the width and three equal margins the other 30%. At width 375 a button
// is 131.25 wide and about 139.1 high with margins of 37.5, so index 3 (row 1, column 1) starts at
// x 206.25, y about 214.1.
QRectF RQOperationGuideViewController::buttonFrame(int index, double screenWidth)
{
    const double bw = screenWidth * 0.7 * 0.5;
    const double bh = bw * 230.0 / 217.0;
    const double m = screenWidth * 0.3 / 3;
    const int row = index / 2;
    const int column = index % 2;
    return QRectF(column == 0 ? m : m + bw + m, m + row * (bh + m), bw, bh);
}

void RQOperationGuideViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    // Has to precede initViews, which builds the buttons from this list.
    m_array = defaultTopics();
    initViews();
    setTitle(QStringLiteral("操作手册"));
}

void RQOperationGuideViewController::setArray(const QList<GuideTopic> &topics)
{
    m_array = topics;
    // The rebuild works on the table, so it is done only once the view is loaded.
    if (isViewLoaded())
        initViews();
}

void RQOperationGuideViewController::initViews()
{
    const double w = width() > 0 ? width() : 375;
    // The container is kept across rebuilds, and only its buttons are replaced.
    if (!m_headView) {
        m_headView = new QWidget();
        m_headView->setObjectName(QStringLiteral("guideHeadView"));
        m_headView->resize(int(w), height() > 0 ? height() : 603);
    }
    // Deleting the buttons also takes them out of the head view and drops their click connections,
    // so no old index can reach openTopic.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    // Starts from the present height, so the header can grow with more topics but does not shrink
    // with fewer.
    int headHeight = m_headView->height();
    for (int i = 0; i < m_array.size(); ++i) {
        const QRectF frame = buttonFrame(i, w);
        auto *button = new QPushButton(m_headView);
        button->setObjectName(QStringLiteral("guideTopic%1").arg(i));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
        button->setIcon(QIcon(RQImage::pixmapNamed(m_array.at(i).image)));
        button->setIconSize(frame.size().toSize());
        button->setGeometry(frame.toRect());
        button->show();
        connect(button, &QPushButton::clicked, this, [this, i] { openTopic(i); });
        m_buttons.append(button);
        // Leaves 40 below the lowest button. Five topics at width 375 need 570, so a head view 603
        // high stays as it is.
        headHeight = qMax(headHeight, int(std::ceil(frame.bottom() + 40)));
    }
    m_headView->resize(int(w), headHeight);
    // Handed to the table after the resize, so that the table receives the final height.
    tableView()->setTableHeaderView(m_headView);
}

void RQOperationGuideViewController::openTopic(int index)
{
    // The index is looked up at click time, so it is checked against the current list.
    if (index < 0 || index >= m_array.size())
        return;
    const GuideTopic &topic = m_array.at(index);
    if (topic.imageArray.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("暂无信息"));
        return;
    }
    BaseNavigationController *navigation = navigationController();
    // Checked before the pager is made, because the pager gets no parent here and would be left
    // without an owner.
    if (!navigation)
        return;
    auto *pager = new RQOperationProcessViewController(topic.imageArray);
    pager->setTitle(topic.title);
    navigation->pushViewController(pager, true);
}

#include "moc_RQOperationGuideViewController.cpp"
