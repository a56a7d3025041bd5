#pragma once

#include <QObject>
#include <functional>

// The question a bill editor asks when left with unsaved changes, "是否将此单据存为草稿？":
// "取消" leaves without saving, "确定" saves a draft. Neither answer runs once the editor is gone.
class RQBillLeavePrompt
{
public:
    static void ask(QObject *editor, std::function<void()> leave, std::function<void()> saveDraft);
};
