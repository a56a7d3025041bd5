/*
 * Drives the calendar screen as a user would, in a window with a navigation controller. The
 * fixture pushes a screen, records what its selected block hands back, and finds cells by date so
 * that tests can read or tap them. Some tests scroll the grid and compare pixels around the pinned
 * month header, and others open the screen by its registered name from an opener and check the
 * result that returns. Scrolling, pushing and tapping are followed by a flush or a wait before the
 * outcome is read.
 */
#include "DatesTestWindow.h"

#include "BaseNavigationController.h"
#include "CalendarCollectionView.h"
#include "CalendarCollectionViewCell.h"
#include "CalendarHeaderView.h"
#include "RQCalendarViewController.h"
#include "RQScreenRegistry.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RegistryOpenerScreen.h"
#include "CalendarLogic.h"
#include "TestSupport.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPair>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace {

class CalendarScreenTest : public DatesTestWindow
{
protected:
    void TearDown() override
    {
        // The registry is static, so a screen registered by one test would otherwise still be
        // known to the next.
        RQScreenRegistry::clear();
        DatesTestWindow::TearDown();
    }

    RQCalendarViewController *push(RQCalendarViewController *screen)
    {
        // The block is set before the push, so no choice can be made without being counted. It
        // captures the fixture, whose three result members always hold the last choice handed
        // back.
        screen->setSelectedBlock([this](const RQDate &begin, const RQDate &end) {
            ++m_results;
            m_begin = begin;
            m_end = end;
        });
        m_navigation->pushViewController(screen, false);
        flush();
        return screen;
    }

    // The cell of the grids' own day of that date, scrolled into sight.
    static CalendarCollectionViewCell *cellOf(CalendarViewController *screen, const QDate &date)
    {
        // Returns null when no shown month has the date. Fillers are passed over, so 31 March is
        // found in March and not in the first week of April.
        const QList<CalendarMonth> &months = screen->calendarMonth();
        for (int section = 0; section < months.size(); ++section) {
            for (int item = 0; item < months[section].size(); ++item) {
                const CalendarDayRef &day = months[section][item];
                if (day->style == CalendarDay::StyleFiller || day->qdate() != date)
                    continue;
                CalendarCollectionView *grid = screen->calendarCollectionView();
                // Scrolling comes before the lookup because the grid has no cell for a day it
                // leaves out. Each call therefore moves the scroll position, which matters to a
                // test that measures positions or takes a screenshot afterwards.
                grid->scrollToItemCentredVertically(section, item);
                return grid->cellForItem(section, item);
            }
        }
        return nullptr;
    }

    // A failed assertion in here leaves only this helper, not the calling test, which goes on to
    // fail at its next check.
    void tapDay(CalendarViewController *screen, const QDate &date)
    {
        CalendarCollectionViewCell *cell = cellOf(screen, date);
        ASSERT_TRUE(cell) << date.toString(Qt::ISODate).toStdString();
        ASSERT_TRUE(tvx::test::tapOnWindow(cell));
    }

    // Counts the choices handed back since the fixture was made; a test that pushes several
    // screens in turn must set it back to 0 itself.
    int m_results = 0;
    RQDate m_begin;
    RQDate m_end;
};

TEST_F(CalendarScreenTest, PicksOneDayAndCloses)
{
    // Now is pinned to 2024-03-13.
    auto *screen = push(RQCalendarViewController::initWithEarliestDate(
        RQDate::dateWithCurrentyyyyMMddDate(), RQDate::dateWithCurrentyyyyMMddDate().nextDays(364),
        RQDate::dateWithDateString(QStringLiteral("2024-03-20"), QStringLiteral("yyyy-MM-dd"))));
    screen->setTitle(QStringLiteral("出发日期"));
    ASSERT_EQ(m_navigation->topViewController(), screen);
    // The window ends 364 days after 13 March 2024, on 12 March 2025, so it touches thirteen
    // months, with March at both ends.
    EXPECT_EQ(screen->calendarMonth().size(), 13);

    // Today's name replaces the day number in the same label and is drawn in orange, while a plain
    // chosen day keeps its number under the selection image.
    CalendarCollectionViewCell *today = cellOf(screen, QDate(2024, 3, 13));
    ASSERT_TRUE(today);
    EXPECT_EQ(today->DateLabel()->text(), QStringLiteral("今天"));
    EXPECT_EQ(today->DateLabel()->palette().color(QPalette::WindowText), CalendarCollectionViewCell::orangeColor());
    CalendarCollectionViewCell *chosen = cellOf(screen, QDate(2024, 3, 20));
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->SelectedImageView()->isVisible());
    EXPECT_EQ(chosen->DateLabel()->text(), QStringLiteral("20"));
    // The 12th is the day before the window starts: it is still drawn, but in grey.
    CalendarCollectionViewCell *past = cellOf(screen, QDate(2024, 3, 12));
    ASSERT_TRUE(past);
    EXPECT_EQ(past->DateLabel()->palette().color(QPalette::WindowText), RQColor::lightGrayColor());
    saveScreenshot(QStringLiteral("places-calendar-day.png"));

    // A tap on a day outside the window does nothing.
    tapDay(screen, QDate(2024, 3, 12));
    flush();
    EXPECT_EQ(m_results, 0);

    tapDay(screen, QDate(2024, 3, 25));
    // The result and the closing of the screen may come some time after the tap, so both are
    // waited for instead of being read at once.
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_results == 1; }));
    EXPECT_EQ(m_begin.dateString(), QStringLiteral("2024-03-25"));
    // A one-day choice hands back an end without a date, which is how the receiver can tell it
    // from a range.
    EXPECT_FALSE(m_end.hasDate());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_navigation->topViewController() == m_root; }));
}

