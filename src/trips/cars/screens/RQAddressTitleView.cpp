#include "RQAddressTitleView.h"

#include "RQFont.h"

#include <QLabel>
#include <QPushButton>

RQAddressTitleView::RQAddressTitleView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("addressTitleView"));
    m_cityLabel = new QLabel(kNoCityText, this);
    m_cityLabel->setObjectName(QStringLiteral("addressCityLabel"));
    m_cityLabel->setAlignment(Qt::AlignCenter);
    m_cityLabel->setFont(RQFont::systemFontOfSize(18));
    m_arrowImageView = new QLabel(QStringLiteral("▾"), this);
    m_arrowImageView->hide();
    m_changeBtn = new QPushButton(this);
    m_changeBtn->setObjectName(QStringLiteral("addressChangeCity"));
    m_changeBtn->setFlat(true);
    m_changeBtn->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    m_changeBtn->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    resize(200, 44);
    place();
}

void RQAddressTitleView::setCityText(const QString &city)
{
    m_cityLabel->setText(city.isEmpty() ? kNoCityText : city);
    // The arrow stands at the end of the name, so it moves with every new name.
    place();
}

QString RQAddressTitleView::cityText() const
{
    return m_cityLabel->text();
}

void RQAddressTitleView::setCanChangeCity(bool canChange)
{
    m_canChangeCity = canChange;
    m_labelCenterConst = canChange ? -8 : 0;
    m_arrowImageView->setVisible(canChange);
    m_changeBtn->setAttribute(Qt::WA_TransparentForMouseEvents, !canChange);
    m_changeBtn->setEnabled(canChange);
    place();
}

bool RQAddressTitleView::isArrowShown() const
{
    return !m_arrowImageView->isHidden();
}

void RQAddressTitleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void RQAddressTitleView::place()
{
    m_cityLabel->setGeometry(m_labelCenterConst, 0, width(), height());
    m_arrowImageView->setGeometry(width() / 2 + m_cityLabel->fontMetrics().horizontalAdvance(m_cityLabel->text()) / 2 - 4, 0, 16,
                                  height());
    m_changeBtn->setGeometry(rect());
}

#include "moc_RQAddressTitleView.cpp"
