#pragma once

#include <QDateTime>
#include <QDateTimeEdit>

// A date wheel that cannot reach a moment before it was made, with rounded corners.
class YbDatePicker : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit YbDatePicker(QWidget *parent = nullptr);

    // Now, shifted by the local time zone's offset: a UTC moment whose reading is the local
    // wall-clock time.
    static QDateTime getLocale();

protected:
    void resizeEvent(QResizeEvent *event) override;
};