TEST_F(CalendarScreenTest, PicksARangeWithTipsAndLabels)
{
    // The settings are made in a lambda called on the spot, so the screen is complete before push
    // shows it; the tips and annotations are then there from the first layout.
    auto *screen = push([] {
        auto *calendar = RQCalendarViewController::initWithEndDateString(QStringLiteral("2024-06-11"));
        calendar->setTitle(QStringLiteral("入住日期"));
        calendar->setOptionDayNumber(2);
        calendar->setNeedTips(true);
        calendar->setBeinTips(QStringLiteral("请选择入住日期"));
        calendar->setEndTips(QStringLiteral("请选择离店日期"));
        calendar->setBeginAnnotation(QStringLiteral("入住"));
        calendar->setEndAnnotation(QStringLiteral("离店"));
        calendar->setSelectedDate(RQDate::dateWithDateString(QStringLiteral("2024-03-15"), QStringLiteral("yyyy-MM-dd")));
        calendar->setEndDate(RQDate::dateWithDateString(QStringLiteral("2024-03-17"), QStringLiteral("yyyy-MM-dd")));
        return calendar;
    }());
    QWidget *beginTips = screen->tipPanel(CalendarViewController::kBeginTipsTag);
    QWidget *endTips = screen->tipPanel(CalendarViewController::kEndTipsTag);
    ASSERT_TRUE(beginTips && endTips);
    EXPECT_TRUE(beginTips->isVisible());
    EXPECT_EQ(beginTips->findChild<QLabel *>(QStringLiteral("tipsTitle"))->text(), QStringLiteral("请选择入住日期"));
    // The panel in use rests at x = 75, while the other waits past the left edge at a negative x.
    // The first tap swaps them, as checked further down.
    EXPECT_EQ(beginTips->x(), 75);
    EXPECT_LT(endTips->x(), 0);
    CalendarCollectionViewCell *checkIn = cellOf(screen, QDate(2024, 3, 15));
    ASSERT_TRUE(checkIn);
    // An annotation takes the place of the lunar day in the same label. When the range moves away
    // the lunar text must come back, as the 15th shows below with 初六.
    EXPECT_EQ(checkIn->LunarCalendar()->text(), QStringLiteral("入住"));
    EXPECT_EQ(cellOf(screen, QDate(2024, 3, 17))->LunarCalendar()->text(), QStringLiteral("离店"));
    // Called only for its scrolling, so that the screenshot shows the middle of March.
    cellOf(screen, QDate(2024, 3, 13));
    saveScreenshot(QStringLiteral("places-calendar-range.png"));

    // The first tap starts a new range and the end panel slides in.
    tapDay(screen, QDate(2024, 3, 20));
    flush();
    EXPECT_EQ(m_results, 0);
    // One of the two days has been picked, so the screen now asks for the end.
    EXPECT_EQ(screen->selectdDayNumber(), 1);
    EXPECT_EQ(endTips->x(), 75);
    EXPECT_FALSE(beginTips->isVisible());
    EXPECT_EQ(cellOf(screen, QDate(2024, 3, 15))->LunarCalendar()->text(), QStringLiteral("初六"));
    EXPECT_EQ(cellOf(screen, QDate(2024, 3, 20))->LunarCalendar()->text(), QStringLiteral("入住"));

    // An earlier day moves the begin; a later one finishes.
    tapDay(screen, QDate(2024, 3, 19));
    flush();
    EXPECT_EQ(m_results, 0);
    // The range that comes back starts on the 19th, not the 20th, because the earlier tap replaced
    // the begin.
    tapDay(screen, QDate(2024, 3, 22));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_results == 1; }));
    EXPECT_EQ(m_begin.dateString(), QStringLiteral("2024-03-19"));
    EXPECT_EQ(m_end.dateString(), QStringLiteral("2024-03-22"));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_navigation->topViewController() == m_root; }));
}

