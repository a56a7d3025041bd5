#include "CalendarViewController.h"

#include "BaseNavigationController.h"
#include "CalendarCollectionView.h"
#include "CalendarHeaderView.h"
#include "RQAlertAnimation.h"
#include "RQClock.h"
#include "RQFont.h"

#include <QLabel>
#include <QPropertyAnimation>

namespace {

QDate calendarToday()
{
    return RQClock::now().date();
}

QDate calendarDateOf(const RQDate &date)
{
    return date.hasDate() ? date.date().date() : QDate();
}

QLabel *makeCalendarTipLabel(QWidget *panel, const QRect &frame, double points, const QString &text, quint64 tag)
{
    auto *label = new QLabel(text, panel);
    label->setGeometry(frame);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(RQFont::UIFontOfSize(points));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setProperty("tag", tag);
    return label;
}

// Moves a tip panel along x in 0.3 s (at once when animations are scaled away).
void slideCalendarTip(QWidget *panel, int x, const std::function<void()> &finished)
{
    const int duration = RQAlertAnimation::durationMs(0.3);
    if (duration <= 0) {
        panel->move(x, panel->y());
        if (finished)
            finished();
        return;
    }
    auto *animation = new QPropertyAnimation(panel, "pos", panel);
    animation->setDuration(duration);
    animation->setEndValue(QPoint(x, panel->y()));
    QObject::connect(animation, &QPropertyAnimation::finished, panel, [finished] {
        if (finished)
            finished();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

CalendarViewController::CalendarViewController(QWidget *parent)
    : BaseViewController(parent)
{
    setObjectName(QStringLiteral("calendar"));
    m_collectionView = new CalendarCollectionView(this);
    connect(m_collectionView, &CalendarCollectionView::didSelectItem, this,
            [this](int section, int item) { didSelectItem(section, item); });
}

CalendarViewController *CalendarViewController::initWithTotalDay(int days)
{
    auto *screen = new CalendarViewController();
    screen->m_dayNumber = days;
    return screen;
}

CalendarViewController *CalendarViewController::initWithTotalDayTitleName(int days, const QString &title)
{
    CalendarViewController *screen = initWithTotalDay(days);
    screen->setTitle(title);
    return screen;
}

CalendarViewController *CalendarViewController::initWithTotalDayDateForString(int days, const QString &dateText)
{
    CalendarViewController *screen = initWithTotalDay(days);
    screen->m_toDate = dateText;
    return screen;
}

qint64 CalendarViewController::monthsBetween(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return qint64(to.year() - from.year()) * 12 + to.month() - from.month();
}

QString CalendarViewController::monthTitle(const CalendarMonth &month)
{
    return CalendarHeaderView::titleForMonth(month);
}

void CalendarViewController::setSelectedDate(const RQDate &date)
{
    m_selectedDate = date;
    const QDate start = m_startDate.hasDate() ? calendarDateOf(m_startDate) : calendarToday();
    m_monthScollTo = monthsBetween(start, date.hasDate() ? calendarDateOf(date) : calendarToday());
}

void CalendarViewController::setNeedTips(bool needTips)
{
    m_needTips = needTips;
    if (needTips)
        initTipsControl();
}

void CalendarViewController::setBeinTips(const QString &text)
{
    m_beinTips = text;
    if (m_beginTipsPanel) {
        if (auto *label = m_beginTipsPanel->findChild<QLabel *>(QStringLiteral("tipsTitle")))
            label->setText(text);
    }
}

void CalendarViewController::setEndTips(const QString &text)
{
    m_endTips = text;
    if (m_endTipsPanel) {
        if (auto *label = m_endTipsPanel->findChild<QLabel *>(QStringLiteral("tipsTitle")))
            label->setText(text);
    }
}

void CalendarViewController::setBeginAnnotation(const QString &text)
{
    m_calendarLogic.setCalendarBeginDayAnnotation(text);
}

void CalendarViewController::setEndAnnotation(const QString &text)
{
    m_calendarLogic.setCalendarEndDayAnnotation(text);
}

QWidget *CalendarViewController::tipPanel(quint64 tag) const
{
    if (tag == kBeginTipsTag)
        return m_beginTipsPanel;
    if (tag == kEndTipsTag)
        return m_endTipsPanel;
    return nullptr;
}

void CalendarViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    updateSubviews();
}

void CalendarViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
    m_collectionView->setGeometry(rect());
    const int panelWidth = width() - 150;
    const int panelY = height() - 100;
    for (QWidget *panel : {m_beginTipsPanel.data(), m_endTipsPanel.data()}) {
        if (!panel)
            continue;
        if (auto *title = panel->findChild<QLabel *>(QStringLiteral("tipsTitle")))
            title->setGeometry(0, 10, panelWidth, 30);
        if (auto *note = panel->findChild<QLabel *>(QStringLiteral("tipsNote")))
            note->setGeometry(0, 40, panelWidth, 20);
    }
    if (m_beginTipsPanel) {
        m_beginTipsPanel->setGeometry(m_toggled ? width() : 75, panelY, panelWidth, 70);
        m_beginTipsPanel->raise();
    }
    if (m_endTipsPanel) {
        m_endTipsPanel->setGeometry(m_toggled ? 75 : -width(), panelY, panelWidth, 70);
        m_endTipsPanel->raise();
    }
}

void CalendarViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    initLoadData();
    if (m_needTips) {
        for (QWidget *panel : {m_beginTipsPanel.data(), m_endTipsPanel.data()}) {
            if (panel)
                panel->show();
        }
        // The begin panel stays hidden once it made way for the end panel.
        if (m_toggled && m_beginTipsPanel)
            m_beginTipsPanel->hide();
    }
}

void CalendarViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    for (QWidget *panel : {m_beginTipsPanel.data(), m_endTipsPanel.data()}) {
        if (panel)
            panel->hide();
    }
}

