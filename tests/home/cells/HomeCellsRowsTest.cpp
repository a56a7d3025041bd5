#include "NqUtilityButtons.h"
#include "RQFont.h"
#include "RQTableView.h"
#include "SideTableViewCell.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Hears a side row's button by index and by the button, in order.
class SideRowListener : public SideTableViewCellDelegate
{
public:
    bool byIndex = true;
    bool byButton = true;
    QStringList heard;
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *, qint64 index) override
    {
        if (byIndex)
            heard << QStringLiteral("index %1").arg(index);
    }
    void swippableTableViewCellDidTriggerRightUtilityButton(SideTableViewCell *, RQBaseButton *button) override
    {
        if (byButton)
            heard << QStringLiteral("code %1").arg(qobject_cast<NqButton *>(button)->tagTag());
    }
};

// A row as a trip-node list builds it from its own layout.
class NodeSideRow : public SideTableViewCell
{
public:
    NodeSideRow() : SideTableViewCell(LayoutResource())
    {
        caption = new QLabel(QStringLiteral("北京—上海"), this);
    }
    QLabel *caption = nullptr;
};

std::unique_ptr<NodeSideRow> nodeRow(RQTableView *table)
{
    QList<RQBaseButton *> right{NqButton::buttonWithTitle(QStringLiteral("转交"), Qt::blue, 11),
                                NqButton::buttonWithTitle(QStringLiteral("删除"), Qt::red, 12)};
    return std::unique_ptr<NodeSideRow>(SideTableViewCell::xibWithReuseIdentifier<NodeSideRow>(QStringLiteral("node"), table, right));
}

TEST(SideRow, ReportsByIndexThenByButton)
{
    RQTableView table;
    const struct
    {
        bool byIndex;
        bool byButton;
        QStringList heard;
    } rows[] = {{true, true, {QStringLiteral("index 0"), QStringLiteral("code 12")}},
                {true, false, {QStringLiteral("index 0")}},
                {false, true, {QStringLiteral("code 12")}}};
    for (const auto &row : rows) {
        auto cell = nodeRow(&table);
        SideRowListener listener;
        listener.byIndex = row.byIndex;
        listener.byButton = row.byButton;
        cell->setSideDelegate(&listener);
        EXPECT_EQ(cell->delegate(), &listener);
        cell->rightUtilityButtonHandler(cell->rightUtilityButtons().at(1));
        EXPECT_EQ(listener.heard, row.heard);
    }
}

TEST(SideRow, PlainDelegateHearsOnlyTheIndexAndTheLayoutIsTheSubclasss)
{
    RQTableView table;
    auto cell = nodeRow(&table);
    EXPECT_EQ(cell->caption->parentWidget(), cell->scrollViewContentView());
    SideRowListener listener;
    cell->setDelegate(&listener);
    cell->rightUtilityButtonHandler(cell->rightUtilityButtons().at(0));
    EXPECT_EQ(listener.heard, QStringList{QStringLiteral("index 1")});
    EXPECT_EQ(cell->sideDelegate(), nullptr);
}

} // namespace
