#include "BaseSectionHeaderView.h"
#include "BaseView.h"
#include "RQAlertTableCell.h"
#include "RQSectionView.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(SectionViews, SectionBandTakesPaletteColoursAndMovableMargin)
{
    std::unique_ptr<RQSectionView> band(BaseView::xibView<RQSectionView>());
    band->resize(375, 30);
    band->textLabel()->setText(QStringLiteral("其他证件"));
    EXPECT_EQ(band->palette().color(QPalette::Window), QColor(238, 238, 238));
    EXPECT_EQ(band->textLabel()->palette().color(QPalette::WindowText), QColor(107, 107, 107));
    EXPECT_TRUE(band->autoFillBackground());
    EXPECT_EQ(band->textLabel()->x(), 15);
    band->setTextLeftMargin(25);
    EXPECT_EQ(band->textLabel()->x(), 25);
    EXPECT_EQ(band->textLeftMargin(), 25);
}

TEST(SectionViews, HeaderHeightAndTitle)
{
    EXPECT_EQ(BaseSectionHeaderView::defaultHeight(), 40.0);
    std::unique_ptr<BaseSectionHeaderView> header(BaseView::xibView<BaseSectionHeaderView>());
    EXPECT_EQ(header->height(), 40);
    header->leftLabel()->setText(QStringLiteral("乘车人信息"));
    header->resize(375, 40);
    EXPECT_EQ(header->leftLabel()->text(), QStringLiteral("乘车人信息"));
    EXPECT_EQ(header->leftLabel()->geometry().left(), 15);
}

TEST(SectionViews, AlertTableCellShowsTextAndHidesItsMarkUntilChosen)
{
    std::unique_ptr<RQAlertTableCell> cell(new RQAlertTableCell);
    cell->resize(300, 44);
    cell->show();
    cell->headLabel()->setText(QStringLiteral("现金"));
    EXPECT_TRUE(cell->markImageView()->isHidden());
    EXPECT_FALSE(cell->markImageView()->pixmap().isNull());
    cell->markImageView()->show();
    EXPECT_TRUE(cell->markImageView()->isVisible());
    EXPECT_EQ(cell->markImageView()->geometry(), QRect(265, 12, 20, 20));
    EXPECT_LT(cell->headLabel()->geometry().right(), cell->markImageView()->x());
}
