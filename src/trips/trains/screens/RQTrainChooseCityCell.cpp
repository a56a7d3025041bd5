#include "RQTrainChooseCityCell.h"

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

RQTrainChooseCityCell::RQTrainChooseCityCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    const auto button = [this](const QString &name, const QString &text) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(name);
        made->setFlat(true);
        made->setCursor(Qt::PointingHandCursor);
        made->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: #1E7AFF; font-size: 22px; }"
                                           "QPushButton:disabled { color: #C8C8C8; }"));
        return made;
    };
    m_fromCityBtn = button(QStringLiteral("fromCityBtn"), QString());
    m_toCityBtn = button(QStringLiteral("toCityBtn"), QString());
    m_changeCityBtn = button(QStringLiteral("changeCityBtn"), QStringLiteral("⇄"));
    const auto city = [this](const QString &name, Qt::Alignment alignment) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("color: #333333; font-size: 22px;"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    m_fromLabel = city(QStringLiteral("fromLabel"), Qt::AlignLeft);
    m_toLabel = city(QStringLiteral("toLabel"), Qt::AlignRight);
    connect(m_fromCityBtn, &QPushButton::clicked, this, [this] {
        if (m_fromCityBtnRp)
            m_fromCityBtnRp();
    });
    connect(m_toCityBtn, &QPushButton::clicked, this, [this] {
        if (m_toCityBtnRp)
            m_toCityBtnRp();
    });
    connect(m_changeCityBtn, &QPushButton::clicked, this, [this] { changeCityBtnClick(); });
}

void RQTrainChooseCityCell::setFromCity(const QString &from, const QString &to)
{
    m_fromLabel->setText(from);
    m_toLabel->setText(to);
}

void RQTrainChooseCityCell::setChangeCityBtnRp(std::function<void()> handler, std::function<void()> complete)
{
    m_changeCityBtnRp = std::move(handler);
    m_changeCityComleteRp = std::move(complete);
}

void RQTrainChooseCityCell::setSwapAllowed(bool allowed)
{
    m_swapAllowed = allowed;
    m_changeCityBtn->setEnabled(allowed && !m_sliding);
}

void RQTrainChooseCityCell::changeCityBtnClick()
{
    if (m_sliding || !m_swapAllowed)
        return;
    m_sliding = true;
    m_changeCityBtn->setEnabled(false);
    if (m_changeCityBtnRp)
        m_changeCityBtnRp();
    const QRect fromFrame = m_fromLabel->geometry();
    const QRect toFrame = m_toLabel->geometry();
    auto *group = new QParallelAnimationGroup(this);
    const auto slide = [group](QLabel *label, const QRect &from, const QRect &to) {
        auto *move = new QPropertyAnimation(label, "geometry", group);
        move->setDuration(kSwapMilliseconds);
        move->setStartValue(from);
        move->setEndValue(to);
        group->addAnimation(move);
    };
    slide(m_fromLabel, fromFrame, toFrame);
    slide(m_toLabel, toFrame, fromFrame);
    connect(group, &QAbstractAnimation::finished, this, [this, group, fromFrame, toFrame] {
        m_fromLabel->setGeometry(fromFrame);
        m_toLabel->setGeometry(toFrame);
        if (m_changeCityComleteRp)
            m_changeCityComleteRp();
        m_sliding = false;
        m_changeCityBtn->setEnabled(m_swapAllowed);
        group->deleteLater();
    });
    group->start();
}

void RQTrainChooseCityCell::layoutSubviews()
{
    const int w = width();
    const int half = (w - 30 - 60) / 2;
    m_fromLabel->setGeometry(15, 20, half, 45);
    m_toLabel->setGeometry(w - 15 - half, 20, half, 45);
    m_fromCityBtn->setGeometry(15, 20, half, 45);
    m_toCityBtn->setGeometry(w - 15 - half, 20, half, 45);
    m_changeCityBtn->setGeometry(15 + half + 10, 20, 40, 45);
}

#include "moc_RQTrainChooseCityCell.cpp"
