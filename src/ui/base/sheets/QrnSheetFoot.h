#pragma once

#include <QWidget>

class QPushButton;

// The cancel panel of the action sheet: one button filling it, blue bold title on white.
class QrnSheetFoot : public QWidget
{
    Q_OBJECT
public:
    explicit QrnSheetFoot(QWidget *parent = nullptr);

    QPushButton *footButton() const { return m_footButton; }
    // Title colours of the two states the sheet changes.
    void setTitleColors(const QColor &normal, const QColor &highlighted);
    void setTitleFont(const QFont &font);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyStyle();

    QPushButton *m_footButton;
    QColor m_normal;
    QColor m_highlighted;
};
