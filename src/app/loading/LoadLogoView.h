#pragma once

#include "BaseImageView.h"
#include "LoadView.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

// A loading ring with an optional logo picture laid over it.
class LoadLogoView : public QWidget
{
    Q_OBJECT
public:
    // A clear view without a ring.
    explicit LoadLogoView(QWidget *parent = nullptr);
    LoadLogoView(const QRect &frame, QWidget *parent = nullptr);

    // A white 2-point ring that starts at once, under the named picture. The ring gets the same
    // frame as the view (its origin included), the logo the view's own bounds.
    static LoadLogoView *initWithLogo(const QString &imageName, const QRect &frame, QWidget *parent = nullptr);
    // A light grey ring that waits for startAnimating; no logo.
    static LoadLogoView *initWithLoading(const QRect &frame, QWidget *parent = nullptr);

    LoadView *loadViews() const { return m_loadViews; }
    BaseImageView *logoView() const { return m_logoView; }
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }

    // Start or stop the ring; without one they do nothing.
    void startAnimating();
    void stopAnimating();

private:
    QPointer<LoadView> m_loadViews;
    QPointer<BaseImageView> m_logoView;
    int m_mode = 0;
};
