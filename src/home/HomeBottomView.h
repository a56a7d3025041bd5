#pragma once

#include "BaseView.h"

class BaseImageView;
class QLabel;
class RQBaseButton;

// The home page's bottom bar: travel, approval, data and mine, a count badge on the approval
// entry and a new mark on "mine".
class HomeBottomView : public BaseView
{
    Q_OBJECT
public:
    explicit HomeBottomView(QWidget *parent = nullptr);

    // Below 1 hides the badge; 1 to 99 shows the number, 100 and more "99+".
    void reloadNumLabelValue(qint64 count);
    void setNewImageHidden(bool hidden);

    RQBaseButton *chaiLvBtn() const { return m_chaiLvBtn; }
    RQBaseButton *shenPiBtn() const { return m_shenPiBtn; }
    RQBaseButton *shuJvBtn() const { return m_shuJvBtn; }
    RQBaseButton *woDeBtn() const { return m_woDeBtn; }
    QLabel *pageNumLabel() const { return m_pageNumLabel; }
    BaseImageView *myNewImageView() const { return m_myNewImageView; }
    // The badge's width.
    int numLabelWidth() const { return m_numLabelWidth; }

signals:
    // 1 travel, 2 approval, 3 data, 4 mine.
    void homeBottomViewClickType(qint64 type);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void awakeFromNib();
    RQBaseButton *makeButton(const QString &name, const QString &title, const QString &imageName, qint64 type);
    void layoutSubviews();

    RQBaseButton *m_chaiLvBtn = nullptr;
    RQBaseButton *m_shenPiBtn = nullptr;
    RQBaseButton *m_shuJvBtn = nullptr;
    RQBaseButton *m_woDeBtn = nullptr;
    QLabel *m_pageNumLabel = nullptr;
    BaseImageView *m_myNewImageView = nullptr;
    int m_numLabelWidth = 16;
};
