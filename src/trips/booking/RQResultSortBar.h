#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;

// The dark bar under the flight and train results: sorts, toggles and the filter side by side,
// each as wide as the others. A checkable button shows its checked state in blue.
class RQResultSortBar : public QWidget
{
    Q_OBJECT
public:
    explicit RQResultSortBar(const QString &name, QWidget *parent = nullptr);

    QPushButton *addButton(const QString &name, const QString &text, bool checkable = false);

private:
    QHBoxLayout *m_row = nullptr;
};
