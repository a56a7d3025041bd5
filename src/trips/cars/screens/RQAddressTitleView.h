#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The picker's navigation title: the city, with an arrow and a change button where the city may
// be changed. An empty city reads "请选择城市".
class RQAddressTitleView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kNoCityText = QStringLiteral("请选择城市");

    explicit RQAddressTitleView(QWidget *parent = nullptr);

    void setCityText(const QString &city);
    QString cityText() const;
    void setCanChangeCity(bool canChange);
    bool canChangeCity() const { return m_canChangeCity; }
    bool isArrowShown() const;

    QPushButton *changeBtn() const { return m_changeBtn; }
    QLabel *cityLabel() const { return m_cityLabel; }
    QLabel *arrowImageView() const { return m_arrowImageView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QLabel *m_cityLabel = nullptr;
    QLabel *m_arrowImageView = nullptr;
    QPushButton *m_changeBtn = nullptr;
    bool m_canChangeCity = false;
    int m_labelCenterConst = 0;
};
