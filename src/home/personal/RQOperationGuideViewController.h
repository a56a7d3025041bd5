#pragma once

#include "BaseTableViewController.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStringList>

class QPushButton;

// "操作手册": one picture button per booking topic, two to a row; a topic opens the pager of
// its guide pages. Everything shown is part of the application.
class RQOperationGuideViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQOperationGuideViewController");

    struct GuideTopic
    {
        QString title;
        QString image;
        QStringList imageArray;
    };

    explicit RQOperationGuideViewController(QWidget *parent = nullptr);

    static QList<GuideTopic> defaultTopics();
    // The frame of the index-th button on a screen of that width.
    static QRectF buttonFrame(int index, double screenWidth);

    const QList<GuideTopic> &array() const { return m_array; }
    // Replaces the topics and builds their buttons again.
    void setArray(const QList<GuideTopic> &topics);
    QWidget *headView() const { return m_headView; }
    QPushButton *topicButton(int index) const { return m_buttons.value(index); }
    void openTopic(int index);

protected:
    void viewDidLoad() override;

private:
    void initViews();

    QList<GuideTopic> m_array;
    QPointer<QWidget> m_headView;
    QList<QPushButton *> m_buttons;
};