TEST_F(CalendarScreenTest, HeadersNameTheirOwnMonthAndTheTopOneStaysPinned)
{
    auto *screen = push(RQCalendarViewController::initWithTotalDayStartDateString(200, QStringLiteral("2024-03-13")));
    CalendarCollectionView *grid = screen->calendarCollectionView();
    const CalendarFlowLayout &layout = grid->collectionViewLayout();
    // Item 14 of section 1 is the first cell of April's third row. With that row at the top edge,
    // April's own header has been scrolled past and must be held in place.
    grid->verticalScrollBar()->setValue(int(layout.itemFrame(1, 14).top()));
    flush();
    bool pinnedSeen = false;
    for (CalendarHeaderView *header : grid->visibleHeaders()) {
        const int section = header->property("section").toInt();
        EXPECT_EQ(header->currentDate(), CalendarViewController::monthTitle(screen->calendarMonth()[section]));
        // Headers are placed in content coordinates, so the pinned one is the header whose y
        // equals the scroll value.
        if (header->y() == grid->verticalScrollBar()->value()) {
            pinnedSeen = true;
            EXPECT_EQ(header->currentDate(), QStringLiteral("2024年 4月"));
        }
    }
    // Without this check the loop would pass even if no header were pinned at all.
    EXPECT_TRUE(pinnedSeen);
    for (CalendarHeaderView *header : grid->visibleHeaders()) {
        ASSERT_EQ(header->weekdayLabels().size(), 7);
        EXPECT_EQ(header->weekdayLabels().first()->text(), QStringLiteral("日"));
        EXPECT_EQ(header->weekdayLabels().last()->text(), QStringLiteral("六"));
    }
    // Past the last row of April the header leaves with it.
    const QRectF lastRow = layout.itemFrame(1, layout.numberOfItemsInSection(1) - 1);
    // At 10 points past the last row, a header held at the top edge would start below its own
    // days. Its bottom is instead limited to the bottom of that row, so it is pushed up and out of
    // view with the month.
    EXPECT_DOUBLE_EQ(layout.pinnedHeaderFrame(1, lastRow.bottom() + 10).bottom(), lastRow.bottom());
}

// The pinned header hides what scrolls under it: its pixels stay the same wherever the days
// beneath are, the selected day's circle passing under the weekday row included.
TEST_F(CalendarScreenTest, ThePinnedHeaderCoversTheDaysPassingUnderIt)
{
    auto *screen = push([] {
        auto *calendar = RQCalendarViewController::initWithTotalDayStartDateString(200, QStringLiteral("2024-03-13"));
        // The chosen day is drawn with a filled circle, the strongest mark that could show through
        // the header.
        calendar->setSelectedDate(RQDate::dateWithDateString(QStringLiteral("2024-04-10"), QStringLiteral("yyyy-MM-dd")));
        return calendar;
    }());
    CalendarCollectionView *grid = screen->calendarCollectionView();
    const CalendarFlowLayout &layout = grid->collectionViewLayout();
    // April 2024 begins on a Monday: the 10th is item 10, in its second row.
    const QRectF selectedRow = layout.itemFrame(1, 10);
    // The offsets below are measured from this row, so the test stops if the 10th is not where the
    // arithmetic expects it.
    ASSERT_EQ(screen->calendarMonth()[1][10]->style, CalendarDay::StyleSelected);
    // In viewport coordinates, where the pinned header covers the top at each of the offsets.
    const QRect headerBand(0, 0, grid->viewport()->width(), int(CalendarFlowLayout::kHeaderHeight));
    struct Offset
    {
        const char *label;
        double y;
    };
    // The circle (15 points into its cell) under the weekday row (40 to 65 of the header) and
    // the band below it; then the lunar line of that row; then the third row's numbers.
    const Offset offsets[] = {{"circle under the weekday row", selectedRow.top() - 30},
                              {"lunar line under the title", selectedRow.top() + 50},
                              {"next row under the header", selectedRow.bottom() + 20}};
    QImage first;
    for (const Offset &offset : offsets) {
        SCOPED_TRACE(offset.label);
        grid->verticalScrollBar()->setValue(int(offset.y));
        flush();
        CalendarHeaderView *pinned = nullptr;
        for (CalendarHeaderView *header : grid->visibleHeaders()) {
            if (header->y() == grid->verticalScrollBar()->value())
                pinned = header;
        }
        ASSERT_TRUE(pinned);
        EXPECT_EQ(pinned->currentDate(), QStringLiteral("2024年 4月"));
        // A common format without transparency makes the comparison depend on visible colour
        // alone.
        const QImage band = grid->viewport()->grab(headerBand).toImage().convertToFormat(QImage::Format_RGB32);
        // The first offset gives the reference picture and the later ones are compared with it, so
        // the test needs at least two offsets to prove anything.
        if (first.isNull()) {
            first = band;
            continue;
        }
        EXPECT_TRUE(band == first) << "the days under the header show through it";
    }
    saveScreenshot(QStringLiteral("places-calendar-pinned-header.png"));
}

