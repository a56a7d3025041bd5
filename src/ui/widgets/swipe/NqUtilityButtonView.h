#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class NqTableViewCell;
class RQBaseButton;

// The buttons of one side of a swipe row, side by side, each reporting to the row's handler.
// The buttons of one side never take more than 260 points together.
class NqUtilityButtonView : public QWidget
{
    Q_OBJECT
public:
    using Handler = void (NqTableViewCell::*)(RQBaseButton *button);

    NqUtilityButtonView(const QList<RQBaseButton *> &utilityButtons, NqTableViewCell *parentCell,
                        Handler utilityButtonSelector, QWidget *parent = nullptr);
    NqUtilityButtonView(const QRect &frame, const QList<RQBaseButton *> &utilityButtons, NqTableViewCell *parentCell,
                        Handler utilityButtonSelector, QWidget *parent = nullptr);

    // 70 while the buttons fit in 260 points, else 260 / number of buttons.
    double calculateUtilityButtonWidth() const;
    double utilityButtonsWidth() const;
    // Places button i at (i × width, 0, width, height) with the position tag i, wires it to the
    // row's handler and adds it to this view.
    void populateUtilityButtons();

    QList<RQBaseButton *> utilityButtons() const { return m_utilityButtons; }
    void setUtilityButtons(const QList<RQBaseButton *> &buttons) { m_utilityButtons = buttons; }
    double utilityButtonWidth() const { return m_utilityButtonWidth; }
    void setUtilityButtonWidth(double width) { m_utilityButtonWidth = width; }
    NqTableViewCell *parentCell() const;
    void setParentCell(NqTableViewCell *cell);
    Handler utilityButtonSelector() const { return m_selector; }
    void setUtilityButtonSelector(Handler selector) { m_selector = selector; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();

    QList<RQBaseButton *> m_utilityButtons;
    double m_utilityButtonWidth = 70;
    QPointer<QWidget> m_parentCell;
    Handler m_selector = nullptr;
};
