#include "TravellerTestFixture.h"

#include "BottomButtonView.h"
#include "DemoEnvelope.h"
#include "QrnActionSheet.h"
#include "QrnSheetCell.h"
#include "RQAddContactViewController.h"
#include "RQAddContactViewControllerDelegate.h"
#include "RQButton.h"
#include "RQIndexPath.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQAddContactCell.h"
#include "TestGeometry.h"
#include "TestSupport.h"
#include "XKeyboardNumberView.h"
#include "XKeyboardTextField.h"
#include "_XKeyboardNumberViewButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Stands for the chooser behind the form.
class AddContactListener : public BaseViewController, public RQAddContactViewControllerDelegate
{
public:
    void addContactSuccess(QObject *) override { ++successes; }
    int successes = 0;
};

class AddContactTest : public TravellerTest
{
protected:
    RQAddContactViewController *openForm()
    {
        m_listener = new AddContactListener();
        show(m_listener);
        auto *form = new RQAddContactViewController();
        form->setTitle(QStringLiteral("添加乘机人"));
        form->setDelegate(m_listener);
        show(form);
        return form;
    }

    void fill(RQAddContactViewController *form, int row, const QString &text)
    {
        QLineEdit *field = form->fieldOfRow(row);
        ASSERT_TRUE(field);
        tap(field);
        tvx::test::pressKeyInFocus(Qt::Key_A, Qt::ControlModifier);
        tvx::test::pressKeyInFocus(Qt::Key_Backspace);
        if (!text.isEmpty())
            tvx::test::typeIntoFocus(text);
    }

    void chooseType(RQAddContactViewController *form, int item)
    {
        tap(form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(2, 0)));
        QrnActionSheet *sheet = m_window->findChild<QrnActionSheet *>();
        ASSERT_TRUE(sheet);
        auto *cell = sheet->findChild<QrnSheetCell *>(QStringLiteral("QrnSheetCell_%1").arg(item));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tvx::test::waitUntil([this, cell] {
            return m_window->rect().contains(cell->mapTo(m_window.get(), cell->rect().bottomRight()));
        }));
        tap(cell);
        ASSERT_TRUE(tvx::test::waitUntil([this] { return !m_window->findChild<QrnActionSheet *>(); }));
    }

    void save(RQAddContactViewController *form)
    {
        auto *footer = qobject_cast<BottomButtonView *>(form->tableView()->tableFooterView());
        ASSERT_TRUE(footer);
        tap(footer->button());
    }

    AddContactListener *m_listener = nullptr;
};

TEST_F(AddContactTest, ChecksRunInOrderThenTheContactIsAdded)
{
    RQAddContactViewController *form = openForm();
    EXPECT_EQ(form->fieldOfRow(2)->text(), QStringLiteral("身份证"));
    EXPECT_EQ(form->fieldOfRow(0)->placeholderText(), QStringLiteral("请填写姓名"));

    struct FormCase
    {
        const char *name;
        QString typedName;
        int typeItem; // -1 keeps the type
        QString number;
        QString mobile;
        QString message;
    };
    const QList<FormCase> cases = {
        {"no name", QString(), -1, QString(), QString(), QStringLiteral("请填写姓名")},
        // The name is taken as typed: spaces are a name, and the number is asked for next.
        {"spaces for a name", QStringLiteral("  "), -1, QString(), QString(), QStringLiteral("请填写证件号码")},
        {"no number", QStringLiteral("赵雅·琳"), -1, QString(), QString(), QStringLiteral("请填写证件号码")},
        {"bad id card", QStringLiteral("赵雅·琳"), -1, QStringLiteral("110101199913451234"), QString(), QStringLiteral("请填写正确的身份证号码")},
        {"passport with hyphen", QStringLiteral("赵雅·琳"), 1, QStringLiteral("E-1234567"), QString(), QStringLiteral("请填写正确的护照号码")},
        {"no mobile", QStringLiteral("赵雅·琳"), 1, QStringLiteral("E1234567"), QString(), QStringLiteral("请填写手机号码")},
        {"mobile 12", QStringLiteral("赵雅·琳"), 1, QStringLiteral("E1234567"), QStringLiteral("12012345678"), QStringLiteral("请填写正确的手机号码")},
        // Twelve digits are typed in full and the check refuses them.
        {"twelve digits", QStringLiteral("赵雅·琳"), 1, QStringLiteral("E1234567"), QStringLiteral("139123456789"), QStringLiteral("请填写正确的手机号码")},
        {"other passes any number", QStringLiteral("赵雅·琳"), 2, QStringLiteral("港-001"), QStringLiteral("1201234567"), QStringLiteral("请填写正确的手机号码")},
    };
    for (const FormCase &row : cases) {
        SCOPED_TRACE(row.name);
        if (row.typeItem >= 0)
            chooseType(form, row.typeItem);
        fill(form, 0, row.typedName);
        fill(form, 3, row.number);
        fill(form, 1, row.mobile);
        save(form);
        EXPECT_EQ(form->fieldOfRow(1)->text(), row.mobile);
        EXPECT_EQ(hudText(), row.message) << form->dataSource().passengername.toStdString() << "|"
                                          << form->dataSource().idtypeName.toStdString() << "|"
                                          << form->dataSource().idnumber.toStdString() << "|"
                                          << form->dataSource().phonenumber.toStdString();
    }
    EXPECT_EQ(m_session->backend().requestCount(QStringLiteral("saveCommentFlightPersonsInfoApp")), 0);

    // A 19x mobile number is a mobile number; the number typed last is stored though its field
    // was never left.
    chooseType(form, 1);
    fill(form, 1, QStringLiteral("19912345678"));
    fill(form, 3, QStringLiteral("E1234567"));
    RQProgressHUB::dismiss();
    saveWindow(QStringLiteral("people-new-contact.png"));
    save(form);
    ASSERT_TRUE(tvx::test::waitUntil([this] { return m_listener->successes == 1; }));
    EXPECT_EQ(topScreen(), m_listener);
    const DemoRequestRecord sent = m_session->backend().lastRequest(QStringLiteral("saveCommentFlightPersonsInfoApp"));
    EXPECT_TRUE(sent.field(QStringLiteral("personstring")).contains(QStringLiteral("\"idnumber\":\"E1234567\"")));
    EXPECT_TRUE(sent.field(QStringLiteral("personstring")).contains(QStringLiteral("\"passengername\":\"赵雅·琳\"")));
}