// Where a day's number (or holiday name) is inked, from the top of its cell: the rows the date
// label draws into, measured on a cell of that day drawn alone. Empty when it shows none.
static QPair<int, int> numberInk(const CalendarDay &day, const QSize &size)
{
    // The probe is never shown. It gets its size before its data, so that the label lies where it
    // would in a grid cell of the same size.
    CalendarCollectionViewCell probe;
    probe.resize(size);
    probe.setData(day);
    QImage scratch(size, QImage::Format_ARGB32_Premultiplied);
    // Drawing the whole cell settles its layout before the label's size and position are read; the
    // picture itself is not used.
    probe.render(&scratch);
    QLabel *label = probe.DateLabel();
    // Asks for isHidden and not for isVisible, because inside a cell that is never shown every
    // label counts as not visible.
    if (label->isHidden())
        return {0, 0};
    QImage ink(label->size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    // The empty flags leave out the label's background. With it drawn, every row could count as
    // ink, not just the rows of the text.
    label->render(&ink, QPoint(), QRegion(), {});
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            if (qAlpha(ink.pixel(x, y)) > 0) {
                top = top < 0 ? y : top;
                bottom = y + 1;
            }
        }
    }
    // The range is half open and measured from the top of the cell. A label at y = 10 with ink in
    // its rows 3 to 12 gives 13 and 23.
    return top < 0 ? QPair<int, int>{0, 0} : QPair<int, int>{label->y() + top, label->y() + bottom};
}

