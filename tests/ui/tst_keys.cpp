// The keys of the galaxy map and the sector editor: one table gives every command its keys, the menus
// show all of them, and "Справка → Клавиши" lists them, in both languages.

#include "EditorFixture.h"

#include "ui/KeyMenu.h"
#include "ui/KeyTable.h"
#include "ui/KeysWindow.h"
#include "ui/Language.h"
#include "ui/SectorEditor.h"

#include <QAction>
#include <QMenuBar>
#include <QTreeWidget>
#include <QtTest>

namespace orrelis {

namespace {

// The window of the table's commands: the main window or the sector editor.
QWidget* WindowOf(EditorFixture& f, KeyWindow window) {
    if (window == KeyWindow::GalaxyMap)
        return &f.Main();
    return f.Windows->FormSector;
}

// The keys window's line for `what` under the group of `window`, or null.
QTreeWidgetItem* KeysLine(const TFormKeys& keys, KeyWindow window, const QString& what) {
    for (int g = 0; g < keys.KeyList->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = keys.KeyList->topLevelItem(g);
        if (group->text(TFormKeys::WhatColumn) != KeyWindowText(window))
            continue;
        for (int k = 0; k < group->childCount(); ++k)
            if (group->child(k)->text(TFormKeys::WhatColumn) == what)
                return group->child(k);
    }
    return nullptr;
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { InstallLanguage(Language::Russian); }

    // No command of either window has keys that the table does not give it, and every command that the
    // table names exists with exactly the table's keys.
    void everyCommandTakesItsKeysFromTheTable_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("galaxy map") << int(KeyWindow::GalaxyMap);
        QTest::newRow("sector editor") << int(KeyWindow::SectorEditor);
    }
    void everyCommandTakesItsKeysFromTheTable() {
        QFETCH(int, window);
        EditorFixture f;
        QWidget* form = WindowOf(f, KeyWindow(window));
        QVERIFY(form);
        for (const QAction* action : form->findChildren<QAction*>()) {
            if (action->shortcuts().isEmpty())
                continue;
            QVERIFY2(!action->objectName().isEmpty(), qPrintable(action->text()));
            QCOMPARE(action->shortcuts(), CommandKeys(KeyWindow(window), action->objectName()));
        }
        for (const KeyBinding& binding : KeyTable()) {
            QVERIFY2(!binding.Keys.isEmpty() && binding.What, binding.Command);
            if (binding.Window != KeyWindow(window) || !binding.Command)
                continue;
            const auto* action = form->findChild<QAction*>(QString::fromLatin1(binding.Command));
            QVERIFY2(action, binding.Command);
            QCOMPARE(action->shortcuts(), binding.Keys);
        }
    }

    // Each menu item shows all the keys of its command after its own text (mnemonic and translation
    // kept), with room for them, in both windows and both languages.
    void menusShowEveryKey_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("cut");
        QTest::newRow("ru") << int(Language::Russian) << QStringLiteral("Вырезать");
        QTest::newRow("en") << int(Language::English) << QStringLiteral("Cut");
    }
    void menusShowEveryKey() {
        QFETCH(int, language);
        QFETCH(QString, cut);
        QVERIFY(InstallLanguage(Language(language)));
        EditorFixture f;
        QVERIFY(f.OpenDemo());
        const QString cutKeys =
            KeysText({QKeySequence(Qt::SHIFT | Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_X)});
        QVERIFY(cutKeys.contains(QStringLiteral(", ")));

        int shown = 0;
        for (QWidget* form :
             {static_cast<QWidget*>(&f.Main()), static_cast<QWidget*>(f.Windows->FormSector)}) {
            const QList<KeyMenu*> menus = form->findChildren<KeyMenu*>();
            QVERIFY(!menus.isEmpty());
            for (KeyMenu* menu : menus) {
                if (menu->objectName() == QLatin1String("PopupMenu1"))
                    continue; // a context menu shows keys only where the platform asks for them
                for (QAction* action : menu->actions()) {
                    if (action->shortcuts().isEmpty() || !action->isVisible())
                        continue;
                    const QString text = menu->ShownText(action);
                    QCOMPARE(text, action->text() + QLatin1Char('\t') + KeysText(action->shortcuts()));
                    const int needed =
                        menu->fontMetrics().horizontalAdvance(KeysText(action->shortcuts())) +
                        menu->fontMetrics().horizontalAdvance(QString(action->text()).remove('&'));
                    QVERIFY2(menu->actionGeometry(action).width() > needed, qPrintable(text));
                    ++shown;
                }
            }
        }
        QVERIFY(shown >= 25);
        // The Edit menu, its mnemonic kept.
        QAction* editMenu = f.Main().menuBar()->actions().at(1);
        QCOMPARE(editMenu->text(), Language(language) == Language::English ? QStringLiteral("&Edit")
                                                                           : QStringLiteral("&Правка"));
        auto* menu = qobject_cast<KeyMenu*>(editMenu->menu());
        QVERIFY(menu);
        QCOMPARE(menu->ShownText(f.Main().EditCutItem), cut + QLatin1Char('\t') + cutKeys);
    }

    // "Справка → Клавиши" opens a window that holds every line of the table, under its window's name,
    // with all its keys.
    void keysWindowListsEveryKey_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("cutSector");
        QTest::newRow("ru") << int(Language::Russian) << QStringLiteral("Вырезать сектор");
        QTest::newRow("en") << int(Language::English) << QStringLiteral("Cut the sector");
    }
    void keysWindowListsEveryKey() {
        QFETCH(int, language);
        QFETCH(QString, cutSector);
        QVERIFY(InstallLanguage(Language(language)));
        EditorFixture f;
        f.Main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.Main()));
        QVERIFY(f.Main().HelpKeysItem->isEnabled());
        f.Main().HelpKeysItem->trigger();
        TFormKeys* keys = f.Main().KeysForm();
        QVERIFY(keys);
        QVERIFY(QTest::qWaitForWindowExposed(keys));
        QCOMPARE(keys->KeyList->topLevelItemCount(), 2);
        for (const KeyBinding& binding : KeyTable()) {
            const QTreeWidgetItem* line = KeysLine(*keys, binding.Window, KeyWhatText(binding));
            QVERIFY2(line, binding.What);
            QVERIFY2(line->text(TFormKeys::KeysColumn).contains(KeysText(binding.Keys)), binding.What);
        }
        const QTreeWidgetItem* cut = KeysLine(*keys, KeyWindow::GalaxyMap, cutSector);
        QVERIFY(cut);
        QCOMPARE(cut->text(TFormKeys::KeysColumn),
                 KeysText(CommandKeys(KeyWindow::GalaxyMap, "EditCutItem")));
        // The menu's and the window's own keys for one thing stand on one line.
        const QTreeWidgetItem* zoomIn =
            KeysLine(*keys, KeyWindow::SectorEditor,
                     QCoreApplication::translate("orrelis::KeyTable", "Увеличить масштаб"));
        QVERIFY(zoomIn);
        QCOMPARE(zoomIn->text(TFormKeys::KeysColumn),
                 KeysText({QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::Key_Plus),
                           QKeySequence(Qt::Key_Equal)}));

        // Opened again, it is the same window, still where the user left it.
        keys->move(keys->pos() + QPoint(30, 20));
        const QPoint moved = keys->pos();
        f.Main().HelpKeysItem->trigger();
        QCOMPARE(f.Main().KeysForm(), keys);
        QCOMPARE(keys->pos(), moved);
    }
};

} // namespace orrelis

QTEST_MAIN(orrelis::TestKeys)
#include "tst_keys.moc"
