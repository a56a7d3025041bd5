/*
 * Builds a strip with a label and a flat button and places both by hand on each resize; the button
 * starts hidden, so a section that needs it has to show it through rightButton().
 */
#include "RQCityHeaderView.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>
#include <QPushButton>

RQCityHeaderView::RQCityHeaderView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("cityHeaderView"));
    // A child widget does not paint its Window colour by itself; without this the palette set
    // below would have no visible effect.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);

    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_leftLabel->setFont(RQFont::UIFontOfSize(13));
    QPalette labelPalette = m_leftLabel->palette();
    labelPalette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_leftLabel->setPalette(labelPalette);

    m_rightButton = new QPushButton(QStringLiteral("清除"), this);
    m_rightButton->setObjectName(QStringLiteral("rightButton"));
    m_rightButton->setFlat(true);
    m_rightButton->setFont(RQFont::UIFontOfSize(13));
    m_rightButton->setFocusPolicy(Qt::NoFocus);
    m_rightButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; }")
                                     .arg(RQColor::importantBlueColor().name()));
    m_rightButton->hide();
    resize(375, kHeaderHeight);
}

void RQCityHeaderView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    // At the initial width of 375 the label spans 15 to 300 and the button 300 to 360. qMax keeps
    // the label's width from going negative in a narrow header.
    m_leftLabel->setGeometry(15, 0, qMax(0, width() - 90), height());
    m_rightButton->setGeometry(width() - 75, 0, 60, height());
}

#include "moc_RQCityHeaderView.cpp"
