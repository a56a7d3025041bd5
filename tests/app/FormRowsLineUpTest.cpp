// Every form screen that mixes typed rows (a text field) with chosen rows (a value label), shown
// as the application shows it over the demo back end: the text of a typed row starts where the
// text of a chosen row starts (or, on forms whose values stand to the right, ends where it ends),
// read off the window's pixels.
#include "AppScreenTableTest.h"
#include "BaseTableViewController.h"
#include "InvoiceCheckViewController.h"
#include "InvoiceVettingFilterViewController.h"
#include "QrnSelectDatePicker.h"
#include "RQAddInvoiceViewController.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTailTextFieldCell.h"
#include "RQCommonCell.h"
#include "RQIVFilterEntity.h"
#include "RQIndexPath.h"
#include "RQReceiptViewController.h"
#include "RQTableView.h"
#include "SingleSupplementViewController.h"
#include "TestSupport.h"
#include "XKeyboardTextField.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <functional>
#include <optional>
#include <vector>
#include <gtest/gtest.h>

using tvx::test::tapOnWindow;
using tvx::test::waitUntil;

namespace {

// A typed row's text holder (a text field) and a chosen row's (a label), on the same screen.
struct Holders
{
    QLineEdit *typed = nullptr;
    QLabel *chosen = nullptr;
};

// Two rows to compare: `find` brings both into sight (a list may make its rows anew as it
// scrolls or reloads) and names their text holders.
struct RowPair
{
    const char *what;
    std::function<Holders()> find;
};

struct LineUpCase
{
    const char *name;
    std::function<BaseTableViewController *(DemoSession &session)> make;
    std::function<bool(BaseTableViewController *)> ready;
    // Fills rows as a user does; the pairs of rows to compare.
    std::function<std::vector<RowPair>(BaseTableViewController *)> fill;
};

void PrintTo(const LineUpCase &c, std::ostream *os)
{
    *os << c.name;
}

int colourDistance(QRgb a, QRgb b)
{
    return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))), qAbs(qBlue(a) - qBlue(b)));
}

// The columns a text's ink covers: pixels at least half as far from the background as the
// farthest one.
struct Ink
{
    int left = -1;
    int right = -1;
    QRgb background = 0;
    QRgb colour = 0;
};

Ink inkOf(const QImage &image, std::optional<QRgb> background = std::nullopt)
{
    Ink ink;
    if (background) {
        ink.background = *background;
    } else {
        QHash<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++counts[image.pixel(x, y)];
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                ink.background = it.key();
            }
        }
    }
    int farthest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int distance = colourDistance(image.pixel(x, y), ink.background);
            if (distance > farthest) {
                farthest = distance;
                ink.colour = image.pixel(x, y);
            }
        }
    }
    if (farthest < 40)
        return ink;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (colourDistance(image.pixel(x, y), ink.background) * 2 >= farthest) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
        }
    }
    return ink;
}

// Where a shown text starts (or, right-aligned, ends) in the window's coordinates: its ink in
// the window, less the ink's own distance from the text's start (or end) in the same font and
// colours, so that texts with other first (or last) characters compare.
std::optional<int> shownTextEdge(QWidget *window, QWidget *holder, const QString &text, bool rightAligned)
{
    if (!holder || !holder->isVisible() || text.isEmpty())
        return std::nullopt;
    const QRect place(holder->mapTo(window, QPoint()), holder->size());
    const QImage shown = window->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    const Ink seen = inkOf(shown);
    if (seen.left < 0)
        return std::nullopt;
    const QFontMetrics metrics(holder->font());
    const int start = 20;
    QImage alone(metrics.horizontalAdvance(text) + 2 * start, metrics.height() + 10, QImage::Format_RGB32);
    alone.fill(seen.background);
    {
        QPainter painter(&alone);
        painter.setFont(holder->font());
        painter.setPen(QColor(seen.colour));
        painter.drawText(QPoint(start, 5 + metrics.ascent()), text);
    }
    const Ink own = inkOf(alone, seen.background);
    if (own.left < 0)
        return std::nullopt;
    if (rightAligned)
        return place.x() + seen.right + 1 + (start + metrics.horizontalAdvance(text) - own.right - 1);
    return place.x() + seen.left - (own.left - start);
}

