#pragma once

#include "BaseAlertView.h"

class LayoutLeftRightLabelView;
#include <QLabel>

// A notice of a title above rows of left caption and right value.
class AlertLayoutLabelView : public BaseAlertView
{
    Q_OBJECT
public:
    explicit AlertLayoutLabelView(QWidget *parent = nullptr);

    // Not yet shown: the caller adds rows, then shows it.
    static AlertLayoutLabelView *alertViewWithTitle(const QString &title);
    void addLeftText(const QString &left, const QString &right);

    void show() override;
    void layoutSubviews() override;

    QLabel *titleLabel() const { return m_titleLabel; }
    QWidget *topLineView() const { return m_topLineView; }
    LayoutLeftRightLabelView *layoutView() const { return m_layoutView; }

private:
    QLabel *m_titleLabel = nullptr;
    QWidget *m_topLineView = nullptr;
    LayoutLeftRightLabelView *m_layoutView = nullptr;
};
