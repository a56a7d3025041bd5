#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

// The footer of the budget execution analysis: three round buttons choosing how many years the
// chart compares (1, 2 or 3).
class AnalysisBottomView : public QWidget
{
    Q_OBJECT
public:
    explicit AnalysisBottomView(int width, QWidget *parent = nullptr);

    QPushButton *oneButton() const { return m_buttons.at(0); }
    QPushButton *twoButton() const { return m_buttons.at(1); }
    QPushButton *threeButton() const { return m_buttons.at(2); }
    QList<QPushButton *> buttons() const { return m_buttons; }
    // Pressing the selected button does nothing; another reports its number of years.
    void setSelectHandler(std::function<void(qint64 years)> handler) { m_handler = std::move(handler); }
    void setButtonsEnable(bool enable);
    bool buttonsEnabled() const { return m_enabled; }

private:
    void buttonPressed(QPushButton *button);
    void restyle();

    QList<QPushButton *> m_buttons;
    QPushButton *m_selected = nullptr;
    bool m_enabled = true;
    std::function<void(qint64)> m_handler;
};