void CalendarViewController::initLoadData()
{
    QDate select = m_selectedDate.hasDate() ? calendarDateOf(m_selectedDate) : calendarToday();
    if (!m_toDate.isEmpty())
        select = QDate::fromString(m_toDate, QStringLiteral("yyyy-MM-dd"));
    const QDate first = m_startDate.hasDate() ? calendarDateOf(m_startDate) : calendarToday();
    if (m_selectedDate.hasDate() && m_endDate.hasDate())
        m_calendarMonth = m_calendarLogic.reloadCalendarView(first, calendarDateOf(m_selectedDate), calendarDateOf(m_endDate), m_dayNumber);
    else
        m_calendarMonth = m_calendarLogic.reloadCalendarView(first, select, m_dayNumber);
    m_calendarLogic.setOptionDayNumber(m_optionDayNumber);
    m_collectionView->setGeometry(rect());
    m_collectionView->setMonths(m_calendarMonth);
    // The month the opener chose comes first (the initialisers and setSelectedDate choose the
    // month of the day shown), kept inside the grids.
    if (m_monthScollTo < 1)
        m_monthScollTo = 0;
    if (m_monthScollTo >= m_calendarMonth.size())
        m_monthScollTo = m_calendarMonth.size() - 1;
    if (m_monthScollTo >= 0)
        m_collectionView->scrollToItemCentredVertically(int(m_monthScollTo), 18);
}

void CalendarViewController::didSelectItem(int section, int item)
{
    if (section < 0 || section >= m_calendarMonth.size() || item < 0 || item >= m_calendarMonth[section].size())
        return;
    const CalendarDayRef day = m_calendarMonth[section][item];
    if (day->style == CalendarDay::StyleFiller || day->style == CalendarDay::StyleOutside)
        return;
    m_calendarLogic.selectLogic(day, [this](bool finished) {
        ++m_selectdDayNumber;
        if (!finished && m_selectdDayNumber == m_optionDayNumber)
            --m_selectdDayNumber;
        if (m_selectdDayNumber == m_optionDayNumber) {
            m_collectionView->setAllowsSelection(false);
            RQAlertAnimation::after(0.3, this, [this] { pushView(); });
        }
        if (m_optionDayNumber >= 2 && m_selectdDayNumber >= 1)
            ToggleView();
        m_collectionView->reloadData();
    });
}

void CalendarViewController::pushView()
{
    if (!m_selectedBlock)
        return;
    const CalendarDayRef begin = m_calendarLogic.calendarBeginDay();
    if (!begin)
        return;
    RQDate endDate;
    if (m_optionDayNumber == 2) {
        const CalendarDayRef end = m_calendarLogic.calendarEndDay();
        if (!end)
            return;
        endDate = RQDate(end->date());
    }
    const SelectedBlock block = m_selectedBlock;
    QPointer<CalendarViewController> alive(this);
    block(RQDate(begin->date()), endDate);
    if (alive && navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void CalendarViewController::ToggleView()
{
    if (m_toggled || !m_beginTipsPanel || !m_endTipsPanel)
        return;
    m_toggled = true;
    QPointer<QWidget> begin = m_beginTipsPanel;
    QPointer<QWidget> end = m_endTipsPanel;
    slideCalendarTip(begin, width(), [begin, end] {
        if (end)
            slideCalendarTip(end, 75, {});
        if (begin)
            begin->hide();
    });
}

void CalendarViewController::initTipsControl()
{
    if (!m_beginTipsPanel && m_optionDayNumber >= 1)
        m_beginTipsPanel = makeTipPanel(true);
    if (!m_endTipsPanel && m_optionDayNumber >= 2)
        m_endTipsPanel = makeTipPanel(false);
    updateSubviews();
}

QWidget *CalendarViewController::makeTipPanel(bool begin)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(begin ? QStringLiteral("beginTipsPanel") : QStringLiteral("endTipsPanel"));
    panel->setProperty("tag", begin ? kBeginTipsTag : kEndTipsTag);
    panel->setStyleSheet(QStringLiteral("#%1 { background: rgba(0, 0, 0, 178); border-radius: 5px; }").arg(panel->objectName()));
    panel->setAttribute(Qt::WA_StyledBackground);
    const int panelWidth = qMax(0, width() - 150);
    panel->resize(panelWidth, 70);
    QLabel *title = makeCalendarTipLabel(panel, QRect(0, 10, panelWidth, 30), 19, begin ? m_beinTips : m_endTips,
                                         begin ? kBeginTipsTitleTag : kEndTipsTitleTag);
    title->setObjectName(QStringLiteral("tipsTitle"));
    QLabel *note = makeCalendarTipLabel(panel, QRect(0, 40, panelWidth, 20), 15, QStringLiteral("*注:所选日期为目的地日期"),
                                        begin ? kBeginTipsNoteTag : kEndTipsNoteTag);
    note->setObjectName(QStringLiteral("tipsNote"));
    panel->hide();
    return panel;
}

void CalendarViewController::setSelectCalendarDay(const QString &dateText)
{
    for (const CalendarMonth &month : std::as_const(m_calendarMonth)) {
        for (const CalendarDayRef &day : month) {
            // A filler day repeats a day of the next or previous grid; the grid's own day is meant.
            if (day->style != CalendarDay::StyleFiller && day->toString() == dateText)
                m_calendarLogic.selectLogic(day, {});
        }
    }
    m_collectionView->reloadData();
}

#include "moc_CalendarViewController.cpp"
