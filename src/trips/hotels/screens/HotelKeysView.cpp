#include "HotelKeysView.h"

#include "RQImage.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
constexpr int kHeaderHeight = 40;
constexpr int kFooterHeight = 15;
constexpr int kKeyHeight = 36;
constexpr int kKeyGap = 5;
constexpr int kSideInset = 10;
constexpr int kKeysPerRow = 4;
} // namespace

HotelKeysView::HotelKeysView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("HotelKeysView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

int HotelKeysView::computeHeightWithKeysArray(const QList<RQHotelKeyEntity> &groups)
{
    int height = 0;
    for (const RQHotelKeyEntity &group : groups) {
        const int count = int(group.keyArray.size());
        height += 55 + 41 * (count / kKeysPerRow);
        if (count % kKeysPerRow != 0)
            height += kKeyHeight;
    }
    return groups.isEmpty() ? 0 : height - kFooterHeight;
}

int HotelKeysView::keyWidthForScreenWidth(int screenWidth)
{
    if (screenWidth <= 320)
        return 70;
    if (screenWidth <= 375)
        return 83;
    return 92;
}

void HotelKeysView::setKeysDataArray(const QList<RQHotelKeyEntity> &groups)
{
    qDeleteAll(m_parts);
    m_parts.clear();
    m_keyButtons.clear();
    m_keysDataArray = groups;
    const int keyWidth = keyWidthForScreenWidth(width() > 0 ? width() : 375);
    int y = 0;
    for (int section = 0; section < groups.size(); ++section) {
        const RQHotelKeyEntity &group = groups.at(section);
        auto *icon = new QLabel(this);
        icon->setGeometry(kSideInset, y + 12, 16, 16);
        icon->setPixmap(QPixmap::fromImage(RQImage::imageNamed(group.imageName)).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto *head = new QLabel(group.titleName, this);
        head->setObjectName(QStringLiteral("hotelKeysHead%1").arg(section));
        head->setGeometry(kSideInset + 22, y, 200, kHeaderHeight);
        head->setStyleSheet(QStringLiteral("color: #6b6b6b;"));
        m_parts << icon << head;
        y += kHeaderHeight;
        const int count = int(group.keyArray.size());
        for (int i = 0; i < count; ++i) {
            const QString text = group.keyArray.at(i);
            auto *key = new QPushButton(text, this);
            key->setObjectName(QStringLiteral("hotelKey%1_%2").arg(section).arg(i));
            key->setGeometry(kSideInset + (i % kKeysPerRow) * (keyWidth + kKeyGap), y + (i / kKeysPerRow) * (kKeyHeight + kKeyGap),
                             keyWidth, kKeyHeight);
            key->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #CFCFCF; border-radius: 5px; background: white; color: #202020; }"));
            connect(key, &QPushButton::clicked, this, [this, text] {
                if (!text.isEmpty() && m_delegate)
                    m_delegate(text);
            });
            m_parts << key;
            m_keyButtons << key;
        }
        y += 41 * (count / kKeysPerRow) + (count % kKeysPerRow != 0 ? kKeyHeight : 0) + kFooterHeight;
    }
    for (QWidget *part : std::as_const(m_parts))
        part->show();
    setFixedHeight(computeHeightWithKeysArray(groups));
}