// Under the pinned header, across a month seam, pixel by pixel of scrolling: a day whose number
// still shows below the header, if only its bottom, is drawn; a day whose number is wholly under
// it is left out, so no strip of a lunar line alone shows; where a day is left out nothing is
// drawn. A row whose top has gone 30 points under the header still shows its numbers.
TEST_F(CalendarScreenTest, NoCutRowShowsUnderThePinnedHeaderAtAMonthSeam)
{
    auto *screen = push([] {
        auto *calendar = RQCalendarViewController::initWithTotalDayStartDateString(200, QStringLiteral("2024-03-13"));
        calendar->setSelectedDate(RQDate::dateWithDateString(QStringLiteral("2024-04-03"), QStringLiteral("yyyy-MM-dd")));
        return calendar;
    }());
    CalendarCollectionView *grid = screen->calendarCollectionView();
    const CalendarFlowLayout &layout = grid->collectionViewLayout();
    const QList<CalendarMonth> &months = screen->calendarMonth();
    ASSERT_EQ(months[1][3]->style, CalendarDay::StyleSelected);
    // The content position where April's header starts; the offsets scrolled below are counted
    // from here.
    const int seam = int(layout.headerFrame(1).top());
    const int viewHeight = grid->viewport()->height();
    // A pixel of any other colour counts as ink in the checks below.
    const QColor background = grid->widget()->palette().color(QPalette::Window);

    // A day that shows a number, with the place of that number measured once in advance, so that
    // scrolling needs only additions.
    struct Day
    {
        int section;
        int item;
        QRect frame; // in the content
        QPair<int, int> ink;
    };
    QList<Day> days;
    for (int section = 0; section < 2; ++section) {
        for (int item = 0; item < layout.numberOfItemsInSection(section); ++item) {
            const QRectF f = layout.itemFrame(section, item);
            // The two edges are rounded separately, so neighbouring frames meet without a gap or
            // an overlap. With edges at 0, 53.5 and 107 the cells become 54 and 53 wide.
            const int left = int(std::lround(f.left()));
            const QRect frame(left, int(f.top()), int(std::lround(f.right())) - left, int(f.height()));
            const QPair<int, int> ink = numberInk(*months[section][item], frame.size());
            // Cells without a number, such as fillers, have an empty ink range and take no part in
            // the test.
            if (ink.second > ink.first)
                days.append({section, item, frame, ink});
        }
    }
    // March and April have 61 days between them; this guards against a measurement that finds
    // hardly any numbers and leaves the loops below with nothing to check.
    ASSERT_GT(days.size(), 50);

    // In the viewport: the bottom of the header held at the top edge.
    const auto coveredTo = [&](int offset) {
        // QRect::bottom() is the last row inside, hence the + 1. A header at 1000 with a height of
        // 70 and an offset of 1020 has its bottom at 1069 and covers 1069 + 1 - 1020 = 50 rows.
        // The result is 0 when no header reaches the top edge.
        int covered = 0;
        for (CalendarHeaderView *header : grid->visibleHeaders()) {
            if (header->y() <= offset)
                covered = std::max(covered, header->geometry().bottom() + 1 - offset);
        }
        return covered;
    };
    const auto inkedIn = [&](const QImage &image, const QRect &area) {
        int inked = 0;
        // Clipped to the picture, since a row at the lower edge of the view can reach beyond it.
        const QRect inside = area.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                inked += image.pixelColor(x, y) != background;
        }
        return inked;
    };

    // Both counters grow by one for each day at each offset, and they prove after the loop that
    // neither branch was skipped throughout.
    int partlyShown = 0;
    int leftOut = 0;
    // From March's last rows under its header, over the seam, to April's second row.
    for (int offset = seam - 170; offset <= seam + 170; ++offset) {
        SCOPED_TRACE(offset - seam);
        grid->verticalScrollBar()->setValue(offset);
        flush();
        // A scroll bar limits values to its range without complaint; had it done so here, every
        // position computed from offset would be wrong.
        ASSERT_EQ(grid->verticalScrollBar()->value(), offset);
        const int covered = coveredTo(offset);
        ASSERT_GT(covered, 0);
        const QImage shown = grid->viewport()->grab().toImage();
        for (const Day &day : days) {
            const QRect frame = day.frame.translated(0, -offset);
            // Days below the view, or with their whole cell under the header, have nothing to show
            // either way.
            if (frame.top() >= viewHeight || frame.bottom() < covered)
                continue;
            const int numberTop = frame.top() + day.ink.first;
            const int numberBottom = frame.top() + day.ink.second;
            // Looked up without scrolling, unlike cellOf, because the question is whether the grid
            // holds a cell at this very offset.
            CalendarCollectionViewCell *cell = grid->cellForItem(day.section, day.item);
            const std::string name = QStringLiteral("%1/%2").arg(day.section).arg(day.item).toStdString();
            // The ink range ends one past its last row, so greater than covered means at least one
            // row of the number shows. With 70 rows covered, a number ending at 71 still shows its
            // row 70 and one ending at 70 does not.
            if (numberBottom > covered) {
                // Some of the number shows below the header: the day is drawn, that part inked.
                ASSERT_TRUE(cell) << "day " << name << " left out with its number showing";
                // Only a number cut by the header is examined, and only its part below the header,
                // so ink from the lunar line further down cannot stand in for it.
                if (numberTop < covered) {
                    ++partlyShown;
                    EXPECT_GT(inkedIn(shown, QRect(frame.left(), covered, frame.width(), numberBottom - covered)), 0)
                        << "day " << name << " shows no number under the header";
                }
            } else {
                // The number is wholly under the header: nothing of the day shows, no lunar line.
                ++leftOut;
                EXPECT_FALSE(cell) << "day " << name << " drawn with its number under the header";
                // Everything of the cell below the header, down to its last row. Having no cell is
                // not enough: pixels left from an earlier scroll position would show here as well.
                const QRect rest(frame.left(), covered, frame.width(), frame.bottom() + 1 - covered);
                EXPECT_EQ(inkedIn(shown, rest), 0) << "day " << name << " leaves a strip under the header";
            }
        }
    }
    // Both cases came up, over many offsets.
    EXPECT_GT(partlyShown, 100);
    EXPECT_GT(leftOut, 100);

    // April's second row with its top 30 points under the pinned April header: its numbers show.
    const QRect secondRow = layout.itemFrame(1, 7).toRect();
    // The pinned header covers the rows from offset to offset + kHeaderHeight. Solving for a lower
    // edge at secondRow.top() + 30 gives this scroll value.
    const int offset = secondRow.top() + 30 - int(CalendarFlowLayout::kHeaderHeight);
    grid->verticalScrollBar()->setValue(offset);
    flush();
    // Confirms that the header really ends 30 points into the row before any pixels are judged.
    ASSERT_EQ(coveredTo(offset), secondRow.top() + 30 - offset);
    const QImage shown = grid->viewport()->grab().toImage();
    for (int item = 7; item < 14; ++item) {
        SCOPED_TRACE(item);
        CalendarCollectionViewCell *cell = grid->cellForItem(1, item);
        ASSERT_TRUE(cell);
        // Looks at the 30 points straight below the header in the column of each day, so every
        // number of the row is checked separately.
        EXPECT_GT(inkedIn(shown, QRect(cell->x(), secondRow.top() + 30 - offset, cell->width(), 30)), 0);
    }
    saveScreenshot(QStringLiteral("places-calendar-month-seam.png"));
}

// The month title is sized like every other text of the application, through the font road.
TEST_F(CalendarScreenTest, TheMonthTitleIsSeventeenPointsAsOtherTexts)
{
    auto *screen = push(RQCalendarViewController::initWithTotalDayStartDateString(60, QStringLiteral("2024-03-13")));
    const QList<CalendarHeaderView *> headers = screen->calendarCollectionView()->visibleHeaders();
    ASSERT_FALSE(headers.isEmpty());
    // A plain label given its font directly serves as the measure, so the test compares with what
    // RQFont yields and does not fix a pixel size.
    QLabel reference(QStringLiteral("2024年 3月"));
    reference.setFont(RQFont::systemFontOfSize(17));
    QLabel *title = headers.first()->masterLabel();
    // QFontInfo reports the font actually used for drawing, not the one asked for, so a size lost
    // on the way to the label is noticed here.
    EXPECT_EQ(QFontInfo(title->font()).pixelSize(), QFontInfo(reference.font()).pixelSize());
    EXPECT_DOUBLE_EQ(RQFont::pointsOf(title->font()), RQFont::pointsOf(reference.font()));
    // The day numbers beside it, and the weekday names, take the same road.
    QLabel dayReference(QStringLiteral("13"));
    dayReference.setFont(RQFont::systemFontOfSize(14));
    // Any visible cell will do, since only the font of its date label is compared.
    CalendarCollectionViewCell *cell = screen->calendarCollectionView()->visibleCells().first();
    EXPECT_EQ(QFontInfo(cell->DateLabel()->font()).pixelSize(), QFontInfo(dayReference.font()).pixelSize());
    QLabel weekdayReference(QStringLiteral("日"));
    weekdayReference.setFont(RQFont::systemFontOfSize(12));
    EXPECT_EQ(QFontInfo(headers.first()->weekdayLabels().first()->font()).pixelSize(), QFontInfo(weekdayReference.font()).pixelSize());
}

