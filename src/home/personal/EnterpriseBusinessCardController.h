#pragma once

#include "BaseViewController.h"
#include "BusinessCardView.h"
#include "LayoutLeftRightLabelView.h"

#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QSizeF>

class QScrollArea;

// "企业名片": the company's invoicing data (name, taxpayer type and number, phone, address,
// bank and account) on a drawn card, loaded once with "corpInfoApp".
class EnterpriseBusinessCardController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("EnterpriseBusinessCardController");

    explicit EnterpriseBusinessCardController(QWidget *parent = nullptr);

    // The card's size on a screen of that width.
    static QSizeF cardSizeForScreenWidth(double screenWidth);
    // The captions of the six rows, in their order.
    static QStringList rowCaptions();

    BusinessCardView *cardView() const { return m_cardView; }
    QLabel *companyNameLabel() const { return m_companyNameLabel; }
    QLabel *logoView() const { return m_logoView; }
    LayoutLeftRightLabelView *rowsView() const { return m_rowsView; }

    void requestData();
    void updateViewsWithData(const QJsonObject &data);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCard();
    // The logo's picture, scaled to fit the logo view with its proportions kept.
    void showLogo(const QPixmap &picture);
    void fitLogo();

    QPointer<BusinessCardView> m_cardView;
    QPointer<QLabel> m_companyNameLabel;
    QPointer<QLabel> m_logoView;
    QPointer<QLabel> m_shadowView;
    QPointer<QWidget> m_dashedLine;
    QPointer<QScrollArea> m_scrollView;
    QPointer<LayoutLeftRightLabelView> m_rowsView;
    QPixmap m_logoPicture;
};
