#include "TravellerTestFixture.h"

#include "AlertViewController.h"
#include "RQCityHeaderView.h"
#include "RQContactSearchBar.h"
#include "RQIndexPath.h"
#include "RQNationalityController.h"
#include "RQNationalityEntityList.h"
#include "RQTableView.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

RQNationalityEntity nationalityOf(const QString &code, const QString &name)
{
    RQNationalityEntity entry;
    entry.code = code;
    entry.name = name;
    return entry;
}

QStringList namesOf(const QList<RQNationalityEntity> &entries)
{
    QStringList names;
    for (const RQNationalityEntity &entry : entries)
        names << entry.name;
    return names;
}

TEST(NationalityList, PinyinInitialsAndCodeFindTheEntries)
{
    RQNationalityGroupList::deleteHistoryNationalityData();
    RQNationalityEntityList list;
    list.dataList = {nationalityOf(QStringLiteral("US"), QStringLiteral("美国")), nationalityOf(QStringLiteral("CN"), QStringLiteral("中国")),
                     nationalityOf(QStringLiteral("XX"), QString())};
    const QList<RQNationalityEntity> prepared = list.integrationNationalityList();
    ASSERT_EQ(prepared.size(), 2) << "an entry without a name is dropped";
    EXPECT_EQ(prepared.at(0).pinyin, QStringLiteral("meiguo"));
    EXPECT_EQ(prepared.at(0).firstLetter, QStringLiteral("M"));
    EXPECT_EQ(prepared.at(1).firstLetter, QStringLiteral("Z"));

    const RQNationalityGroupList groups = RQNationalityGroupList::groupListWithNationalityEntityList(prepared);
    EXPECT_EQ(groups.firstLetterList(), (QStringList{QStringLiteral("M"), QStringLiteral("Z")}));
    struct SearchCase
    {
        QString typed;
        QStringList found;
    };
    const QList<SearchCase> cases = {
        {QStringLiteral("mg"), {QStringLiteral("美国")}},
        {QStringLiteral("MG"), {QStringLiteral("美国")}},
        {QStringLiteral("zhong"), {QStringLiteral("中国")}},
        {QStringLiteral("Zhong"), {QStringLiteral("中国")}},
        // Typed with tone marks, precomposed or as loose accents.
        {QStringLiteral("zhōng"), {QStringLiteral("中国")}},
        {QStringLiteral("ZHŌNG"), {QStringLiteral("中国")}},
        {QStringLiteral("mĕi"), {QStringLiteral("美国")}},
        {QStringLiteral("me\u0301i"), {QStringLiteral("美国")}},
        {QStringLiteral("cn"), {QStringLiteral("中国")}},
        {QStringLiteral("国"), {QStringLiteral("美国"), QStringLiteral("中国")}},
        {QStringLiteral("xyz"), {}},
    };
    for (const SearchCase &row : cases)
        EXPECT_EQ(namesOf(groups.searchGroupWithKeywords(row.typed)->dataList), row.found) << row.typed.toStdString();
    EXPECT_FALSE(groups.searchGroupWithKeywords(QString()).has_value());
}

TEST(NationalityList, HistoryKeepsTheNewestFirstOncePerCode)
{
    RQNationalityGroupList::deleteHistoryNationalityData();
    RQNationalityGroupList::saveNationalityEntity(nationalityOf(QStringLiteral("JP"), QStringLiteral("日本")));
    RQNationalityGroupList::saveNationalityEntity(nationalityOf(QStringLiteral("CN"), QStringLiteral("中国")));
    RQNationalityGroupList::saveNationalityEntity(nationalityOf(QStringLiteral("JP"), QStringLiteral("日本")));
    const RQNationalityGroup history = RQNationalityGroupList::loadHistoryNationalityGroup();
    EXPECT_EQ(history.firstLetter, QStringLiteral("历"));
    EXPECT_EQ(namesOf(history.dataList), (QStringList{QStringLiteral("日本"), QStringLiteral("中国")}));

    // With a history the groups start with it, and searches leave its copies out.
    RQNationalityEntityList list;
    list.dataList = {nationalityOf(QStringLiteral("JP"), QStringLiteral("日本"))};
    const RQNationalityGroupList groups = RQNationalityGroupList::groupListWithNationalityEntityList(list.integrationNationalityList());
    EXPECT_EQ(groups.firstLetterList(), (QStringList{QStringLiteral("历"), QStringLiteral("R")}));
    EXPECT_EQ(groups.searchGroupWithKeywords(QStringLiteral("jp"))->dataList.size(), 1);
    RQNationalityGroupList::deleteHistoryNationalityData();
    EXPECT_TRUE(RQNationalityGroupList::loadHistoryNationalityGroup().dataList.isEmpty());
}

