#include "RQCollectionHeaderView.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"

#include <QLabel>
#include <QPalette>
#include <algorithm>

namespace {
constexpr int kCollectionHeaderInset = 15;
constexpr int kCollectionHeaderHeight = 40;
} // namespace

RQCollectionHeaderView::RQCollectionHeaderView(QWidget *parent) : QWidget(parent)
{
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::systemFontOfSize(15));
    QPalette p = m_headLabel->palette();
    p.setColor(QPalette::WindowText, RQColor::blackColor());
    m_headLabel->setPalette(p);
    resize(sizeHint());
}

QSize RQCollectionHeaderView::sizeHint() const
{
    return QSize(int(RQScreen::mainScreenBounds().width()), kCollectionHeaderHeight);
}

void RQCollectionHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_headLabel->setGeometry(kCollectionHeaderInset, 0, std::max(0, width() - 2 * kCollectionHeaderInset), height());
}

#include "moc_RQCollectionHeaderView.cpp"
