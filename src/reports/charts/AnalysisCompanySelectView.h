#pragma once

#include <QWidget>
#include <functional>

class BaseImageView;
class QLabel;

// A tappable organisation or department name with a small arrow after it; its owner opens the
// matching chooser ("ORG" or "DEP").
class AnalysisCompanySelectView : public QWidget
{
    Q_OBJECT
public:
    explicit AnalysisCompanySelectView(const QRect &frame, QWidget *parent = nullptr);

    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    QString companyName() const;
    // Shows the name cut to the view's width, the arrow 5 points after its end.
    void setCompanyName(const QString &name);
    void setTapHandler(std::function<void(AnalysisCompanySelectView *)> handler) { m_tapHandler = std::move(handler); }
    QLabel *companyNameLabel() const { return m_label; }
    BaseImageView *imageView() const { return m_arrow; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_label = nullptr;
    BaseImageView *m_arrow = nullptr;
    QString m_type;
    std::function<void(AnalysisCompanySelectView *)> m_tapHandler;
};