// Choosing a day by its date selects the grid's own day of it: the copy of 31 March that fills
// the first week of April stays an empty filler.
TEST_F(CalendarScreenTest, ADayChosenByItsDateIsSelectedInItsOwnMonthOnly)
{
    auto *screen = push(RQCalendarViewController::initWithTotalDayStartDateString(60, QStringLiteral("2024-03-01")));
    // Called once the screen is up, so it must change grids that are already built.
    screen->setSelectCalendarDay(QStringLiteral("2024-03-31"));
    // Collects the index of each month in which the date is drawn selected. April 2024 begins on a
    // Monday, so its first cell is a copy of 31 March, and a selection by date alone would give
    // both 0 and 1.
    QList<int> selectedIn;
    const QList<CalendarMonth> &months = screen->calendarMonth();
    for (int section = 0; section < months.size(); ++section) {
        for (const CalendarDayRef &day : months[section]) {
            if (day->qdate() == QDate(2024, 3, 31) && day->style == CalendarDay::StyleSelected)
                selectedIn.append(section);
        }
    }
    EXPECT_EQ(selectedIn, QList<int>{0});
    EXPECT_EQ(m_results, 0) << "no result is handed back";
}

// The window runs from the earliest to the latest day, both included; a latest day before the
// earliest leaves no day to pick (the first day is not offered in its place).
struct CalendarWindowCase
{
    const char *label;
    // A function and not a finished screen, so each screen is created only when its row is
    // reached.
    std::function<RQCalendarViewController *()> make;
    // Expected as the days from earliest to latest, plus one: the 20th to the 26th gives 7, the
    // 20th to the 19th gives 0, the 20th to the 18th gives -1, and today, the 13th, to the 10th
    // gives -2.
    int dayNumber;
    // Left invalid, like the last one, when no day may be picked; the loop takes that as the sign
    // to expect no result.
    QDate firstPickable;
    QDate lastPickable;
    QDate tapped;
};

TEST_F(CalendarScreenTest, TheWindowRunsFromTheEarliestToTheLatestDay)
{
    // Now is pinned to 2024-03-13.
    const auto day = [](const char *text) { return RQDate::dateWithDateString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")); };
    const CalendarWindowCase cases[] = {
        {"a week", [&] { return RQCalendarViewController::initWithEarliestDate(day("2024-03-20"), day("2024-03-26")); }, 7,
         QDate(2024, 3, 20), QDate(2024, 3, 26), QDate(2024, 3, 22)},
        {"the earliest day alone", [&] { return RQCalendarViewController::initWithEarliestDate(day("2024-03-20"), day("2024-03-20")); },
         1, QDate(2024, 3, 20), QDate(2024, 3, 20), QDate(2024, 3, 20)},
        {"latest the day before the earliest",
         [&] { return RQCalendarViewController::initWithEarliestDate(day("2024-03-20"), day("2024-03-19")); }, 0, QDate(), QDate(),
         QDate(2024, 3, 20)},
        {"end texts before the start", [] { return RQCalendarViewController::initWithStartDateString("2024-03-20", "2024-03-18"); }, -1,
         QDate(), QDate(), QDate(2024, 3, 20)},
        {"an end before today", [] { return RQCalendarViewController::initWithEndDateString("2024-03-10"); }, -2, QDate(), QDate(),
         QDate(2024, 3, 14)},
    };
    for (const CalendarWindowCase &c : cases) {
        SCOPED_TRACE(c.label);
        // All rows share one fixture, so the count of the row before must not reach this one.
        m_results = 0;
        RQCalendarViewController *screen = push(c.make());
        EXPECT_EQ(screen->dayNumber(), c.dayNumber);
        QList<QDate> pickable;
        for (const CalendarMonth &month : screen->calendarMonth()) {
            for (const CalendarDayRef &d : month) {
                // A day drawn selected is not counted, so the first two rows also hold that no day
                // of the window is preselected.
                if (d->style == CalendarDay::StyleWeekday || d->style == CalendarDay::StyleWeekend)
                    pickable.append(d->qdate());
            }
        }
        // Dates are compared as ISO text so that a failure prints something readable.
        const auto text = [](const QDate &date) { return date.toString(Qt::ISODate).toStdString(); };
        EXPECT_EQ(text(pickable.isEmpty() ? QDate() : pickable.first()), text(c.firstPickable));
        EXPECT_EQ(text(pickable.isEmpty() ? QDate() : pickable.last()), text(c.lastPickable));
        tapDay(screen, c.tapped);
        flush();
        if (c.firstPickable.isValid()) {
            ASSERT_TRUE(tvx::test::waitUntil([&] { return m_results == 1; }));
            EXPECT_EQ(m_begin.date().date(), c.tapped);
        } else {
            EXPECT_EQ(m_results, 0) << "no day can be picked";
            // Nor the selected day, drawn selected past the window's end.
            for (const CalendarMonth &month : screen->calendarMonth()) {
                for (const CalendarDayRef &d : month) {
                    if (d->style == CalendarDay::StyleSelected) {
                        tapDay(screen, d->qdate());
                        flush();
                    }
                }
            }
            EXPECT_EQ(m_results, 0) << "the selected day past the end is not handed back";
        }
        // A screen that handed nothing back is still open. It is removed by hand, so the next row
        // starts from the root again.
        if (m_navigation->topViewController() == screen)
            m_navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return m_navigation->topViewController() == m_root; }));
    }
}

