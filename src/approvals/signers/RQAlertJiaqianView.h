#pragma once

#include "RQDialogCardView.h"

#include <functional>

class QLabel;
class RQBaseButton;

// The add-signer dialog: the check's message about the person (when there is one), where the
// flow goes after the signer ("本人" back to me or "下一环节"), and whether to keep the person
// among the frequent signers. OK hands (back to me, keep) to the block.
class RQAlertJiaqianView : public RQDialogCardView
{
    Q_OBJECT
public:
    using Block = std::function<void(bool backToMe, bool addCommon)>;
    static constexpr int kBaseHeight = 220;

    explicit RQAlertJiaqianView(QWidget *parent = nullptr);

    void setApproverText(const QString &text) { m_approverText = text; }
    QString approverText() const { return m_approverText; }
    void showWithBlock(Block block);
    // Lays the text out and sizes the dialog; showWithBlock does it too.
    void layoutApproverText();

    void pressChoiceButton(RQBaseButton *button);
    void pressAddCommonButton();
    void pressOKButton() override;

    QLabel *approverTextLabel() const { return m_approverTextLabel; }
    QWidget *lineView() const { return m_lineView; }
    RQBaseButton *ownPersonButton() const { return m_ownPersonButton; }
    RQBaseButton *nextPersonButton() const { return m_nextPersonButton; }
    RQBaseButton *addCommomButton() const { return m_addCommomButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_approverText;
    QLabel *m_approverTextLabel = nullptr;
    QWidget *m_lineView = nullptr;
    RQBaseButton *m_ownPersonButton = nullptr;
    RQBaseButton *m_nextPersonButton = nullptr;
    RQBaseButton *m_addCommomButton = nullptr;
    int m_textHeight = 0;
    Block m_block;
};
