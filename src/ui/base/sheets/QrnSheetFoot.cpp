#include "QrnSheetFoot.h"

#include "QrnOverlay.h"
#include "RQColor.h"

#include <QPushButton>

QrnSheetFoot::QrnSheetFoot(QWidget *parent)
    : QWidget(parent)
    , m_footButton(new QPushButton(QStringLiteral("取消"), this))
    , m_normal(QrnOverlay::systemBlueColor())
    , m_highlighted(QrnOverlay::systemBlueColor())
{
    setObjectName(QStringLiteral("QrnSheetFoot"));
    m_footButton->setObjectName(QStringLiteral("footButton"));
    m_footButton->setFocusPolicy(Qt::NoFocus);
    m_footButton->setFont(QrnOverlay::sheetFont(true));
    applyStyle();
}

void QrnSheetFoot::setTitleColors(const QColor &normal, const QColor &highlighted)
{
    m_normal = normal;
    m_highlighted = highlighted;
    applyStyle();
}

void QrnSheetFoot::setTitleFont(const QFont &font)
{
    m_footButton->setFont(font);
}

void QrnSheetFoot::applyStyle()
{
    m_footButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; }"
                       "QPushButton:pressed { color: %3; }")
            .arg(RQColor::whiteColor().name(), m_normal.name(), m_highlighted.name()));
}

void QrnSheetFoot::resizeEvent(QResizeEvent *)
{
    m_footButton->setGeometry(rect());
}

#include "moc_QrnSheetFoot.cpp"
