#pragma once

#include "BaseView.h"
#include "RQDefaultEntity.h"

#include <QList>
#include <QPointer>
#include <functional>

#include "BaseNavigationController.h"
#include "RQButton.h"
class RQReceiptBottomViewDelegate;
#include "RQReceiptManager.h"

// The action bar under a bill: the buttons the server names for the bill's step, at most three
// side by side and the rest behind "更多". Most actions are reported to the host with a code;
// ending the workflow and deleting a draft (after a confirmation) are carried out here.
class RQReceiptBottomView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 50;

    explicit RQReceiptBottomView(QWidget *parent = nullptr);

    RQButton *leftButton() const { return m_leftButton; }
    RQButton *middleButton() const { return m_middleButton; }
    RQButton *rightButton() const { return m_rightButton; }

    void setDelegate(RQReceiptBottomViewDelegate *delegate) { m_delegate = delegate; }
    void setManager(RQReceiptManager *manager) { m_manager = manager; }
    RQReceiptManager *manager() const { return m_manager; }
    quint64 mode() const { return m_mode; }
    void setMode(quint64 mode) { m_mode = mode; }
    void setNavigationController(BaseNavigationController *navigation) { m_navigationController = navigation; }
    void setNodeId(const QString &nodeId) { m_nodeId = nodeId; }
    void setTaskId(const QString &taskId) { m_taskId = taskId; }
    void setActionCallBack(std::function<void(const QString &)> callBack) { m_actionCallBack = std::move(callBack); }

    // Lays out the manager's button list.
    void layoutBottomView();
    // Lays out the given list instead (hosts without a manager).
    void setButtons(const QList<RQDefaultEntity> &buttons);
    // The entries the bar shows now.
    QList<RQDefaultEntity> buttons() const { return m_buttons; }

    // Runs the named action as a tap on its button would; false for a name the bar does not know.
    bool performAction(const QString &name);
    // The "更多" menu of the entries from the third on.
    void pressPopMore();
    static bool isKnownAction(const QString &name);

    void layoutAllSubviews();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateThirdViewStatusNormalMode(const QList<RQDefaultEntity> &buttons);
    void bindButton(RQButton *button, const RQDefaultEntity &entry);
    void report(qint64 code, const QString &name);
    void billFinish();
    void billDelete();
    QString mainId() const;

    QPointer<RQButton> m_leftButton;
    QPointer<RQButton> m_middleButton;
    QPointer<RQButton> m_rightButton;
    RQReceiptBottomViewDelegate *m_delegate = nullptr;
    QPointer<RQReceiptManager> m_manager;
    QPointer<BaseNavigationController> m_navigationController;
    quint64 m_mode = 0;
    QString m_nodeId;
    QString m_taskId;
    std::function<void(const QString &)> m_actionCallBack;
    QList<RQDefaultEntity> m_buttons;
};
