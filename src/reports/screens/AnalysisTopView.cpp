/*
 * Builds a two-row header: the organisation and department choosers above, the subject button and
 * the unit label below. The names start from the current user's record and are later replaced
 * through the setters, which keep a copy here and pass the text on to the chooser view. Taps leave
 * through the two handlers and change no name by themselves.
 */
#include "AnalysisTopView.h"

#include "AnalysisCompanySelectView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "UserInfo.h"

#include <QLabel>
#include <QPushButton>

AnalysisTopView::AnalysisTopView(int width, QWidget *parent) : QWidget(parent)
{
    // Every child is placed once from this width: with 375 the department chooser starts at x 167
    // and the unit label at 240.
    resize(width, 70);
    const auto user = UserInfo::userInfo();
    // The handler is looked up at the tap, so it may be set after construction; a tap without one
    // is dropped.
    auto tapped = [this](AnalysisCompanySelectView *view) {
        if (m_chooserHandler)
            m_chooserHandler(view->type());
    };
    m_orgView = new AnalysisCompanySelectView(QRect(15, 15, 120, 25), this);
    m_orgView->setType(QStringLiteral("ORG"));
    m_orgView->setTapHandler(tapped);
    m_companyView = new AnalysisCompanySelectView(QRect(width / 2 - 20, 15, 120, 25), this);
    m_companyView->setType(QStringLiteral("DEP"));
    m_companyView->setTapHandler(tapped);
    // Both setters write into the chooser views, so these have to exist first. Without a user the
    // names start empty.
    setOrgName(user ? user->orgName : QString());
    setCompanyName(user ? user->depatementName : QString());
    m_subjectButton = new QPushButton(QStringLiteral("全部科目"), this);
    m_subjectButton->setObjectName(QStringLiteral("subjectButton"));
    m_subjectButton->setGeometry(15, 42, 120, 24);
    m_subjectButton->setFont(RQFont::systemFontOfSize(13));
    m_subjectButton->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; color: %1; }")
                                       .arg(RQColor::navigationBarColor().name()));
    connect(m_subjectButton, &QPushButton::clicked, this, [this] {
        if (m_subjectHandler)
            m_subjectHandler();
    });
    m_unitLabel = new QLabel(this);
    m_unitLabel->setGeometry(width - 135, 42, 120, 24);
    m_unitLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_unitLabel->setFont(RQFont::systemFontOfSize(12));
}

void AnalysisTopView::setCompanyName(const QString &name)
{
    m_companyName = name;
    m_companyView->setCompanyName(name);
}

void AnalysisTopView::setOrgName(const QString &name)
{
    m_orgName = name;
    m_orgView->setCompanyName(name);
}
