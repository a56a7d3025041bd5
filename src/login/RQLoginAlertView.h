#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QPushButton;
class RQAlertTableView;

// The corporation chooser of the login: the names of the account's corporations in a list
// over the whole window; confirming hands the chosen row to the choice action.
class RQLoginAlertView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kTag = 10010;

    // Made over the key window, invisible until show().
    explicit RQLoginAlertView(const QStringList &itemTitles, QWidget *parent = nullptr);

    void didFinishSelectIndex(std::function<void(int index)> block) { m_selectBlock = std::move(block); }
    void show();
    void dismiss();
    void setupFrame();
    void confirmBtnClick();

    // The most rows shown without scrolling on a screen of the given height.
    static int maximumVisibleRowsForScreenHeight(int screenHeight);

    QPushButton *bgButton() const { return m_bgButton; }
    RQAlertTableView *alertTableView() const { return m_alertTableView; }
    QStringList itemTitles() const { return m_itemTitles; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_bgButton = nullptr;
    RQAlertTableView *m_alertTableView = nullptr;
    QStringList m_itemTitles;
    std::function<void(int)> m_selectBlock;
    bool m_dismissing = false;
};
