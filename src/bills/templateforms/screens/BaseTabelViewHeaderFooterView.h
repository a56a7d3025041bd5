#pragma once

#include "BaseTableViewHeaderFooterView.h"
#include "BaseSectionModel.h"

#include <QPointer>
#include <functional>
#include <memory>

#include <QLabel>
#include <QPushButton>

#include "RQSwitchControl.h"

// The header of an area section of a bill: the area's name and an arrow that opens and closes
// the section. Travel-standard sections ("差旅") also show their total and a "保存" button.
// The view only reports taps; the screen decides what they do.
class BaseTabelViewHeaderFooterView : public BaseTableViewHeaderFooterView
{
    Q_OBJECT
public:
    using Completion = std::function<void(BaseTabelViewHeaderFooterView *view)>;

    explicit BaseTabelViewHeaderFooterView(QWidget *parent = nullptr);

    void setTapCompletion(Completion completion) { m_tapCompletion = std::move(completion); }
    void setSaveCompletion(Completion completion) { m_saveCompletion = std::move(completion); }
    void setSectionModel(const std::shared_ptr<BaseSectionModel> &model);
    std::shared_ptr<BaseSectionModel> sectionModel() const { return m_sectionModel; }
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }

    QLabel *label() const { return m_label; }
    QLabel *imageView() const { return m_imageView; }
    QLabel *labMoney() const { return m_labMoney; }
    QPushButton *btnSave() const { return m_btnSave; }
    // Made hidden, and no section shows it; turning it would count as a tap on the bar.
    RQSwitchControl *tailSwitch() const { return m_tailSwitch; }
    bool ifSwitchControl() const { return m_ifSwitchControl; }

    void clickSaveBtn();
    void onTap();
    void onSwitch();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutHeader();

    QPointer<QLabel> m_label;
    QPointer<QLabel> m_imageView;
    QPointer<QLabel> m_labMoney;
    QPointer<QPushButton> m_btnSave;
    QPointer<RQSwitchControl> m_tailSwitch;
    bool m_ifSwitchControl = false;
    Completion m_tapCompletion;
    Completion m_saveCompletion;
    std::shared_ptr<BaseSectionModel> m_sectionModel;
    qint64 m_tag = 0;
};
