#pragma once

#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>

class KxStackMenuItemDelegate;
class QLabel;
class RQBaseButton;
class QAbstractButton;

// One entry of the floating stack menu: an image with a short grey caption beside it (left or
// right). The whole item is one touch target; while pressed the image shows its highlighted
// variant, and a lift inside tells the delegate. The caption opens and closes with the menu.
class KxStackMenuItem : public QWidget
{
    Q_OBJECT
public:
    enum LabelPosition { LabelLeft = 0, LabelRight = 1 };

    // The menu's animations start slowly and end at full speed (the platform's ease-in,
    // the cubic curve through (0.42, 0) and (1, 1)): the eased progress of t in 0 … 1.
    static double easeIn(double t);

    explicit KxStackMenuItem(const QPixmap &image, const QPixmap &highlightedImage = QPixmap(),
                             const QString &title = QString(), const std::optional<QFont> &font = std::nullopt,
                             QWidget *parent = nullptr);

    QPixmap image() const { return m_image; }
    QPixmap highlightedImage() const { return m_highlightedImage; }
    QString title() const { return m_title; }
    // Plain stores: the item was built from what it was made with, and shows that still.
    void setImage(const QPixmap &image) { m_image = image; }
    void setHighlightedImage(const QPixmap &image) { m_highlightedImage = image; }
    void setTitle(const QString &title) { m_title = title; }
    int labelPosition() const { return m_labelPosition; }
    void setLabelPosition(int position);
    void setTitleColor(const QColor &color);
    KxStackMenuItemDelegate *delegate() const { return m_delegate; }
    void setDelegate(KxStackMenuItemDelegate *delegate) { m_delegate = delegate; }

    // The image's centre in the item's coordinates.
    QPointF itemCenter() const;
    // The centre the item must take so that its image's centre lies on the point.
    QPointF centerForItemCenter(const QPointF &point) const;
    void expandAnimated(bool animated, double duration);
    void reduceAnimated(bool animated, double duration);
    bool isExpanded() const { return m_isExpanded; }
    bool isAnimating() const { return m_isAnimating; }

    RQBaseButton *imageButton() const { return m_imageButton; }
    QWidget *labelContainer() const { return m_labelContainer; }
    QLabel *label() const { return m_label; }
    QAbstractButton *touchButton() const { return m_button; }

private:
    void didTouch();
    void animateCaption(bool expand, bool animated, double duration);
    void placeLabel();

    QPixmap m_image;
    QPixmap m_highlightedImage;
    QString m_title;
    int m_labelPosition = LabelLeft;
    KxStackMenuItemDelegate *m_delegate = nullptr;
    RQBaseButton *m_imageButton = nullptr;
    QLabel *m_label = nullptr;
    QWidget *m_labelContainer = nullptr;
    QAbstractButton *m_button = nullptr;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    bool m_isExpanded = true;
    bool m_isAnimating = false;
};