TEST_F(CalendarScreenTest, BackButtonClosesWithoutAResult)
{
    auto *screen = push(RQCalendarViewController::initWithEndDateString(QStringLiteral("2024-04-30")));
    ASSERT_TRUE(screen->leftBarButton());
    ASSERT_TRUE(tvx::test::tapOnWindow(screen->leftBarButton()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_navigation->topViewController() == m_root; }));
    EXPECT_EQ(m_results, 0);
}

TEST_F(CalendarScreenTest, RegisteredScreenOpensFromItsName)
{
    RQCalendarViewController::registerScreen();
    // Arguments travel as a map of texts, so the screen has to parse the dates itself; the ones
    // given here are all optional to this check except the window and the title.
    ASSERT_TRUE(RQScreenRegistry::pushScreen(m_navigation, RQCalendarViewController::kScreenName,
                                             {{QStringLiteral("earliestDate"), QStringLiteral("2015-02-01")},
                                              {QStringLiteral("latestDate"), QStringLiteral("2015-02-28")},
                                              {QStringLiteral("beginDate"), QStringLiteral("2015-02-10")},
                                              {QStringLiteral("title"), QStringLiteral("选择日期")}}));
    flush();
    auto *screen = qobject_cast<CalendarViewController *>(m_navigation->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), QStringLiteral("选择日期"));
    // The window of 28 days is followed by 1 March, and the grids include the month of that
    // following day, so March is shown although none of its days can be picked.
    ASSERT_EQ(screen->calendarMonth().size(), 2);
    EXPECT_EQ(screen->calendarMonth()[0].size(), 28);
}

// A booking screen opens the calendar by its registry name and gets the day, or the range,
// back through its result handler.
struct CalendarHandBackCase
{
    const char *label;
    QVariantMap arguments;
    // Tapped in this order. For the stay, the range given in the arguments is already complete, so
    // the first tap starts a new one and the second ends it.
    QList<QDate> taps;
    // Compared as a whole map, so a one-day choice must come back without any endDate key. The key
    // also tells the test which kind of calendar it is looking at.
    QVariantMap expected;
};

TEST_F(CalendarScreenTest, OpenedByNameThePickedDaysGoBackToTheOpener)
{
    RQCalendarViewController::registerScreen();
    const CalendarHandBackCase cases[] = {
        {"one day of a four-week February",
         {{"earliestDate", "2015-02-01"}, {"latestDate", "2015-02-28"}, {"beginDate", "2015-02-01"}},
         {QDate(2015, 2, 10)},
         {{"beginDate", "2015-02-10"}}},
        {"a stay",
         {{"earliestDate", "2024-03-13"}, {"latestDate", "2024-06-11"}, {"beginDate", "2024-03-15"},
          {"endDate", "2024-03-17"}, {"title", "入住日期"}, {"beginTips", "请选择入住日期"},
          {"endTips", "请选择离店日期"}, {"beginAnnotation", "入住"}, {"endAnnotation", "离店"}},
         {QDate(2024, 3, 21), QDate(2024, 3, 24)},
         {{"beginDate", "2024-03-21"}, {"endDate", "2024-03-24"}}},
    };
    for (const CalendarHandBackCase &c : cases) {
        SCOPED_TRACE(c.label);
        auto *opener = new RegistryOpenerScreen(RQCalendarViewController::kScreenName, c.arguments);
        m_navigation->pushViewController(opener, false);
        flush();
        ASSERT_TRUE(tvx::test::tapOnWindow(opener->openButton()));
        flush();
        auto *screen = qobject_cast<CalendarViewController *>(m_navigation->topViewController());
        ASSERT_TRUE(screen);
        // The registry must know that the opener waits for this screen, otherwise a picked day
        // would have nowhere to go.
        EXPECT_TRUE(RQScreenRegistry::expectsResult(screen));
        if (c.expected.contains("endDate")) {
            EXPECT_EQ(screen->title(), "入住日期");
            EXPECT_EQ(cellOf(screen, QDate(2024, 3, 13))->DateLabel()->text(), "今天");
            EXPECT_EQ(cellOf(screen, QDate(2024, 3, 15))->LunarCalendar()->text(), "入住");
        } else {
            EXPECT_EQ(screen->calendarMonth().first().size(), 28);
        }
        for (const QDate &day : c.taps)
            tapDay(screen, day);
        ASSERT_TRUE(tvx::test::waitUntil([&] { return m_navigation->topViewController() == opener; }));
        // Exactly one result, even for the stay, whose first tap must not send a half-finished
        // range.
        ASSERT_EQ(opener->results().size(), 1);
        EXPECT_EQ(opener->results().first().toMap(), c.expected);
        // The opener is taken off as well, so the next case does not start on top of it.
        m_navigation->popViewControllerAnimated(false);
        flush();
    }
}

