#include "AnalysisBottomView.h"
#include "AnalysisCompanySelectView.h"
#include "AnalysisTimeView.h"
#include "AnalysisTopView.h"
#include "BaseImageView.h"
#include "DispersionAlignLabel.h"
#include "PieCell.h"
#include "PieChartViewController.h"
#include "RQPickerWheel.h"
#include "YearMonthPickerView.h"

#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

ComposingInformation composition(const QList<double> &amounts, double total)
{
    QJsonArray list;
    for (int i = 0; i < amounts.size(); ++i)
        list.append(QJsonObject{{"asum", amounts[i]}, {"dimaccountid", QString("s%1").arg(i)}, {"dimaccountname", QString("科目%1").arg(i)}});
    ComposingInformation info;
    info.mapJsonDictionary(QJsonObject{{"topA", list}, {"sum", QJsonObject{{"asum", total}}}});
    info.showActual = true;
    return info;
}

TEST(PieAndViewsTest, TheHoleAndCentreShowFromACentOn)
{
    struct Case {
        QList<double> amounts;
        double total;
        bool hole;
    } cases[] = {{{}, 0, false}, {{0.01}, 0.01, true}, {{500, 500}, 1000, true}};
    for (const Case &c : cases) {
        PieChartViewController pie(1);
        pie.resize(375, 500);
        pie.loadViewIfNeeded();
        pie.setInformation(composition(c.amounts, c.total));
        pie.reloadData();
        EXPECT_EQ(pie.holeShown(), c.hole) << c.total;
        EXPECT_EQ(pie.centerText().isEmpty(), !c.hole);
    }
}

TEST(PieAndViewsTest, SlicesRepeatThePaletteAndSmallRowsHaveNoSquare)
{
    QList<double> amounts;
    for (int i = 0; i < 13; ++i)
        amounts << 100;
    amounts << 5;
    PieChartViewController pie(1);
    pie.resize(375, 500);
    pie.loadViewIfNeeded();
    pie.setInformation(composition(amounts, 1305));
    pie.reloadData();
    ASSERT_EQ(pie.slices().size(), 13);
    EXPECT_EQ(pie.slices().at(12).color, pie.slices().at(0).color);
    ASSERT_EQ(pie.rows().size(), 14);
    EXPECT_EQ(pie.rows().last().color.alpha(), 0);
    EXPECT_EQ(pie.cells().last()->numberLabel()->text(), "5.00元");

    PieChartViewController personal(2);
    personal.resize(375, 500);
    personal.loadViewIfNeeded();
    EXPECT_TRUE(personal.orgView()->isHidden());
    EXPECT_TRUE(personal.depView()->isHidden());
    personal.updateNoDataTextDescription(true);
    EXPECT_EQ(personal.noDataText(), "该时间段暂无数据");
}

TEST(PieAndViewsTest, PeriodBoxSwitchesBetweenRangeAndSingle)
{
    QWidget window;
    window.resize(300, 100);
    AnalysisTimeView *view = AnalysisTimeView::analysisTimeViewWithType(0, QRect(0, 0, 205, 25), &window);
    QList<AnalysisTimeView::Tap> taps;
    view->setTapHandler([&](AnalysisTimeView::Tap tap) { taps << tap; });
    window.show();
    EXPECT_EQ(view->leftView()->geometry(), QRect(0, 0, 87, 25));
    EXPECT_EQ(view->rightView()->geometry(), QRect(118, 0, 87, 25));
    view->loadLabelStringArray({"2026年1月", "2026年5月"});
    view->loadLabelStringArray({"a", "b", "c"});
    EXPECT_EQ(view->rightLabel()->text(), "2026年5月");
    QTest::mouseClick(view->rightView(), Qt::LeftButton);
    view->setType(1);
    EXPECT_TRUE(view->rightView()->isHidden());
    EXPECT_EQ(view->leftView()->geometry(), QRect((205 - 87) / 2, 0, 87, 25));
    QTest::mouseClick(view->leftView(), Qt::LeftButton);
    view->setType(0);
    EXPECT_FALSE(view->rightView()->isHidden());
    EXPECT_EQ(taps, (QList<AnalysisTimeView::Tap>{AnalysisTimeView::Right, AnalysisTimeView::Middle}));
    // Half a point of grey 193 frames a white box: the edge reads lighter than the grey itself.
    const QImage box = view->leftView()->grab().toImage();
    const QColor edge = box.pixelColor(box.width() / 2, 0);
    EXPECT_GT(edge.red(), 193);
    EXPECT_LT(edge.red(), 255);
    EXPECT_EQ(box.pixelColor(box.width() / 2, box.height() / 2), QColor(Qt::white));
}

