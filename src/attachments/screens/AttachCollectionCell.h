#pragma once

#include "RQProgressImageView.h"

#include <QPointer>
#include <QWidget>

// One square tile of the full image screen: the picture under its upload's progress.
class AttachCollectionCell : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CollectionCell");

    explicit AttachCollectionCell(const QRect &frame, QWidget *parent = nullptr);

    RQProgressImageView *contentImageView() const { return m_contentImageView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<RQProgressImageView> m_contentImageView;
};
