#pragma once

#include "BaseView.h"

class QLineEdit;
class QPushButton;
class RQSearchHeadView;

// The search bar above the city picker: the search field of the choosers, 40 points high, and a
// "取消" button that shows while the field is edited. It tells its listener (the picker shown)
// when editing begins, the text changes, "取消" is tapped and editing ends.
class RQCitySearchBar : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kBarHeight = 40;
    static inline const QString kPlaceholder = QStringLiteral("搜索城市首字母");

    explicit RQCitySearchBar(QWidget *parent = nullptr);

    QLineEdit *searchField() const;
    QPushButton *cancelButton() const { return m_cancelButton; }
    void setShowsCancelButton(bool shows);
    // Ends editing (the field lets go of the keyboard).
    void endEditing();

signals:
    void textDidBeginEditing();
    void textDidChange(const QString &text);
    void cancelButtonClicked();
    void textDidEndEditing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    RQSearchHeadView *m_head = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
