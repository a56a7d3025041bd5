#pragma once

#include "RQAttributedString.h"
#include "RQEdgeInsets.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QVariant>
#include <optional>

// The application's platform button: a title, an image and a background image per state, title
// colours per state, edge insets for the content, the image and the title, and a layer look
// (fill, border, corner radius). Its image and title rectangles are laid out as the phone
// platform's buttons lay them out, so the image-title arrangements work on it. Every button of
// the application derives from it.
class RQBaseButton : public QAbstractButton
{
    Q_OBJECT
public:
    // Control states; a combination looks up the exact entry first, then the normal one.
    enum State : unsigned { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
    enum class HorizontalAlignment { Center, Left, Right, Fill };

    explicit RQBaseButton(QWidget *parent = nullptr);

    // The state the button is in now: highlighted while pressed, disabled, selected.
    unsigned currentState() const;

    void setTitle(const QString &title, unsigned state = Normal);
    QString titleForState(unsigned state) const;
    QString currentTitle() const;
    void setTitleColor(const QColor &color, unsigned state = Normal);
    QColor titleColorForState(unsigned state) const;
    void setTitleShadowColor(const QColor &color, unsigned state = Normal);
    QColor titleShadowColorForState(unsigned state) const;
    void setTitleShadowOffset(const QPointF &offset);
    QPointF titleShadowOffset() const { return m_shadowOffset; }
    void setAttributedTitle(const std::optional<RQAttributedString> &title, unsigned state = Normal);
    std::optional<RQAttributedString> attributedTitleForState(unsigned state) const;
    void setImage(const QPixmap &image, unsigned state = Normal);
    QPixmap imageForState(unsigned state) const;
    void setBackgroundImage(const QPixmap &image, unsigned state = Normal);
    QPixmap backgroundImageForState(unsigned state) const;

    // The title label's font and line limit (0: any number of lines).
    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont &font);
    int titleNumberOfLines() const { return m_titleLines; }
    void setTitleNumberOfLines(int lines);

    RQEdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(const RQEdgeInsets &insets);
    RQEdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(const RQEdgeInsets &insets);
    RQEdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(const RQEdgeInsets &insets);
    HorizontalAlignment contentHorizontalAlignment() const { return m_alignment; }
    void setContentHorizontalAlignment(HorizontalAlignment alignment);

    // The layer look.
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);
    QColor borderColor() const { return m_border; }
    void setBorderColor(const QColor &color);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);

    // Selection as the phone platform has it (independent of checkable buttons).
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    // The button does not share a touch sequence with other views; kept for the factories.
    bool isExclusiveTouch() const { return m_exclusiveTouch; }
    void setExclusiveTouch(bool exclusive) { m_exclusiveTouch = exclusive; }
    // Any value a screen wants to attach to the button.
    QVariant carryObjects() const { return m_carry; }
    void setCarryObjects(const QVariant &value) { m_carry = value; }

    // Where the image and the title go, in the button's coordinates.
    QRectF imageRect() const;
    QRectF titleRect() const;
    // The title's natural size in the title font (wrapped within the given width when the
    // title may take several lines).
    QSizeF titleSize(double width = -1) const;

    // Sets title and image (empty name: no image) of the normal state and sets the width to the
    // title's width plus, with an image, the height (room for a square image).
    void setTitleImage(const QString &title, const QString &imageName);
    // Arranges image and title in one of eleven styles by edge insets, P apart.
    void setButtonImageTitleStyle(int style, double padding);

    // The insets (image, title) of an image-title style for the given frames as they stand;
    // nothing when the style leaves both insets at zero (above 10, or style 1 without padding).
    static std::optional<std::pair<RQEdgeInsets, RQEdgeInsets>>
    imageTitleStyleInsets(int style, double padding, const QRectF &imageFrame, const QRectF &titleFrame,
                          const QSizeF &buttonSize);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Where the image and the title go as the platform lays a button out; buttons with an
    // arrangement of their own start from it and move the two rectangles.
    virtual void layoutRects(QRectF *image, QRectF *title) const;

private:
    template <typename T>
    static T lookup(const QHash<unsigned, T> &table, unsigned state);
    QRectF contentRect() const;

    QHash<unsigned, QString> m_titles;
    QHash<unsigned, QColor> m_titleColors;
    QHash<unsigned, QColor> m_shadowColors;
    QHash<unsigned, RQAttributedString> m_attributedTitles;
    QHash<unsigned, QPixmap> m_images;
    QHash<unsigned, QPixmap> m_backgrounds;
    QPointF m_shadowOffset;
    QFont m_titleFont;
    int m_titleLines = 1;
    RQEdgeInsets m_contentInsets, m_imageInsets, m_titleInsets;
    HorizontalAlignment m_alignment = HorizontalAlignment::Center;
    QColor m_fill = QColor(0, 0, 0, 0);
    QColor m_border = QColor(0, 0, 0, 0);
    double m_borderWidth = 0;
    double m_cornerRadius = 0;
    bool m_masksToBounds = false;
    bool m_selected = false;
    bool m_exclusiveTouch = false;
    QVariant m_carry;
};
