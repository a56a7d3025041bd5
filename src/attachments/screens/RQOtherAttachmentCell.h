#pragma once

#include "BaseTableViewCell.h"
#include "RQAttachment.h"
#include "RQOtherAttachmentViewDelegate.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>

class BaseNavigationController;
class RQOtherAttachmentView;

// The files row of a bill: a title, the first three files and a button to the full list.
class RQOtherAttachmentCell : public BaseTableViewCell, public RQOtherAttachmentViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowsShown = 3;

    explicit RQOtherAttachmentCell(QWidget *parent = nullptr);

    const QList<RQAttachment> &dataSource() const { return m_dataSource; }
    void setDataSource(const QList<RQAttachment> &files);
    BaseNavigationController *navigationCtrl() const;
    void setNavigationCtrl(BaseNavigationController *navigation);

    // 0 without files, 70 + 44 a file for one to three, 202 for more.
    static double heightForAttachmentCellWithTotalFiles(int total);

    void didClickOtherAttachmentView(RQOtherAttachmentView *view) override;
    void didClickLookOverMoreAttachment();

    QPushButton *button() const { return m_button; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QList<RQOtherAttachmentView *> fileRows() const;

protected:
    void layoutSubviews() override;

private:
    QList<RQAttachment> m_dataSource;
    QPointer<QWidget> m_navigationCtrl;
    QPointer<QPushButton> m_button;
    QPointer<QLabel> m_nameLabel;
};
