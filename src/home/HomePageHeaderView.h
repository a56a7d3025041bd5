#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The header above the home grid: the theme-blue band behind the corporation logo, the latest
// notice (a tap opens the messages) and the room the trip reminders take.
class HomePageHeaderView : public QWidget
{
    Q_OBJECT
public:
    explicit HomePageHeaderView(QWidget *parent = nullptr);

    // Shows the notices of the shared home data.
    void reloadNotices();
    QPushButton *noticeButton() const { return m_noticeButton; }
    QLabel *noticeTitleLabel() const { return m_noticeTitle; }

    // Where the reminder strip goes, in the header's coordinates.
    QRect remindFrame() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_noticeButton = nullptr;
    QLabel *m_noticeTitle = nullptr;
    QLabel *m_noticeCaption = nullptr;
};