// What a text holder shows: a field its text, else its hint; a label its text.
QString shownText(const QWidget *holder)
{
    if (auto *field = qobject_cast<const QLineEdit *>(holder))
        return field->text().isEmpty() ? field->placeholderText() : field->text();
    if (auto *label = qobject_cast<const QLabel *>(holder))
        return label->text();
    return QString();
}

bool rightAligned(const QWidget *holder)
{
    if (auto *field = qobject_cast<const QLineEdit *>(holder))
        return field->alignment() & Qt::AlignRight;
    if (auto *label = qobject_cast<const QLabel *>(holder))
        return label->alignment() & Qt::AlignRight;
    return false;
}

// The form's row of that preset, scrolled into sight.
RQCommonCell *supplementRow(SingleSupplementViewController *form, qint64 preset)
{
    const RQIndexPath at = form->indexPathOfRow(preset);
    if (!at.isValid())
        return nullptr;
    form->tableView()->scrollRectToVisible(form->tableView()->rectForRowAtIndexPath(at));
    QApplication::processEvents();
    return qobject_cast<RQCommonCell *>(form->tableView()->cellForRowAtIndexPath(at));
}

// Taps a field, types and ends the typing with Return, as a user does.
bool typeInto(QLineEdit *field, const QString &text)
{
    if (!field || !tvx::test::tapAndType(field, text))
        return false;
    return tvx::test::pressKeyInFocus(Qt::Key_Return);
}

// Whether the whole of a widget lies in sight in the screen's list.
bool inSight(BaseTableViewController *screen, QWidget *widget)
{
    QWidget *viewport = screen->tableView()->viewport();
    return widget->isVisible() && viewport->rect().contains(QRect(widget->mapTo(viewport, QPoint()), widget->size()));
}

// The first cell of that kind in sight that passes `wanted`.
template <class Cell>
Cell *cellInSight(BaseTableViewController *screen, const std::function<bool(Cell *)> &wanted)
{
    for (Cell *cell : screen->tableView()->findChildren<Cell *>()) {
        if (inSight(screen, cell) && wanted(cell))
            return cell;
    }
    return nullptr;
}

// A template form (a bill, an invoice): from its top down to the first place where a field to
// type in and a chosen value stand in sight together; the value typed there beside the chosen
// one. Both keep their values to the right.
std::vector<RowPair> billRows(BaseTableViewController *screen)
{
    RQTableView *table = screen->tableView();
    RQBillLabelImageViewCell *chosen = nullptr;
    RQBillTailTextFieldCell *typed = nullptr;
    for (int offset = 0; offset <= table->contentHeight() && !(chosen && typed); offset += 100) {
        table->setContentOffsetY(offset);
        QApplication::processEvents();
        chosen = cellInSight<RQBillLabelImageViewCell>(screen,
                                                       [](RQBillLabelImageViewCell *cell) { return !cell->tailLabel()->text().isEmpty(); });
        // A row with a scan button ends its value before the button.
        typed = cellInSight<RQBillTailTextFieldCell>(screen, [](RQBillTailTextFieldCell *cell) {
            return !cell->tailTextFiled()->isReadOnly() && cell->tailTextFiled()->echoMode() == QLineEdit::Normal
                   && !(cell->scanButton() && cell->scanButton()->isVisible());
        });
    }
    if (!chosen || !typed)
        return {};
    const QString typedName = typed->objectName();
    const QString chosenName = chosen->objectName();
    EXPECT_TRUE(typeInto(typed->tailTextFiled(), QStringLiteral("300")));
    return {{"typed value, chosen value", [=]() -> Holders {
                 const auto named = [](const QString &name) { return [name](QWidget *cell) { return cell->objectName() == name; }; };
                 auto *field = cellInSight<RQBillTailTextFieldCell>(screen, named(typedName));
                 auto *label = cellInSight<RQBillLabelImageViewCell>(screen, named(chosenName));
                 if (!field || !label)
                     return {};
                 return {field->tailTextFiled(), label->tailLabel()};
             }}};
}

