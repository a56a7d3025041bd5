#pragma once

#include <QString>
#include <QWidget>

// A list section header or footer that keeps what it holds inside its own bounds: content goes
// into contentView, which fills the header.
class RQTabelViewHeaderView : public QWidget
{
    Q_OBJECT
public:
    explicit RQTabelViewHeaderView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    QWidget *contentView() const { return m_contentView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_reuseIdentifier;
    QWidget *m_contentView = nullptr;
};
