#pragma once

#include "BaseView.h"
#include "TripPlanBottomData.h"

#include <QPointer>
#include <functional>

#include "BaseNavigationController.h"
class QLabel;
class RQButton;
class BaseImageView;

// The action bar under a trip plan or an existing field-list bill: the buttons its model
// chooses, and the actions that are the same for trips and bills (withdraw, stop, delete,
// agree, reject, return, add signer, copy to, the approval history). Actions only a trip plan
// has (submit, send added nodes, one-key reimbursement, end the trip) and a bill's red reversal
// go to the host's handler.
class TripPlanBottomView : public BaseView
{
    Q_OBJECT
public:
    using Action = TripPlanBottomData::Action;
    // Answers whether the host carried the action out; the bar does the rest.
    using ActionHandler = std::function<bool(Action action)>;

    static constexpr int kRowHeight = 50;
    static constexpr int kButtonTop = 6;
    static constexpr int kMaxOpinionLength = 100;

    explicit TripPlanBottomView(QWidget *parent = nullptr);

    const TripPlanBottomData &dataSource() const { return m_dataSource; }
    void setDataSource(const TripPlanBottomData &data) { m_dataSource = data; }
    quint64 mode() const { return m_mode; }
    void setMode(quint64 mode) { m_mode = mode; }
    BaseNavigationController *navigationController() const { return m_navigationController; }
    void setNavigationController(BaseNavigationController *navigation) { m_navigationController = navigation; }
    QString approvalText() const { return m_approvalText; }
    void setApprovalText(const QString &text) { m_approvalText = text; }
    // A bill host's submission: NO for its own submit, YES for an agree.
    void setSubmitBlock(std::function<void(bool agree)> block) { m_submitBlock = std::move(block); }
    void setActionHandler(ActionHandler handler) { m_actionHandler = std::move(handler); }
    // Told after an action of the bar succeeded (for example a trip host forgets a stopped plan).
    void setDidFinishAction(std::function<void(Action action)> block) { m_didFinishAction = std::move(block); }

    void layoutBottomView();
    void layoutBillHistory();
    bool canEditFloatingView() const { return m_dataSource.canEditFloatingViewWithMode(m_mode); }

    // Runs the action of a button, as its tap does.
    void pressButtonWithAction(Action action);

    RQButton *firstButton() const { return m_firstButton; }
    RQButton *secondButton() const { return m_secondButton; }
    RQButton *leftButton() const { return m_leftButton; }
    RQButton *middleButton() const { return m_middleButton; }
    RQButton *rightButton() const { return m_rightButton; }
    QWidget *statusRow() const { return m_firstBackgroundView; }
    QLabel *statusLabel() const { return m_firstLeftLabel; }
    QWidget *approvalRow() const { return m_thirdBackgroundView; }
    QWidget *actionRow() const { return m_fourthBackgroundView; }

    void pressChehuiButton();
    void pressStopTripButton();
    void pressDeleteBillButton();
    void pressAgreeButton();
    void pressBoHuiButton();
    void pressTuihuiButton();
    void pressJiaqianButton();
    void pressCCButton();
    void pressPopMoreView();
    void pressLookApprovalingButton();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutAllSubviews();
    static void layoutButtonsAcross(const QList<QWidget *> &buttons, int width, double gap);
    void updateFirstViewStatus();
    void assign(RQButton *button, const TripPlanBottomData::Button &choice);
    // The opinion to send, or none (with the HUD saying why) when it is too long.
    std::optional<QString> opinionOr(const QString &fallback) const;
    void finish(Action action, bool pop);

    TripPlanBottomData m_dataSource;
    quint64 m_mode = 0;
    QPointer<BaseNavigationController> m_navigationController;
    QString m_approvalText;
    std::function<void(bool)> m_submitBlock;
    ActionHandler m_actionHandler;
    std::function<void(Action)> m_didFinishAction;
    QHash<RQButton *, Action> m_actions;

    QWidget *m_firstBackgroundView = nullptr;
    QLabel *m_firstLeftLabel = nullptr;
    BaseImageView *m_firstRightImageView = nullptr;
    QWidget *m_thirdBackgroundView = nullptr;
    RQButton *m_leftButton = nullptr;
    RQButton *m_middleButton = nullptr;
    RQButton *m_rightButton = nullptr;
    QWidget *m_fourthBackgroundView = nullptr;
    RQButton *m_firstButton = nullptr;
    RQButton *m_secondButton = nullptr;
};
