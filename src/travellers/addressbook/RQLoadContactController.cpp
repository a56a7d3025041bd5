#include "RQLoadContactController.h"

#include "BaseNavigationController.h"
#include "RQAddressBook.h"
#include "RQCallButton.h"
#include "RQCityIndexBar.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQDDContactCell.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

RQLoadContactController::RQLoadContactController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("loadContact"));
}

void RQLoadContactController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName, {}, [](const QVariantMap &) -> BaseViewController * {
        auto *screen = new RQLoadContactController();
        QPointer<RQLoadContactController> opened(screen);
        screen->setSelectBlock([opened](const QString &name, const QString &telNumber) {
            if (opened)
                RQScreenRegistry::handBack(opened, QVariantMap{{QStringLiteral("name"), name},
                                                               {QStringLiteral("telNumber"), telNumber}});
        });
        return screen;
    });
}

void RQLoadContactController::setDelegate(RQLoadContactVCDelegate *delegate, QObject *delegateObject)
{
    m_delegate = delegate;
    m_delegateObject = delegateObject;
}

void RQLoadContactController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("手机联系人"));
    setNeedCellLastLineOnPlainTableView(true);
    m_indexBar = new RQCityIndexBar(this);
    m_indexBar->setObjectName(QStringLiteral("loadContactIndex"));
    connect(m_indexBar, &RQCityIndexBar::indexTapped, this, &RQLoadContactController::scrollToSection);
    switch (RQAddressBook::authorizationStatus()) {
    case RQAddressBook::Authorized:
        readPeopleInBackground();
        break;
    case RQAddressBook::NotDetermined: {
        QPointer<RQLoadContactController> self(this);
        RQAddressBook::requestAccess([self](bool granted) {
            if (self && granted)
                self->readPeopleInBackground();
        });
        break;
    }
    default:
        // Refused or restricted: an empty list, as the phone leaves it.
        break;
    }
}

void RQLoadContactController::readPeopleInBackground()
{
    const QString path = RQAddressBook::filePath();
    QPointer<RQLoadContactController> self(this);
    (void)QtConcurrent::run([self, path] {
        const QList<RQContactModel> people = RQAddressBook::readPeople(path);
        const QList<RQContactSections::Section> sections = RQContactSections::sectionsOfPeople(people);
        // Handed to the screen on the GUI thread; a screen gone by then takes nothing.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self, people, sections] {
                if (self)
                    self->takePeople(people, sections);
            },
            Qt::QueuedConnection);
    });
}

void RQLoadContactController::takePeople(const QList<RQContactModel> &people, const QList<RQContactSections::Section> &sections)
{
    m_dataSource = people;
    m_userSource = sections;
    m_hasRead = true;
    QStringList letters;
    for (const RQContactSections::Section &section : m_userSource)
        letters.append(section.letter);
    m_indexBar->setTitles(letters);
    tableView()->reloadData();
    emit peopleLoaded();
}

void RQLoadContactController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    if (m_indexBar) {
        const QRect table = tableView()->geometry();
        m_indexBar->setGeometry(table.right() - RQCityIndexBar::kBarWidth, table.top(), RQCityIndexBar::kBarWidth, table.height());
        m_indexBar->raise();
    }
}

void RQLoadContactController::scrollToSection(int index)
{
    if (index < 0 || index >= m_userSource.size())
        return;
    const QRect row = tableView()->rectForRowAtIndexPath(RQIndexPath::indexPathForRow(0, index));
    tableView()->setContentOffsetY(qMax(0, row.top() - 30));
}

int RQLoadContactController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_userSource.size());
}

int RQLoadContactController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    return section >= 0 && section < m_userSource.size() ? int(m_userSource.at(section).people.size()) : 0;
}

BaseTableViewCell *RQLoadContactController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_userSource.size())
        return nullptr;
    const QList<RQContactModel> &people = m_userSource.at(indexPath.section).people;
    if (indexPath.row < 0 || indexPath.row >= people.size())
        return nullptr;
    auto *cell = new RQDDContactCell();
    cell->setObjectName(QStringLiteral("loadContactRow_%1_%2").arg(indexPath.section).arg(indexPath.row));
    cell->nameLabel()->setText(people.at(indexPath.row).displayName());
    cell->numLabel()->setText(people.at(indexPath.row).firstTel());
    // A press held for a second offers a call; its release then picks nothing.
    auto *hold = new QTimer(cell);
    hold->setSingleShot(true);
    hold->setInterval(1000);
    cell->installEventFilter(this);
    cell->setProperty("tvxHoldTimer", QVariant::fromValue(static_cast<QObject *>(hold)));
    QPointer<RQLoadContactController> self(this);
    const RQIndexPath path = indexPath;
    QPointer<BaseTableViewCell> held(cell);
    connect(hold, &QTimer::timeout, this, [self, held, path] {
        if (!self)
            return;
        if (held)
            held->setProperty("tvxHeld", true);
        self->showNumberOfRow(path);
    });
    return cell;
}

void RQLoadContactController::showNumberOfRow(const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_userSource.size())
        return;
    const QList<RQContactModel> &people = m_userSource.at(indexPath.section).people;
    if (indexPath.row < 0 || indexPath.row >= people.size() || people.at(indexPath.row).telArray.isEmpty())
        return;
    RQCallButton::showCallNumber(people.at(indexPath.row).telArray.first(), window());
}

double RQLoadContactController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 50;
}

double RQLoadContactController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 30;
}

QWidget *RQLoadContactController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    auto *header = new QLabel();
    header->resize(width() > 0 ? width() : 375, 30);
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    palette.setColor(QPalette::WindowText, RQColor::ordinaryDeepColor());
    header->setPalette(palette);
    header->setFont(RQFont::UIFontOfSize(14));
    header->setText(QStringLiteral("    %1").arg(m_userSource.value(section).letter));
    return header;
}

void RQLoadContactController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.section < 0 || indexPath.section >= m_userSource.size())
        return;
    const QList<RQContactModel> &people = m_userSource.at(indexPath.section).people;
    if (indexPath.row < 0 || indexPath.row >= people.size())
        return;
    const RQContactModel person = people.at(indexPath.row);
    const bool hasDelegate = m_delegate && m_delegateObject;
    if (!hasDelegate && !m_selectBlock)
        return;
    if (hasDelegate)
        m_delegate->loadContactDidSelectContactName(person.displayName(), person.firstTel());
    if (m_selectBlock)
        m_selectBlock(person.displayName(), person.firstTel());
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}


bool RQLoadContactController::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *hold = qobject_cast<QTimer *>(watched->property("tvxHoldTimer").value<QObject *>())) {
        if (event->type() == QEvent::MouseButtonPress) {
            watched->setProperty("tvxHeld", false);
            hold->start();
        } else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave) {
            hold->stop();
            // The release of a held press belongs to the call offer, not to a pick.
            if (event->type() == QEvent::MouseButtonRelease && watched->property("tvxHeld").toBool()) {
                watched->setProperty("tvxHeld", false);
                return true;
            }
        }
    }
    return BaseTableViewController::eventFilter(watched, event);
}

#include "moc_RQLoadContactController.cpp"
