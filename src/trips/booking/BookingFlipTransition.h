#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

// The booking screen's move from one page to the next: a picture of the page shown turns away
// about the vertical axis, the next page's picture turns in (0.6 s, from the right), then the
// finish block runs and the transition goes.
class BookingFlipTransition : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDurationMs = 600;

    BookingFlipTransition(const QPixmap &from, QWidget *parent);
    ~BookingFlipTransition() override;

    void setTo(const QPixmap &to) { m_to = to; }
    // Starts the turn; `finished` runs once, at its end.
    void start(std::function<void()> finished);
    // Ends the turn at once (its finish block runs) and the transition goes.
    void finishNow();
    // How far the turn has come, 0 to 1.
    double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void finish();

    QPixmap m_from;
    QPixmap m_to;
    double m_progress = 0;
    QPointer<QVariantAnimation> m_animation;
    std::function<void()> m_finished;
};
