#pragma once

#include "BaseView.h"
#include "RQAttachment.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

class RQOtherAttachmentViewDelegate;

// One file of a bill in the file row: its kind's icon, its name and a separator; a tap anywhere
// tells the delegate.
class RQOtherAttachmentView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kRowTag = 100;
    // The file-kind icon of a file, 32 points wide at the screen's pixel density; none for a
    // kind without one.
    static QPixmap kindIcon(const RQAttachment &file);

    explicit RQOtherAttachmentView(QWidget *parent = nullptr);

    const RQAttachment &attachmentInfo() const { return m_attachmentInfo; }
    void setAttachmentInfo(const RQAttachment &attachment);
    void setDelegate(RQOtherAttachmentViewDelegate *delegate) { m_delegate = delegate; }
    void updateLineImageViewWithIsShow(bool show);
    void didClickAttachmentView();

    QLabel *label() const { return m_label; }
    QLabel *imagView() const { return m_imagView; }
    QWidget *lineImageView() const { return m_lineImageView; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutRow();

    RQAttachment m_attachmentInfo;
    RQOtherAttachmentViewDelegate *m_delegate = nullptr;
    QPointer<QLabel> m_label;
    QPointer<QLabel> m_imagView;
    QPointer<QWidget> m_lineImageView;
    int m_imagViewWidth = 0;
    int m_lineHeight = 1;
    int m_tag = 0;
};
