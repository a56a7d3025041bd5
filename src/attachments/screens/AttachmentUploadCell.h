#pragma once

#include "AttachUploadInformation.h"
#include "CommonTableViewCell.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

class AttachmentUploadCellDelegate;

// One kept picture of a bill on the re-upload screen: the picture, its state or its upload's
// progress, and a button that sends it again.
class AttachmentUploadCell : public CommonTableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("attachmentUploadCellIdentifier");

    explicit AttachmentUploadCell(QWidget *parent = nullptr);

    const AttachUploadInformation &info() const { return m_info; }
    void setInfo(const AttachUploadInformation &info);
    void setDelegate(AttachmentUploadCellDelegate *delegate) { m_delegate = delegate; }
    void updateReUploadButtonEnable(bool enable);
    void reUploadButtonPressed(QObject *sender);

    QLabel *contentImageView() const { return m_contentImageView; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QProgressBar *progressView() const { return m_progressView; }
    QLabel *progressLabel() const { return m_progressLabel; }
    QPushButton *reUploadButton() const { return m_reUploadButton; }

protected:
    void layoutSubviews() override;

private:
    AttachUploadInformation m_info;
    AttachmentUploadCellDelegate *m_delegate = nullptr;
    QPointer<QLabel> m_contentImageView;
    QPointer<QLabel> m_contentLabel;
    QPointer<QProgressBar> m_progressView;
    QPointer<QLabel> m_progressLabel;
    QPointer<QPushButton> m_reUploadButton;
};
