#include "AttachmentUploadCell.h"

#include "AttachmentUploadCellDelegate.h"
#include "RQFont.h"
#include "RQUploadManager.h"

#include <QPixmap>

AttachmentUploadCell::AttachmentUploadCell(QWidget *parent)
    : CommonTableViewCell(kReuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_contentImageView = new QLabel(this);
    m_contentImageView->setObjectName(QStringLiteral("reUploadPicture"));
    m_contentImageView->setAlignment(Qt::AlignCenter);
    m_contentLabel = new QLabel(this);
    m_contentLabel->setObjectName(QStringLiteral("reUploadState"));
    m_contentLabel->setFont(RQFont::UIFontOfSize(15));
    m_contentLabel->setStyleSheet(QStringLiteral("color: rgb(153,153,153);"));
    // A reason such as "单据未保存，无法重传，请在单据中重新添加" takes more than one line.
    m_contentLabel->setWordWrap(true);
    m_progressView = new QProgressBar(this);
    m_progressView->setObjectName(QStringLiteral("reUploadProgress"));
    m_progressView->setRange(0, 1000);
    m_progressView->setTextVisible(false);
    m_progressView->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 0.5px solid rgb(33,150,255); }"
                                                 "QProgressBar::chunk { background: rgb(33,150,255); }"));
    m_progressLabel = new QLabel(this);
    m_progressLabel->setObjectName(QStringLiteral("reUploadProgressText"));
    m_progressLabel->setStyleSheet(QStringLiteral("color: rgb(153,153,153);"));
    m_reUploadButton = new QPushButton(QStringLiteral("重新上传"), this);
    m_reUploadButton->setObjectName(QStringLiteral("reUploadRowButton"));
    m_reUploadButton->setFont(RQFont::UIFontOfSize(15));
    connect(m_reUploadButton, &QPushButton::clicked, this, [this] { reUploadButtonPressed(m_reUploadButton); });
    updateReUploadButtonEnable(true);
    setLineStyle(LineStyleInset);
}

void AttachmentUploadCell::updateReUploadButtonEnable(bool enable)
{
    m_reUploadButton->setEnabled(enable);
    const QColor colour = enable ? QColor(255, 154, 20) : QColor(250, 181, 96);
    m_reUploadButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 3px; }")
                                        .arg(colour.name()));
}

void AttachmentUploadCell::reUploadButtonPressed(QObject *sender)
{
    updateReUploadButtonEnable(false);
    if (m_delegate)
        m_delegate->attachmentUploadCellDidClickUploadButton(this, sender);
}

void AttachmentUploadCell::setInfo(const AttachUploadInformation &info)
{
    m_info = info;
    if (!info.image.isNull())
        m_contentImageView->setPixmap(QPixmap::fromImage(info.image.scaled(60, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    else
        m_contentImageView->setText(QStringLiteral("图片"));
    const bool running = RQUploadManager::shareManager()->hasUploadTaskForName(info.imageName);
    if (running) {
        updateReUploadButtonEnable(false);
        m_contentLabel->hide();
        m_progressView->show();
        m_progressLabel->show();
        m_progressView->setValue(int(info.progress * 1000));
        m_progressLabel->setText(info.progress >= 1 ? QStringLiteral("正在处理中...")
                                                    : QStringLiteral("%1%").arg(info.progress * 100, 0, 'f', 0));
    } else {
        updateReUploadButtonEnable(true);
        m_progressView->hide();
        m_progressLabel->hide();
        m_contentLabel->show();
        m_contentLabel->setText(info.errorInfo.isEmpty() ? QStringLiteral("待上传") : info.errorInfo);
    }
    m_reUploadButton->setHidden(info.uploadCompelete);
    layoutSubviews();
}

void AttachmentUploadCell::layoutSubviews()
{
    CommonTableViewCell::layoutSubviews();
    if (!m_reUploadButton)
        return;
    const int w = width() > 0 ? width() : 375;
    m_contentImageView->setGeometry(15, 8, 60, 60);
    m_contentLabel->setGeometry(90, 8, w - 200, 60);
    m_progressView->setGeometry(90, 30, w - 200, 4);
    m_progressLabel->setGeometry(90, 40, w - 200, 20);
    m_reUploadButton->setGeometry(w - 95, 26, 80, 25);
}

#include "moc_AttachmentUploadCell.cpp"
