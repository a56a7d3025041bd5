#pragma once

#include <QWidget>
#include <functional>

class AnalysisCompanySelectView;
class QLabel;
class QPushButton;

// The header of the budget execution analysis: organisation and department choice, the subject
// button and the unit of the amounts.
class AnalysisTopView : public QWidget
{
    Q_OBJECT
public:
    explicit AnalysisTopView(int width, QWidget *parent = nullptr);

    void setCompanyName(const QString &name);
    void setOrgName(const QString &name);
    QString companyName() const { return m_companyName; }
    QString orgName() const { return m_orgName; }
    QLabel *unitLabel() const { return m_unitLabel; }
    QPushButton *selectSubjectButton() const { return m_subjectButton; }
    AnalysisCompanySelectView *companyView() const { return m_companyView; }
    AnalysisCompanySelectView *orgView() const { return m_orgView; }
    // "ORG" or "DEP" tapped; the subject button tapped.
    void setChooserHandler(std::function<void(const QString &type)> handler) { m_chooserHandler = std::move(handler); }
    void setSubjectHandler(std::function<void()> handler) { m_subjectHandler = std::move(handler); }

private:
    QString m_companyName;
    QString m_orgName;
    QLabel *m_unitLabel = nullptr;
    QPushButton *m_subjectButton = nullptr;
    AnalysisCompanySelectView *m_companyView = nullptr;
    AnalysisCompanySelectView *m_orgView = nullptr;
    std::function<void(const QString &)> m_chooserHandler;
    std::function<void()> m_subjectHandler;
};
