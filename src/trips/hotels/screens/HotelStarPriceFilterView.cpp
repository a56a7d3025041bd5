#include "HotelStarPriceFilterView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *kTagProperty = "filterTag";

qint64 tagOf(const QPushButton *button)
{
    return button ? button->property(kTagProperty).toLongLong() : 0;
}
} // namespace

HotelStarPriceFilterView::HotelStarPriceFilterView(QWidget *parent) : PresentView(parent)
{
    setObjectName(QStringLiteral("HotelStarPriceFilterView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    resize(width(), 330);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 12);
    column->setSpacing(8);
    auto *bar = new QHBoxLayout();
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("starPriceCancelButton"));
    cancel->setFlat(true);
    auto *title = new QLabel(QStringLiteral("星级价格"), this);
    title->setAlignment(Qt::AlignCenter);
    auto *confirm = new QPushButton(QStringLiteral("确定"), this);
    confirm->setObjectName(QStringLiteral("starPriceConfirmButton"));
    confirm->setFlat(true);
    confirm->setStyleSheet(QStringLiteral("QPushButton { color: #4E8BFA; }"));
    bar->addWidget(cancel);
    bar->addWidget(title, 1);
    bar->addWidget(confirm);
    column->addLayout(bar);

    const QString style = QStringLiteral("QPushButton { border: 1px solid #cfcfcf; border-radius: 4px; padding: 6px 2px; color: #202020; }"
                                         "QPushButton:checked { border-color: #4E8BFA; color: #4E8BFA; background: #eef4ff; }");
    const auto addGroup = [&](const QString &heading, const QList<QPair<qint64, QString>> &buttons) {
        auto *label = new QLabel(heading, this);
        label->setStyleSheet(QStringLiteral("color: #6b6b6b;"));
        column->addWidget(label);
        auto *grid = new QGridLayout();
        grid->setSpacing(8);
        for (int i = 0; i < buttons.size(); ++i) {
            auto *button = new QPushButton(buttons.at(i).second, this);
            button->setObjectName(QStringLiteral("starPriceButton%1").arg(buttons.at(i).first));
            button->setProperty(kTagProperty, buttons.at(i).first);
            button->setCheckable(true);
            button->setStyleSheet(style);
            // The selection rules decide the check mark, not the button's own toggling.
            connect(button, &QPushButton::clicked, this, [this, button] {
                button->setChecked(!button->isChecked());
                priceButtonPressed(button);
            });
            grid->addWidget(button, i / 4, i % 4);
            m_buttons.append(button);
        }
        column->addLayout(grid);
    };
    addGroup(QStringLiteral("价格"), {{101, QStringLiteral("不限")},
                                     {100, QStringLiteral("差标内")},
                                     {102, QStringLiteral("¥150以下")},
                                     {103, QStringLiteral("¥150-300")},
                                     {104, QStringLiteral("¥300-600")},
                                     {105, QStringLiteral("¥600-1000")},
                                     {106, QStringLiteral("¥1000以上")}});
    addGroup(QStringLiteral("星级"), {{201, QStringLiteral("不限")},
                                     {202, QStringLiteral("经济型")},
                                     {203, QStringLiteral("一星级")},
                                     {204, QStringLiteral("二星及以下")},
                                     {205, QStringLiteral("三星级")},
                                     {206, QStringLiteral("四星级")},
                                     {207, QStringLiteral("五星级")}});
    column->addStretch(1);

    connect(cancel, &QPushButton::clicked, this, [this] { cancelButtonPressed(); });
    connect(confirm, &QPushButton::clicked, this, [this] { confirmButtonPressed(); });
}

QPushButton *HotelStarPriceFilterView::buttonWithTag(qint64 tag) const
{
    for (QPushButton *button : m_buttons) {
        if (tagOf(button) == tag)
            return button;
    }
    return nullptr;
}

QString HotelStarPriceFilterView::priceCodeForTag(qint64 tag)
{
    switch (tag) {
    case 100: return QStringLiteral("ST");
    case 101: return QStringLiteral("-1");
    case 102: return QStringLiteral("0,150");
    case 103: return QStringLiteral("150,300");
    case 104: return QStringLiteral("300,600");
    case 105: return QStringLiteral("600,1000");
    case 106: return QStringLiteral("1000,999999");
    default: return QStringLiteral("");
    }
}

QStringList HotelStarPriceFilterView::starCodesForTag(qint64 tag)
{
    switch (tag) {
    case 202:
    case 203: return {QStringLiteral("RANK_1")};
    case 204: return {QStringLiteral("RANK_2"), QStringLiteral("RANK_1")};
    case 205: return {QStringLiteral("RANK_3")};
    case 206: return {QStringLiteral("RANK_4")};
    case 207: return {QStringLiteral("RANK_5")};
    default: return {};
    }
}

void HotelStarPriceFilterView::showWithSelectedButtons(const QList<qint64> &tags)
{
    const QList<qint64> chosen = tags.isEmpty() ? QList<qint64>{101, 201} : tags;
    for (QPushButton *button : std::as_const(m_buttons))
        button->setChecked(chosen.contains(tagOf(button)));
    show();
}

void HotelStarPriceFilterView::priceButtonPressed(QPushButton *button)
{
    const qint64 tag = tagOf(button);
    if (tag >= 10 && tag <= 107) {
        for (QPushButton *other : std::as_const(m_buttons)) {
            if (tagOf(other) >= 10 && tagOf(other) <= 107)
                other->setChecked(false);
        }
        button->setChecked(true);
    } else if (tag == 201) {
        for (qint64 star = 202; star <= 207; ++star) {
            if (QPushButton *other = buttonWithTag(star))
                other->setChecked(false);
        }
        button->setChecked(true);
    } else {
        if (QPushButton *any = buttonWithTag(201))
            any->setChecked(false);
        button->setChecked(!button->isChecked());
    }
}

void HotelStarPriceFilterView::confirmButtonPressed()
{
    QList<qint64> tags;
    QStringList titles;
    QString price = QStringLiteral("");
    for (qint64 tag = 11; tag <= 106; ++tag) {
        QPushButton *button = buttonWithTag(tag);
        if (button && button->isChecked()) {
            tags << tag;
            titles << button->text();
            price = priceCodeForTag(tag);
            break;
        }
    }
    QStringList codes;
    QPushButton *any = buttonWithTag(201);
    if (any && any->isChecked()) {
        codes << QStringLiteral("-1");
        tags << 201;
        titles << any->text();
    } else {
        for (qint64 tag = 207; tag >= 202; --tag) {
            QPushButton *button = buttonWithTag(tag);
            if (!button || !button->isChecked())
                continue;
            tags << tag;
            titles << button->text();
            for (const QString &code : starCodesForTag(tag)) {
                if (!codes.contains(code))
                    codes << code;
            }
        }
    }
    if (m_delegate)
        m_delegate(this, price, codes.isEmpty() ? QStringLiteral("") : codes.join(QLatin1Char(',')), tags,
                   titles.join(QStringLiteral(" | ")));
    disMiss();
}

void HotelStarPriceFilterView::cancelButtonPressed()
{
    disMiss();
}
