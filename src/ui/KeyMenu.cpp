#include "ui/KeyMenu.h"

#include "ui/KeyTable.h"

#include <QAction>
#include <QMenuBar>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace orrelis {

KeyMenu::KeyMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

KeyMenu::KeyMenu(QWidget* parent) : QMenu(parent) {}

KeyMenu* KeyMenu::AddKeyMenu(const QString& title) {
    auto* menu = new KeyMenu(title, this);
    addMenu(menu);
    return menu;
}

KeyMenu* AddKeyMenu(QMenuBar& bar, const QString& title) {
    auto* menu = new KeyMenu(title, &bar);
    bar.addMenu(menu);
    return menu;
}

QString KeyMenu::ShownText(const QAction* action) const {
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    return option.text;
}

void KeyMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    // The toolkit adds the first key after a tab where the menu shows keys at all (a context menu may
    // not); all of them go in its place.
    const qsizetype tab = option->text.indexOf(QLatin1Char('\t'));
    if (!action || tab < 0)
        return;
    option->text = option->text.left(tab + 1) + KeysText(action->shortcuts());
    // The toolkit measures the key column by the first keys alone, when it lays the menu out and when it
    // paints: every item gets room for the longest keys, so that the column stays one column.
    int widest = option->reservedShortcutWidth;
    for (const QAction* other : actions())
        widest = std::max(widest, option->fontMetrics.horizontalAdvance(KeysText(other->shortcuts())));
    option->reservedShortcutWidth = widest;
}

} // namespace orrelis
