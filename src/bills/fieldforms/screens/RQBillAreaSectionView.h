#pragma once

#include "BaseView.h"

#include <functional>
#include <QLabel>
#include <QPointer>
#include <QPushButton>


// The header of a bill area section: its title and an arrow showing whether it is open; a tap
// anywhere on it opens or closes the section.
class RQBillAreaSectionView : public BaseView
{
    Q_OBJECT
public:
    explicit RQBillAreaSectionView(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    QPushButton *button() const { return m_button; }
    QLabel *tailImageView() const { return m_tailImageView; }
    void setIsChangeImage(bool open);
    bool isOpenImage() const { return m_open; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QLabel> m_headLabel;
    QPointer<QLabel> m_tailImageView;
    QPointer<QPushButton> m_button;
    bool m_open = true;
};