TEST(PieAndViewsTest, YearButtonsReportOnceAndGreyOut)
{
    AnalysisBottomView footer(375);
    footer.show();
    QList<qint64> years;
    footer.setSelectHandler([&](qint64 n) { years << n; });
    QTest::mouseClick(footer.oneButton(), Qt::LeftButton);
    QTest::mouseClick(footer.threeButton(), Qt::LeftButton);
    QTest::mouseClick(footer.threeButton(), Qt::LeftButton);
    EXPECT_EQ(years, (QList<qint64>{3}));
    footer.setButtonsEnable(false);
    EXPECT_FALSE(footer.twoButton()->isEnabled());
    EXPECT_TRUE(footer.twoButton()->styleSheet().contains("rgb(130,130,130)"));
    // What a greyed-out year shows: a grey disc with light words, no blue left on it.
    const QImage greyed = footer.twoButton()->grab().toImage();
    int blue = 0;
    int grey = 0;
    int light = 0;
    for (int y = 0; y < greyed.height(); ++y) {
        for (int x = 0; x < greyed.width(); ++x) {
            const QColor c = greyed.pixelColor(x, y);
            blue += c.blue() - c.red() > 60;
            grey += std::abs(c.red() - 130) < 12 && std::abs(c.blue() - 130) < 12;
            light += c.red() > 200 && c.blue() > 200 && std::abs(c.red() - c.blue()) < 12 &&
                     (QPointF(x, y) - QPointF(greyed.width() / 2.0, greyed.height() / 2.0)).manhattanLength() < 14;
        }
    }
    EXPECT_EQ(blue, 0);
    EXPECT_GT(grey, greyed.width() * greyed.height() / 3);
    EXPECT_GT(light, 10);
    footer.setButtonsEnable(true);
    EXPECT_TRUE(footer.twoButton()->isEnabled());

    AnalysisCompanySelectView chooser(QRect(0, 0, 120, 25));
    chooser.setCompanyName("财务部");
    EXPECT_EQ(chooser.imageView()->x(), chooser.companyNameLabel()->width() + 5);
    chooser.setCompanyName("一个非常非常非常长的部门名称用来测试截断");
    EXPECT_LE(chooser.companyNameLabel()->width(), 120 - 13 - 10);
    // The arrow is the application's picture, 13 points square.
    EXPECT_EQ(chooser.imageView()->imageName(), "public_arrow_icon");
    EXPECT_TRUE(chooser.imageView()->hasImage());
    EXPECT_EQ(chooser.imageView()->size(), QSize(13, 13));

    // The header's organisation is cut like the department: both choices are 120 points wide.
    AnalysisTopView header(375);
    EXPECT_EQ(header.orgView()->geometry(), QRect(15, 15, 120, 25));
    EXPECT_EQ(header.companyView()->geometry(), QRect(375 / 2 - 20, 15, 120, 25));
    header.setOrgName("一个非常非常非常长的机构名称用来测试截断");
    EXPECT_LE(header.orgView()->companyNameLabel()->width(), 120 - 13 - 10);
}

TEST(PieAndViewsTest, PickerOffersItsYearsAndAnswersWithoutLeadingZeros)
{
    YearMonthPickerView picker;
    picker.setupMinYear(2022, 2024);
    EXPECT_EQ(picker.years(), (QStringList{"2022年", "2023年", "2024年"}));
    picker.setupMinYear(2024, 2024);
    EXPECT_EQ(picker.years().size(), 11);
    picker.setupMinYear(2022, 2024);
    picker.setMode(2);
    picker.selectYear(2023, 3);
    EXPECT_EQ(picker.information().year, "2023");
    EXPECT_EQ(picker.information().quarter, "3");
    picker.setMode(0);
    picker.selectYear(1999, 13);
    EXPECT_EQ(picker.information().year, "2022");
    EXPECT_EQ(picker.information().month, "1");
    picker.setMode(1);
    EXPECT_EQ(picker.numberOfComponents(), 1);
    EXPECT_TRUE(picker.information().month.isEmpty());
    EXPECT_TRUE(picker.information().quarter.isEmpty());
}

} // namespace