struct CalendarLabelRow
{
    QDate date;
    // What stands in the date label: 今天 or the name of a festival where there is one, else the day
    // number.
    const char *shown;
    const char *lunar;
};

TEST_F(CalendarScreenTest, OpenedByNameItShowsLunarDaysFestivalsAndToday)
{
    // The clock is moved before the calendar is opened, because 今天 is worked out from it.
    pinNow(QDateTime(QDate(2020, 3, 2), QTime(10, 0), QTimeZone("Asia/Shanghai")));
    RQCalendarViewController::registerScreen();
    auto *opener = new RegistryOpenerScreen(RQCalendarViewController::kScreenName,
                                            {{"earliestDate", "2020-01-01"}, {"latestDate", "2021-02-28"}, {"beginDate", "2020-01-02"}});
    m_navigation->pushViewController(opener, false);
    flush();
    ASSERT_TRUE(tvx::test::tapOnWindow(opener->openButton()));
    flush();
    auto *calendar = qobject_cast<CalendarViewController *>(m_navigation->topViewController());
    ASSERT_TRUE(calendar);
    // The rows cover separate sources of names: lunar festivals, a solar term, a fixed national
    // day and today. 1 October 2020 was also the 15th of the eighth lunar month, so that row holds
    // which of two festivals is shown. 23 May begins a leap month, which gets no name and keeps
    // its number.
    const CalendarLabelRow rows[] = {
        {QDate(2020, 1, 25), "春节", "初一"}, {QDate(2020, 5, 23), "23", "初一"}, {QDate(2021, 2, 11), "除夕", "三十"},
        {QDate(2020, 10, 1), "国庆节", "十五"}, {QDate(2020, 4, 4), "清明", "十二"}, {QDate(2020, 3, 2), "今天", "初九"},
    };
    for (const CalendarLabelRow &row : rows) {
        SCOPED_TRACE(row.date.toString(Qt::ISODate).toStdString());
        CalendarCollectionViewCell *cell = cellOf(calendar, row.date);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->DateLabel()->text(), QString::fromUtf8(row.shown));
        EXPECT_EQ(cell->LunarCalendar()->text(), QString::fromUtf8(row.lunar));
    }
    // The month of the lunar dates, which the cells leave out.
    EXPECT_EQ(CalendarLogic::LunarForSolarYear(2020, 1, 25), QStringLiteral("正-初一"));
    // The 闰 marks a leap month, here a second fourth month. The cells show only 初一 for it, so the
    // difference can be checked nowhere but in this text.
    EXPECT_EQ(CalendarLogic::LunarForSolarYear(2020, 5, 23), QStringLiteral("闰四-初一"));
    EXPECT_EQ(CalendarLogic::LunarForSolarYear(2021, 2, 11), QStringLiteral("腊-三十"));

    // The new arguments are for the next opening; the calendar on screen keeps the window it was
    // opened with.
    opener->setArguments({{"earliestDate", "2026-02-01"}, {"latestDate", "2026-02-28"}});
    ASSERT_TRUE(tvx::test::tapOnWindow(calendar->leftBarButton()));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return m_navigation->topViewController() == opener; }));
    EXPECT_TRUE(opener->results().isEmpty()) << "back hands nothing";
    ASSERT_TRUE(tvx::test::tapOnWindow(opener->openButton()));
    flush();
    // The earlier pointer belonged to the calendar just closed, so the new one is taken from the
    // navigation controller before any cell is looked up.
    calendar = qobject_cast<CalendarViewController *>(m_navigation->topViewController());
    ASSERT_TRUE(calendar);
    // Now is still pinned to 2020, so today's name cannot stand in for the festival here.
    CalendarCollectionViewCell *springFestival = cellOf(calendar, QDate(2026, 2, 17));
    ASSERT_TRUE(springFestival);
    EXPECT_EQ(springFestival->DateLabel()->text(), QStringLiteral("春节"));
}

} // namespace
