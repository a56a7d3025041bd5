#include "RQCarLevelViewCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>
#include <QPushButton>

namespace {

QPushButton *classButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setFont(RQFont::systemFontOfSize(13));
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: #333; border: 1px solid #ccc; border-radius: 4px; }"
        "QPushButton:checked { color: #ff8a00; border-color: #ff8a00; }"
        "QPushButton:disabled { color: #ccc; border-color: #eee; }"));
    return button;
}

} // namespace

RQCarLevelViewCell::RQCarLevelViewCell(QWidget *parent)
    : BaseTableViewCell(identifier<RQCarLevelViewCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_wordLabel = new QLabel(QStringLiteral("车费预估"), this);
    m_wordLabel->setFont(RQFont::systemFontOfSize(14));
    m_symbolLabel = new QLabel(QStringLiteral("¥"), this);
    m_priceLabel = new QLabel(this);
    m_priceLabel->setObjectName(QStringLiteral("carPriceLabel"));
    m_priceLabel->setFont(RQFont::boldSystemFontOfSize(16));
    for (QLabel *orange : {m_symbolLabel, m_priceLabel}) {
        QPalette palette = orange->palette();
        palette.setColor(QPalette::WindowText, RQColor::importantOrangeColor());
        orange->setPalette(palette);
    }
    m_arrowImageView = new QLabel(QStringLiteral("›"), this);
    m_topBtn = new QPushButton(this);
    m_topBtn->setObjectName(QStringLiteral("carFareRules"));
    m_topBtn->setFlat(true);
    m_topBtn->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    m_centerDivLine = new QWidget(this);
    m_centerDivLine->setStyleSheet(QStringLiteral("background: #e5e5e5;"));
    m_economyCarBtn = classButton(QStringLiteral("经济型"), QStringLiteral("economyCarBtn"), this);
    m_cosyCarBtn = classButton(QStringLiteral("舒适型"), QStringLiteral("cosyCarBtn"), this);
    m_commerceCarBtn = classButton(QStringLiteral("商务型"), QStringLiteral("commerceCarBtn"), this);
    m_luxuryCarBtn = classButton(QStringLiteral("豪华型"), QStringLiteral("luxuryCarBtn"), this);
    m_buttons = {m_economyCarBtn, m_cosyCarBtn, m_commerceCarBtn, m_luxuryCarBtn};
    for (QPushButton *button : m_buttons) {
        auto *arrow = new QLabel(this);
        arrow->setAlignment(Qt::AlignCenter);
        arrow->setPixmap(RQImage::pixmapNamed(QStringLiteral("arrow_sel")));
        arrow->hide();
        m_arrows.append(arrow);
        button->setEnabled(false);
    }
}

void RQCarLevelViewCell::updateUIWithCarSelectEntityList(const RQCarSelectEntityList &list)
{
    for (QPushButton *button : m_buttons)
        button->setEnabled(false);
    for (const RQCarSelectEntity &entity : list.dataList) {
        bool ok = false;
        const int number = entity.typeId.toInt(&ok);
        if (!ok)
            continue;
        if (QPushButton *button = buttonForTypeId(QString::number(number)))
            button->setEnabled(true);
    }
}

QPushButton *RQCarLevelViewCell::buttonForTypeId(const QString &typeId) const
{
    if (typeId == QLatin1String("1"))
        return m_economyCarBtn;
    if (typeId == QLatin1String("2"))
        return m_cosyCarBtn;
    if (typeId == QLatin1String("5"))
        return m_commerceCarBtn;
    if (typeId == QLatin1String("3"))
        return m_luxuryCarBtn;
    return nullptr;
}

void RQCarLevelViewCell::economyCarClick()
{
    choose(m_economyCarBtn);
}

void RQCarLevelViewCell::cosyCarClick()
{
    choose(m_cosyCarBtn);
}

void RQCarLevelViewCell::commerceCarClick()
{
    choose(m_commerceCarBtn);
}

void RQCarLevelViewCell::luxuryCarClick()
{
    choose(m_luxuryCarBtn);
}

void RQCarLevelViewCell::choose(QPushButton *chosen)
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        m_buttons.at(i)->setChecked(m_buttons.at(i) == chosen);
        m_arrows.at(i)->setVisible(m_buttons.at(i) == chosen);
    }
}

bool RQCarLevelViewCell::isArrowShown(QPushButton *button) const
{
    const qsizetype index = m_buttons.indexOf(button);
    return index >= 0 && !m_arrows.at(index)->isHidden();
}

void RQCarLevelViewCell::layoutSubviews()
{
    const int w = width();
    m_wordLabel->setGeometry(15, 0, 80, 44);
    m_symbolLabel->setGeometry(w - 120, 0, 14, 44);
    m_priceLabel->setGeometry(w - 106, 0, 76, 44);
    m_arrowImageView->setGeometry(w - 25, 0, 15, 44);
    m_topBtn->setGeometry(0, 0, w, 44);
    m_centerDivLine->setGeometry(15, 44, w - 30, 1);
    // Four 50-point buttons: twice the gap before the first, one gap between the others.
    const int gap = (w - 200) / 7;
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        const int x = 2 * gap + int(i) * (50 + gap);
        m_buttons.at(i)->setGeometry(x, 56, 50, 30);
        m_arrows.at(i)->setGeometry(x, 88, 50, 14);
    }
}

#include "moc_RQCarLevelViewCell.cpp"
