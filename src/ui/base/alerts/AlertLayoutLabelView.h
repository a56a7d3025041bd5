#pragma once

#include "BaseTitleAlertView.h"

class LayoutLeftRightLabelView;

// A notice of a title above rows of left caption and right value.
class AlertLayoutLabelView : public BaseTitleAlertView
{
    Q_OBJECT
public:
    explicit AlertLayoutLabelView(QWidget *parent = nullptr);

    // Not yet shown: the caller adds rows, then shows it.
    static AlertLayoutLabelView *alertViewWithTitle(const QString &title);
    void addLeftText(const QString &left, const QString &right);

    void show() override;
    void layoutSubviews() override;

    LayoutLeftRightLabelView *layoutView() const { return m_layoutView; }

private:
    LayoutLeftRightLabelView *m_layoutView = nullptr;
};
