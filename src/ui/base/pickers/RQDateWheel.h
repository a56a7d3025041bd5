#pragma once

#include <QDateTime>
#include <QWidget>

class RQPickerWheel;

// A phone's date wheel: side-by-side wheels for year, month and day, and for hour and minute,
// as the display format asks ("yyyy-MM-dd", "HH:mm" or "yyyy-MM-dd HH:mm"). The value always lies
// between the earliest and the latest date-time; rows past them are faint and the wheel springs
// back from them. A day beyond the end of a shorter month becomes that month's last day.
class RQDateWheel : public QWidget
{
    Q_OBJECT
public:
    enum Section { Year, Month, Day, Hour, Minute };

    explicit RQDateWheel(QWidget *parent = nullptr);

    QDateTime dateTime() const { return m_value; }
    // Brought between the limits; sends dateTimeChanged when the value changes.
    void setDateTime(const QDateTime &value);
    QDateTime minimumDateTime() const { return m_minimum; }
    void setMinimumDateTime(const QDateTime &minimum);
    void clearMinimumDateTime();
    QDateTime maximumDateTime() const { return m_maximum; }
    void setMaximumDateTime(const QDateTime &maximum);
    void clearMaximumDateTime();
    QString displayFormat() const { return m_format; }
    void setDisplayFormat(const QString &format);

    // The wheel of one section (hidden while the format leaves the section out).
    RQPickerWheel *wheel(Section section) const;
    bool showsSection(Section section) const;

signals:
    void dateTimeChanged(const QDateTime &value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void wheelTurned();
    QDateTime clamped(const QDateTime &value) const;
    void fillWheels();
    void layoutWheels();
    int firstYear() const;
    int lastYear() const;

    QDateTime m_value;
    QDateTime m_minimum;
    QDateTime m_maximum;
    QString m_format;
    RQPickerWheel *m_wheels[5] = {};
};