const QList<LineUpCase> &lineUpCases()
{
    using Session = DemoSession;
    using Form = SingleSupplementViewController;
    static const QList<LineUpCase> cases{
        {"Supplement", // 补单
         [](Session &) { return new Form(); },
         [](BaseTableViewController *screen) {
             auto *form = qobject_cast<Form *>(screen);
             return form->tableView()->tableFooterView() != nullptr && !form->topCells().isEmpty();
         },
         [](BaseTableViewController *screen) -> std::vector<RowPair> {
             auto *form = qobject_cast<Form *>(screen);
             form->chooseItemType(1);
             QApplication::processEvents();
             RQCommonCell *number = supplementRow(form, Form::FlightNumber);
             EXPECT_TRUE(number && typeInto(number->textField(), QStringLiteral("CA1234")));
             const auto rows = [form](qint64 typed, qint64 chosen) {
                 return [=]() -> Holders {
                     RQCommonCell *first = supplementRow(form, typed);
                     RQCommonCell *second = supplementRow(form, chosen);
                     if (!first || !second)
                         return {};
                     // Both whole in sight, a little clear of the list's edges.
                     form->tableView()->ensureWidgetVisible(first, 0, 10);
                     form->tableView()->ensureWidgetVisible(second, 0, 10);
                     return {first->textField(), second->rightLabel()};
                 };
             };
             return {{"航班班号 typed, 舱位等级", rows(Form::FlightNumber, Form::Cabin)},
                     {"合计金额's hint, 出发日期", rows(Form::FlightAmount, Form::FlightDate)}};
         }},
        {"InvoiceCheck", // 发票验真
         [](Session &) { return new InvoiceCheckViewController(); },
         [](BaseTableViewController *screen) { return screen->tableView()->findChild<QWidget *>(QStringLiteral("checkRow4")) != nullptr; },
         [](BaseTableViewController *screen) -> std::vector<RowPair> {
             const auto row = [screen](int index) { return screen->tableView()->findChild<QWidget *>(QStringLiteral("checkRow%1").arg(index)); };
             EXPECT_TRUE(typeInto(row(0)->findChild<QLineEdit *>(QStringLiteral("checkRowField")), QStringLiteral("044031900111")));
             EXPECT_TRUE(tapOnWindow(row(2)));
             QrnSelectDatePicker *picker = nullptr;
             EXPECT_TRUE(waitUntil([&] {
                 for (QWidget *widget : QApplication::allWidgets()) {
                     if (auto *shown = qobject_cast<QrnSelectDatePicker *>(widget); shown && shown->isVisible())
                         picker = shown;
                 }
                 return picker != nullptr;
             }));
             if (!picker)
                 return {};
             picker->datePickerValueChange(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
             picker->confirmBtnClick();
             EXPECT_TRUE(waitUntil([&] { return row(2)->findChild<QLabel *>(QStringLiteral("checkRowLabel"))->text() == "20240315"; }));
             // The page's five rows all stand in sight.
             const auto rows = [row](int typed) {
                 return [=]() -> Holders {
                     return {row(typed)->findChild<QLineEdit *>(QStringLiteral("checkRowField")),
                             row(2)->findChild<QLabel *>(QStringLiteral("checkRowLabel"))};
                 };
             };
             return {{"发票代码 typed, 开票日期", rows(0)}, {"发票号码's hint, 开票日期", rows(1)}};
         }},
        {"TravelBill", // 差旅费报销单
         [](Session &) {
             // A new template bill of the demo's travel reimbursement.
             auto *screen = new RQReceiptViewController();
             screen->setBillInfoId(QStringLiteral("BT-301"));
             screen->setPageStatus(QStringLiteral("billIn"));
             screen->setTitle(QStringLiteral("差旅费报销单"));
             return screen;
         },
         [](BaseTableViewController *screen) { return screen->bottomView() != nullptr; },
         billRows},
        {"InvoiceEditor", // 发票添加
         [](Session &) { return new RQAddInvoiceViewController(0, QString(), std::nullopt); },
         [](BaseTableViewController *screen) {
             return screen->bottomView() && !qobject_cast<RQAddInvoiceViewController *>(screen)->templateAreas().isEmpty();
         },
         billRows},
        {"ApprovalFilter", // 筛选 of the invoice vetting list
         [](Session &) { return new InvoiceVettingFilterViewController(RQIVFilterEntity()); },
         [](BaseTableViewController *screen) { return screen->tableView()->findChild<QWidget *>(QStringLiteral("vettingFilterRow4")) != nullptr; },
         [](BaseTableViewController *screen) -> std::vector<RowPair> {
             const auto row = [screen](int index) {
                 return screen->tableView()->findChild<RQCommonCell *>(QStringLiteral("vettingFilterRow%1").arg(index));
             };
             EXPECT_TRUE(typeInto(row(3)->textField(), QStringLiteral("张伟")));
             // The five rows all stand in sight.
             const auto rows = [row](int typed, int chosen) {
                 return [=]() -> Holders { return {row(typed)->textField(), row(chosen)->rightLabel()}; };
             };
             return {{"申请人 typed, 组织机构", rows(3, 2)}, {"单据编号's hint, 开始时间", rows(4, 0)}};
         }},
    };
    return cases;
}

class FormRowsLineUpTest : public tvx::test::AppScreenTableTest, public ::testing::WithParamInterface<LineUpCase>
{
};

TEST_P(FormRowsLineUpTest, TypedAndChosenRowsShowTheirTextFromOneEdge)
{
    const LineUpCase &c = GetParam();
    BaseTableViewController *screen = freshScreen<BaseTableViewController>(c);
    ASSERT_TRUE(screen);
    const std::vector<RowPair> pairs = c.fill(screen);
    ASSERT_FALSE(pairs.empty());
    // Nothing edited while the rows are read: no cursor among the text.
    BaseViewController::resignViewFirstResponder();
    QApplication::processEvents();
    screenshot(QStringLiteral("form-rows-line-up-%1.png").arg(QString::fromLatin1(c.name)));
    for (const RowPair &pair : pairs) {
        SCOPED_TRACE(pair.what);
        const Holders rows = pair.find();
        QApplication::processEvents();
        ASSERT_TRUE(rows.typed && inSight(screen, rows.typed) && rows.chosen && inSight(screen, rows.chosen));
        const bool right = rightAligned(rows.typed);
        // Both kinds of row keep their values to the same side.
        EXPECT_EQ(rightAligned(rows.chosen), right);
        const QString texts = shownText(rows.typed) + QStringLiteral(" / ") + shownText(rows.chosen);
        const std::optional<int> typed = shownTextEdge(m_window.get(), rows.typed, shownText(rows.typed), right);
        const std::optional<int> chosen = shownTextEdge(m_window.get(), rows.chosen, shownText(rows.chosen), right);
        ASSERT_TRUE(typed && chosen) << texts.toStdString();
        EXPECT_EQ(*typed, *chosen) << texts.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FormRowsLineUpTest, ::testing::ValuesIn(lineUpCases()),
                         [](const ::testing::TestParamInfo<LineUpCase> &info) { return std::string(info.param.name); });

} // namespace
