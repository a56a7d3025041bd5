#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>

class QTimer;

// An image view that can carry a count badge: a pill near its top-right corner showing the text
// exactly as given. The badge appears with a value, bounces when the value changes and shrinks
// away when the value is cleared or becomes "0". The view can also play a sequence of pictures,
// which starts again when the application becomes active.
class BadgeImageView : public QLabel
{
    Q_OBJECT
public:
    explicit BadgeImageView(QWidget *parent = nullptr);
    explicit BadgeImageView(const QRect &frame, QWidget *parent = nullptr);
    ~BadgeImageView() override;

    QLabel *badge() const { return m_badge; }
    QString badgeValue() const { return m_badgeValue; }
    // Shows, updates or removes the badge.
    void setBadgeValue(const QString &value);

    QColor badgeBGColor() const { return m_badgeBGColor; }
    void setBadgeBGColor(const QColor &color);
    QColor badgeTextColor() const { return m_badgeTextColor; }
    void setBadgeTextColor(const QColor &color);
    QFont badgeFont() const { return m_badgeFont; }
    void setBadgeFont(const QFont &font);
    double badgePadding() const { return m_badgePadding; }
    void setBadgePadding(double padding);
    double badgeMinSize() const { return m_badgeMinSize; }
    void setBadgeMinSize(double size);
    double badgeOriginX() const { return m_badgeOriginX; }
    void setBadgeOriginX(double x);
    double badgeOriginY() const { return m_badgeOriginY; }
    void setBadgeOriginY(double y);
    bool shouldHideBadgeAtZero() const { return m_shouldHideBadgeAtZero; }
    void setShouldHideBadgeAtZero(bool hide) { m_shouldHideBadgeAtZero = hide; }
    bool shouldAnimateBadge() const { return m_shouldAnimateBadge; }
    void setShouldAnimateBadge(bool animate) { m_shouldAnimateBadge = animate; }

    void refreshBadge();
    QSizeF badgeExpectedSize() const;
    void updateBadgeFrame();
    // Where updateBadgeFrame puts the badge now (in this view's coordinates).
    QRect targetBadgeFrame() const;
    void updateBadgeValueAnimated(bool animated);
    void removeBadge();
    // How many bounces the badge made (each change of its text while shown).
    int bounceCount() const { return m_bounces; }
    // The badge's frame in this view's coordinates (it may stand out of the picture).
    QRect badgeFrame() const;

    // A sequence of pictures shown one after another over the duration, repeated.
    QList<QPixmap> animationImages() const { return m_animationImages; }
    void setAnimationImages(const QList<QPixmap> &images);
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;
    int animationFrame() const { return m_frame; }
    // The application became active: a sequence plays again.
    void active();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void badgeInit();
    void applyBadgeStyle();
    // The badge lives beside the picture, in its parent, so that nothing clips the part that
    // stands out; frames are given in this view's coordinates.
    QWidget *badgeHost();
    void setBadgeGeometry(QLabel *badge, const QRect &frame);
    void nextFrame();

    QPointer<QLabel> m_badge;
    QString m_badgeValue;
    QColor m_badgeBGColor;
    QColor m_badgeTextColor;
    QFont m_badgeFont;
    double m_badgePadding = 0;
    double m_badgeMinSize = 0;
    double m_badgeOriginX = 0;
    double m_badgeOriginY = 0;
    double m_badgeRadius = 0;
    bool m_shouldHideBadgeAtZero = false;
    bool m_shouldAnimateBadge = false;
    int m_bounces = 0;
    // The running resize (and bounce) of the badge, if any.
    QPointer<QVariantAnimation> m_badgeAnimation;

    QList<QPixmap> m_animationImages;
    double m_animationDuration = 0;
    QTimer *m_frameTimer = nullptr;
    int m_frame = 0;
};
