#include "DemoBackend.h"
#include "BillJourney.h"
#include "E2EApplication.h"
#include "LogCapture.h"
#include "RQAssociationDataViewController.h"
#include "RQBillLabelImageViewCell.h"
#include "RQBillTypeCollectionCell.h"
#include "RQBillTypeController.h"
#include "RQButton.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomView.h"
#include "RQReceiptManager.h"
#include "RQReceiptViewController.h"
#include "RQSearchHeadView.h"
#include "RQTableView.h"
#include "TestSupport.h"
#include "desks/DemoBillLedger.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

using tvx::test::waitUntil;

namespace {

// Counts the answers the request road has handed to their callers for one action: its log line
// for an answer comes right before the caller's block runs.
class AnswerCounter
{
public:
    explicit AnswerCounter(const char *action) : m_action(QString::fromLatin1(action)) {}
    int count() const
    {
        const QStringList lines = m_log.lines("tvx.network");
        return int(std::count_if(lines.cbegin(), lines.cend(),
                                 [this](const QString &line) { return line.startsWith(m_action + QLatin1String(" code")); }));
    }

private:
    const QString m_action;
    const tvx::test::LogCapture m_log{QStringLiteral("tvx.network.info=true")};
};

class BusinesserJourney : public BillJourney
{
protected:
    RQReceiptViewController *bill() const { return qobject_cast<RQReceiptViewController *>(topScreen()); }

    RQBillLabelImageViewCell *businesserField()
    {
        RQTableView *table = bill()->tableView();
        auto find = [&]() -> RQBillLabelImageViewCell * {
            for (auto *cell : table->findChildren<RQBillLabelImageViewCell *>(QStringLiteral("field_standard_businesser"))) {
                if (cell->isVisible())
                    return cell;
            }
            return nullptr;
        };
        RQBillLabelImageViewCell *found = find();
        for (int offset = 0; !found && offset <= table->contentHeight(); offset += 200) {
            table->setContentOffsetY(offset);
            found = find();
        }
        if (found)
            table->ensureWidgetVisible(found, 0, 60);
        return found;
    }
};

// 费用报销 → 费用申请单 → 业务员: the colleague list turns to its next page as it is scrolled to
// its end, the server searches it by a part of a name, and the tapped colleague fills the field.
TEST_F(BusinesserJourney, AColleagueIsFoundOnTheServerAndTakenAsBusinessman)
{
    signInAndReturnHome();
    ASSERT_NO_FATAL_FAILURE(openNewTemplateBill(QStringLiteral("BI001")));

    RQBillLabelImageViewCell *field = businesserField();
    ASSERT_TRUE(field);
    tap(field);
    RQAssociationDataViewController *people = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (people = qobject_cast<RQAssociationDataViewController *>(topScreen())) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return people->data().size() == RQAssociationDataViewController::kPageSize; })) << hudText().toStdString();
    EXPECT_EQ(people->title(), "业务员");
    RQProgressHUB::dismiss();

    // Scrolled to the end, the list asks for the next page, which takes the place of the first.
    const QString firstOfPageOne = people->data().first().row.value(QLatin1String("label")).toString();
    RQTableView *table = people->tableView();
    QCoreApplication::processEvents();
    table->setContentOffsetY(table->contentHeight());
    table->beginDrag();
    table->dragBy(-120);
    table->endDrag();
    ASSERT_TRUE(waitUntil([&] {
        return backend().lastRequest(QStringLiteral("qryReqUserSelection")).field(QStringLiteral("pageNum")) == "2" && !people->isRefreshing()
               && people->data().size() == RQAssociationDataViewController::kPageSize
               && people->data().first().row.value(QLatin1String("label")).toString() != firstOfPageOne;
    })) << hudText().toStdString();
    const QString wanted = people->data().last().row.value(QLatin1String("label")).toString();
    ASSERT_GE(wanted.size(), 2);
    RQProgressHUB::dismiss();

    // A part of the name and Return: the server answers the matching colleagues from page one.
    const QString part = wanted.left(wanted.size() - 1);
    auto *search = people->findChild<RQSearchHeadView *>(QStringLiteral("associationSearch"));
    ASSERT_TRUE(search);
    tapToFocus(search->searchBar());
    ASSERT_TRUE(tvx::test::typeIntoFocus(part));
    const AnswerCounter answers("qryReqUserSelection");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The server has the question and its answer is on the list: on a slow machine the rows of
    // the last page stay a while, and the answer replaces them (and their headers) when it comes.
    ASSERT_TRUE(waitUntil([&] {
        return backend().lastRequest(QStringLiteral("qryReqUserSelection")).field(QStringLiteral("main_reqUser")) == part
            && answers.count() > 0 && !people->isRefreshing();
    }));
    EXPECT_EQ(backend().lastRequest(QStringLiteral("qryReqUserSelection")).field(QStringLiteral("pageNum")), "1");
    int index = -1;
    ASSERT_TRUE(waitUntil([&] {
        index = -1;
        for (int i = 0; i < people->data().size(); ++i) {
            if (people->data().at(i).row.value(QLatin1String("label")).toString() == wanted)
                index = i;
        }
        return index >= 0;
    })) << hudText().toStdString();
    for (const auto &record : people->data())
        EXPECT_TRUE(record.row.value(QLatin1String("label")).toString().contains(part)
                    || record.row.value(QLatin1String("emp_no")).toString().contains(part));
    RQProgressHUB::dismiss();

    // The tapped colleague is the field's value.
    const QString wantedId = people->data().at(index).row.value(QLatin1String("value")).toString();
    QWidget *row = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (row = shownNamed(QStringLiteral("associationHeader%1").arg(index))) != nullptr; }));
    people->tableView()->ensureWidgetVisible(row, 0, 20);
    QCoreApplication::processEvents();
    // The header found may be one the last reload has already replaced and not yet deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(waitUntil([&] { return (row = shownNamed(QStringLiteral("associationHeader%1").arg(index))) != nullptr; }));
    tap(row);
    ASSERT_TRUE(waitUntil([&] { return bill() != nullptr; })) << index << " of " << people->data().size() << " " << stack().join(',').toStdString();
    RQBillLabelImageViewCell *chosen = businesserField();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->tailLabel()->text(), wanted);

    // The draft is saved with the colleague in the column.
    RQReceiptBottomView *bar = bill()->receiptBottomView();
    ASSERT_TRUE(bar);
    RQButton *save = nullptr;
    for (RQButton *button : {bar->leftButton(), bar->middleButton(), bar->rightButton()}) {
        if (button->isVisible() && button->title() == QStringLiteral("保存"))
            save = button;
    }
    ASSERT_TRUE(save);
    tap(save);
    ASSERT_TRUE(waitUntil([&] { return backend().requestCount(QStringLiteral("saveBillForDraft")) == 1; }));
    const QString sent = backend().lastRequest(QStringLiteral("saveBillForDraft")).field(QStringLiteral("billData"));
    // The column goes by the colleague's id; the applicant stays the employee.
    EXPECT_TRUE(sent.contains(QStringLiteral("\"standard_businesser\":\"%1\"").arg(wantedId))) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("\"main_reqUser\":\"demo\""))) << sent.toStdString();
    ASSERT_TRUE(waitUntil([&] {
        for (const DemoBillLedger::Bill &stored : backend().bills().bills()) {
            if (stored.loginName == QLatin1String("demo") && stored.status == QLatin1String("draft"))
                return true;
        }
        return false;
    })) << hudText().toStdString();
}

} // namespace
