#pragma once

#include <QStringList>

class QWidget;

namespace tvx::test {

// What of a desktop application the window shows, one text per piece ("QLineEdit
// 'searchField': a text field's frame"); empty when it shows none. A piece is a part of a
// control that Qt's desktop style draws (a push button's bevel, a text field's square frame, a
// focus ring, a combo or spin box), or a scroll bar whose indicator is on show although nobody
// moves the content. The window is drawn once to find them.
QStringList desktopPieces(QWidget *window);

} // namespace tvx::test
