#pragma once

#include "BaseView.h"
#include "RQAssociateReceipt.h"

#include <QJsonObject>

class BaseImageView;
class QLabel;
class RQBaseButton;
class SeparatorLineView;

// The header of a related bill: its number (a button that opens the bill), the person and the
// amount, and the open/close arrow over a button the screen wires.
class RQRelatedHeaderView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kHeight = 65;

    explicit RQRelatedHeaderView(QWidget *parent = nullptr);

    RQBaseButton *headTopButton() const { return m_headTopButton; }
    QLabel *tailTopLabel() const { return m_tailTopLabel; }
    QLabel *headBottomLabel() const { return m_headBottomLabel; }
    QLabel *tailBottomLabel() const { return m_tailBottomLabel; }
    RQBaseButton *button() const { return m_button; }
    BaseImageView *tailImageView() const { return m_tailImageView; }

    const RQAssociateReceipt &dataSource() const { return m_dataSource; }
    void setDataSource(const RQAssociateReceipt &receipt);
    void setDataDict(const QJsonObject &row);
    void updateUIWithBo(bool open);

signals:
    // The bill number was tapped.
    void didSelectedRelatedHeaderView(RQRelatedHeaderView *view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    RQBaseButton *m_headTopButton = nullptr;
    QLabel *m_tailTopLabel = nullptr;
    QLabel *m_headBottomLabel = nullptr;
    QLabel *m_tailBottomLabel = nullptr;
    SeparatorLineView *m_lineView = nullptr;
    RQBaseButton *m_button = nullptr;
    BaseImageView *m_tailImageView = nullptr;
    RQAssociateReceipt m_dataSource;
};
