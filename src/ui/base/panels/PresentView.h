#pragma once

#include "BaseView.h"

#include <QPointer>

// The base of the bottom panels (filters, option lists, the list sheet): it slides in at the
// bottom of the key window over a dimmed background that closes it when tapped, and slides out
// when closed. The background leaves at once, the panel 0.3 s later (on the alerts' timing);
// then a panel with Qt::WA_DeleteOnClose (the default) deletes itself, any other stays hidden
// to be shown again.
class PresentView : public BaseView
{
    Q_OBJECT
public:
    static constexpr qint64 kTag = 10000;
    static constexpr qint64 kBackgroundTag = 10001;
    static constexpr double kSlideSeconds = 0.3;

    // As wide as the main screen, as high as the subclass makes it.
    explicit PresentView(QWidget *parent = nullptr);
    explicit PresentView(const QRect &frame, QWidget *parent = nullptr);
    ~PresentView() override;

    QWidget *backgroundView() const { return m_backgroundView; }

    // Over the key window; refused while the panel is already shown.
    void show();
    // Refused while it is not shown or already closing.
    void disMiss();
    bool isShown() const { return m_shown; }

signals:
    // Once per close, when the panel has left the window.
    void dismissed();

protected:
    void initilizer();
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void slide(int fromY, int toY);

    QPointer<QWidget> m_backgroundView;
    bool m_shown = false;
    // Tells a pending removal that the panel was shown again in the meantime.
    quint64 m_showCount = 0;
};