class NationalityChooserTest : public TravellerTest
{
protected:
    RQNationalityController *openChooser(const std::optional<RQNationalityEntity> &original)
    {
        auto *chooser = new RQNationalityController();
        chooser->setTitle(QStringLiteral("选择国籍"));
        if (original)
            chooser->setOriginalEntity(*original);
        chooser->setSelectBlock([this](const RQNationalityEntity &entry) { m_chosen.append(entry.name); });
        show(chooser);
        EXPECT_TRUE(tvx::test::waitUntil([chooser] { return !chooser->groupList().dataList.isEmpty(); }));
        flush();
        return chooser;
    }

    static QWidget *rowOf(RQNationalityController *chooser, const QString &name)
    {
        RQTableView *table = chooser->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                const RQIndexPath path = RQIndexPath::indexPathForRow(row, section);
                if (chooser->entryAt(path) && chooser->entryAt(path)->name == name) {
                    const QRect rect = table->rectForRowAtIndexPath(path);
                    table->setContentOffsetY(qMax(0, rect.top() - 100));
                    return table->cellForRowAtIndexPath(path);
                }
            }
        }
        return nullptr;
    }

    QStringList m_chosen;
};

TEST_F(NationalityChooserTest, ChoosingRecordsHistoryAndSkipsTheOpenersOwn)
{
    RQNationalityGroupList::deleteHistoryNationalityData();
    RQNationalityController *chooser = openChooser(nationalityOf(QStringLiteral("CN"), QStringLiteral("中国")));
    EXPECT_EQ(chooser->groupList().firstLetterList().first(), QStringLiteral("A"));
    tap(rowOf(chooser, QStringLiteral("中国")));
    EXPECT_TRUE(m_chosen.isEmpty()) << "the opener's own entry changes nothing";
    EXPECT_TRUE(tvx::test::waitUntil([this] { return topScreen() == m_root; }));

    chooser = openChooser(std::nullopt);
    EXPECT_EQ(chooser->groupList().firstLetterList().first(), QStringLiteral("历"));
    auto *header = qobject_cast<RQCityHeaderView *>(chooser->tableViewViewForHeaderInSection(chooser->tableView(), 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->leftLabel()->text(), QStringLiteral("历史"));
    delete header;
    saveWindow(QStringLiteral("people-nationality.png"));

    // Ending the edit leaves search mode: the text goes and the grouped list comes back.
    tap(chooser->searchBar()->searchField());
    tvx::test::typeIntoFocus(QStringLiteral("mg"));
    EXPECT_EQ(chooser->mode(), RQNationalityController::SearchMode);
    ASSERT_TRUE(tvx::test::pressKeyInFocus(Qt::Key_Return));
    flush();
    EXPECT_EQ(chooser->mode(), RQNationalityController::GroupedMode);
    EXPECT_TRUE(chooser->searchBar()->text().isEmpty());
    EXPECT_EQ(chooser->tableView()->numberOfSections(), chooser->groupList().dataList.size());

    // Typing searches; the results list each entry once, and a tap on one picks it.
    tap(chooser->searchBar()->searchField());
    tvx::test::typeIntoFocus(QStringLiteral("mg"));
    EXPECT_EQ(chooser->mode(), RQNationalityController::SearchMode);
    EXPECT_TRUE(namesOf(chooser->searchGroup().dataList).contains(QStringLiteral("美国")));
    tap(rowOf(chooser, QStringLiteral("美国")));
    EXPECT_EQ(m_chosen, QStringList{QStringLiteral("美国")});
    EXPECT_EQ(namesOf(RQNationalityGroupList::loadHistoryNationalityGroup().dataList),
              (QStringList{QStringLiteral("美国"), QStringLiteral("中国")}));

    // Clearing the history asks first.
    chooser = openChooser(std::nullopt);
    chooser->clearHistory();
    AlertViewController *alert = shownAlert(QStringLiteral("提示"));
    ASSERT_TRUE(alert);
    alert->pressButton(alert->buttons().at(1));
    flush();
    EXPECT_NE(chooser->groupList().firstLetterList().first(), QStringLiteral("历"));
    EXPECT_TRUE(RQNationalityGroupList::loadHistoryNationalityGroup().dataList.isEmpty());
}

} // namespace
