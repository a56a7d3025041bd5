#pragma once

#include "BaseView.h"
#include "RQHotelKeyEntity.h"

#include <QList>
#include <functional>

class QPushButton;

// The keyword search's groups of keys ("商圈", "品牌"): each group a heading and its keys four to
// a row. It does not scroll; it is as high as computeHeightWithKeysArray says.
class HotelKeysView : public BaseView
{
    Q_OBJECT
public:
    explicit HotelKeysView(QWidget *parent = nullptr);

    const QList<RQHotelKeyEntity> &keysDataArray() const { return m_keysDataArray; }
    // Rebuilds the keys and takes the height of the groups.
    void setKeysDataArray(const QList<RQHotelKeyEntity> &groups);
    // Hands on the text of a tapped key (never an empty one).
    void setDelegate(std::function<void(const QString &text)> hotelKeysViewDidSelectedText) { m_delegate = std::move(hotelKeysViewDidSelectedText); }

    static int computeHeightWithKeysArray(const QList<RQHotelKeyEntity> &groups);
    // Key width for a screen width: 70 at 320, 83 at 375, else 92.
    static int keyWidthForScreenWidth(int screenWidth);
    QList<QPushButton *> keyButtons() const { return m_keyButtons; }

private:
    QList<RQHotelKeyEntity> m_keysDataArray;
    QList<QWidget *> m_parts;
    QList<QPushButton *> m_keyButtons;
    std::function<void(const QString &)> m_delegate;
};