// The captions start where the rows start, however long; the mobile number types on the number
// keypad, the name on the keyboard.
TEST_F(AddContactTest, CaptionsStartTogetherAndTheMobileNumberTypesOnTheKeypad)
{
    RQAddContactViewController *form = openForm();
    QList<int> starts;
    for (int row = 0; row < 4; ++row) {
        auto *cell = qobject_cast<RQAddContactCell *>(form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
        ASSERT_TRUE(cell);
        const QList<tvx::test::ShownText> shown = tvx::test::shownTexts(cell->captionLabel());
        ASSERT_EQ(shown.size(), 1) << row;
        starts << shown.first().rect.left();
        EXPECT_EQ(shown.first().rect.left(), tvx::test::windowRect(cell).left() + 15) << shown.first().text.toStdString();
    }
    EXPECT_EQ(starts, QList<int>(4, starts.first()));

    const auto shownKeypad = [this]() -> XKeyboardNumberView * {
        for (auto *keypad : m_window->findChildren<XKeyboardNumberView *>()) {
            if (keypad->isVisible())
                return keypad;
        }
        return nullptr;
    };
    tap(form->fieldOfRow(1));
    XKeyboardNumberView *keypad = shownKeypad();
    ASSERT_TRUE(keypad);
    EXPECT_EQ(keypad->keyboardType(), XKeyboardNumberView::KeyboardTypeNumber);
    for (const quint64 key : {quint64(1), quint64(3), quint64(8)})
        ASSERT_TRUE(tvx::test::tapOnWindow(keypad->button(key)));
    EXPECT_EQ(form->fieldOfRow(1)->text(), QStringLiteral("138"));
    ASSERT_TRUE(tvx::test::tapOnWindow(keypad->button(XKeyboardNumberView::kKeyDone)));
    EXPECT_FALSE(shownKeypad());
    tap(form->fieldOfRow(0));
    EXPECT_TRUE(form->fieldOfRow(0)->hasFocus());
    EXPECT_FALSE(shownKeypad()) << "the name types on the keyboard";
}

TEST_F(AddContactTest, AFailedSaveKeepsTheForm)
{
    RQAddContactViewController *form = openForm();
    m_session->backend().scriptReply(QStringLiteral("saveCommentFlightPersonsInfoApp"),
                                     DemoEnvelope::failure(QStringLiteral("E001"), QStringLiteral("该联系人已存在")), 1);
    fill(form, 0, QStringLiteral("张伟"));
    fill(form, 1, QStringLiteral("16612345678"));
    fill(form, 3, QStringLiteral("110101199003071233"));
    save(form);
    ASSERT_TRUE(tvx::test::waitUntil([] { return hudText() == QStringLiteral("该联系人已存在"); }));
    EXPECT_EQ(topScreen(), form);
    EXPECT_EQ(form->fieldOfRow(0)->text(), QStringLiteral("张伟"));
    EXPECT_EQ(m_listener->successes, 0);
}

// A tap near a row's right edge reaches its field where no arrow stands there; the document
// type row keeps the arrow's room and opens its sheet.
TEST_F(AddContactTest, ATapNearTheRightEdgeOfARowWithoutArrowFocusesItsField)
{
    RQAddContactViewController *form = openForm();
    for (int row : {0, 1, 3}) {
        SCOPED_TRACE(row);
        auto *cell = qobject_cast<RQAddContactCell *>(form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->arrowView()->isVisible());
        const QPoint near(cell->width() - 10, cell->height() / 2);
        ASSERT_EQ(m_window->childAt(cell->mapTo(m_window.get(), near)), static_cast<QWidget *>(cell->textField()));
        tap(cell, near);
        EXPECT_TRUE(cell->textField()->hasFocus());
        // Long text stops at the row's right margin.
        EXPECT_EQ(cell->textField()->geometry().right() + 1 - cell->textField()->textMargins().right(), cell->width() - 15);
    }
    auto *type = qobject_cast<RQAddContactCell *>(form->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(2, 0)));
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->arrowView()->isVisible());
    EXPECT_FALSE(type->textField()->geometry().intersects(type->arrowView()->geometry()));
    tap(type, QPoint(type->width() - 10, type->height() / 2));
    EXPECT_TRUE(m_window->findChild<QrnActionSheet *>());
}

} // namespace
