#pragma once

#include <QObject>
#include <QString>
#include <functional>

// One button of an alert: its title, look, whether it can be tapped, what a tap runs and whether
// the tap closes the alert. The alert that receives an action owns it.
class AlertAction : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(AlertAction *action)>;

    // 0 plain (the button's tint), 1 grey title, 2 red title.
    enum Style : qint64 { StylePlain = 0, StyleGray = 1, StyleRed = 2 };

    explicit AlertAction(QObject *parent = nullptr);

    static AlertAction *actionWithTitle(const QString &title, qint64 style, Handler handler);

    Handler handler() const { return m_handler; }
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    qint64 style() const { return m_style; }
    void setStyle(qint64 style) { m_style = style; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool dimiss() const { return m_dimiss; }
    void setDimiss(bool dimiss) { m_dimiss = dimiss; }

private:
    Handler m_handler;
    QString m_title;
    qint64 m_style = StylePlain;
    bool m_enabled = true;
    bool m_dimiss = true;
};
