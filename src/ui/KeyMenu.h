#pragma once

#include <QMenu>

class QMenuBar;

namespace orrelis {

// A menu that shows every key of a command, "Shift+Del, Ctrl+X", where the toolkit's menu shows only the
// first. The keys stand in the menu's key column, all of one width; the commands' texts stay as they are
// (mnemonics and translations included).
class KeyMenu : public QMenu {
    Q_OBJECT
public:
    explicit KeyMenu(const QString& title, QWidget* parent = nullptr);
    explicit KeyMenu(QWidget* parent = nullptr);

    // A sub-menu of the same kind, as QMenu::addMenu adds a plain one.
    KeyMenu* AddKeyMenu(const QString& title);

    // The text that the menu shows for one of its commands: the text, and after a tab its keys.
    QString ShownText(const QAction* action) const;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

// A KeyMenu added to a menu bar, as QMenuBar::addMenu adds a plain one.
KeyMenu* AddKeyMenu(QMenuBar& bar, const QString& title);

} // namespace orrelis
